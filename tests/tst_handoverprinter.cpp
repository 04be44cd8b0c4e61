/*
 * Tests how a printer follows a hand-over from finding the printer to its last answer, with a
 * scripted worker whose progress the test controls. ScriptedPrinter gives each print job a
 * ScriptedHandOver and keeps it in last; the test then moves that worker on with letSend() and
 * answer(), in that order, while Answers collects what the completion is told. The script and any
 * document failure must be set before printDocument(). State passed between the test and the
 * worker is guarded by the hand-over's mutex.
 */
#include "gui/printing/HandOver.h"
#include "gui/printing/HandOverPrinter.h"

#include <QCoreApplication>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <optional>

using namespace quorelle;
using Outcome = LinePrinter::Outcome;

// Lets an outcome be held in a QVariant, as the data column "late" holds it.
Q_DECLARE_METATYPE(LinePrinter::Outcome)

namespace {

// A worker that goes as far as the test lets it, stage by stage, and tells what it was given.
class ScriptedHandOver final : public HandOver
{
public:
    using HandOver::HandOver;

    struct Script
    {
        // When false, the worker asks for no document and goes straight on to wait for Send.
        bool wantsDocument = true;
        MediaLayout media{10000, 20000, 500, 500, 500, 500};
    };
    // Read by the worker without the lock, so it must not change once the hand-over has been given
    // out.
    Script script;

    // The test's thread: lets the worker go on to send and await the answer, or answer.
    void letSend() { step(Step::Send); }
    // The answer is stored before the step is allowed, so a worker that sees Step::Answer finds it
    // in place. The inner block frees the mutex first, because step() locks the same one and it is
    // not recursive.
    void answer(LinePrinter::Answer given)
    {
        {
            const std::lock_guard lock(mutex_);
            answer_ = std::move(given);
        }
        step(Step::Answer);
    }

    // Empty until the worker has been given a document, and still empty if it was refused one.
    std::optional<std::string> document() const
    {
        const std::lock_guard lock(mutex_);
        return document_;
    }
    bool sawAbandoned() const
    {
        const std::lock_guard lock(mutex_);
        return sawAbandoned_;
    }

protected:
    LinePrinter::Answer handOver() override
    {
        found("office", script.media);
        if (script.wantsDocument) {
            // Called without holding mutex_, so that the test can go on polling document() while
            // the worker waits.
            std::optional<std::string> given = wantDocument();
            const bool wasGiven = given.has_value();
            {
                const std::lock_guard lock(mutex_);
                document_ = std::move(given);
            }
            if (!wasGiven)
                return gaveUp();
        }
        if (!waitFor(Step::Send))
            return gaveUp();
        // From this stage on, a bound that runs out gives Unconfirmed and leaves the worker
        // waiting; before it, the outcome is NoAnswer and the hand-over is abandoned.
        reach(Stage::AwaitingAnswer);
        if (!waitFor(Step::Answer))
            return gaveUp();
        const std::lock_guard lock(mutex_);
        return answer_;
    }

private:
    // The order matters, since waitFor() compares the values as numbers: allowing Answer also
    // allows Send, so a worker that was slow to see letSend() still passes both waits.
    enum class Step
    {
        None,
        Send,
        Answer
    };

    // Sets the step even if it is lower than the present one, so letSend() after answer() would
    // take the permission back.
    void step(Step to)
    {
        {
            const std::lock_guard lock(mutex_);
            allowed_ = to;
        }
        allowedChanged_.notify_all();
    }

    // Until the test allows the step, or the hand-over is abandoned.
    bool waitFor(Step wanted)
    {
        // Only step() notifies allowedChanged_, so abandonment would not wake the wait. It
        // therefore ends every 5 ms to ask stillWanted(). A step already allowed wins over
        // abandonment, as it is checked first.
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                if (allowedChanged_.wait_for(lock, std::chrono::milliseconds(5),
                                             [&] { return int(allowed_) >= int(wanted); }))
                    return true;
            }
            if (!stillWanted())
                return false;
        }
    }

    // Takes the mutex itself, so it must be called without it.
    LinePrinter::Answer gaveUp()
    {
        const std::lock_guard lock(mutex_);
        sawAbandoned_ = true;
        return {Outcome::NoAnswer, "office", {}};
    }

    // Guards the four members below the condition variable; mutable so that the const getters can
    // lock it.
    mutable std::mutex mutex_;
    std::condition_variable allowedChanged_;
    Step allowed_ = Step::None;
    LinePrinter::Answer answer_;
    std::optional<std::string> document_;
    bool sawAbandoned_ = false;
};

// A printer of scripted hand-overs whose documents are the lines joined, at the paper given.
class ScriptedPrinter final : public HandOverPrinter
{
public:
    explicit ScriptedPrinter(std::chrono::milliseconds answerTime)
        : HandOverPrinter(answerTime)
    {}

    ScriptedHandOver::Script script;
    // Shared, so the test can still question the hand-over after its worker has ended.
    std::shared_ptr<ScriptedHandOver> last;
    std::optional<Outcome> documentFailure;
    MediaLayout documentMedia;

protected:
    std::shared_ptr<HandOver> makeHandOver(const std::vector<std::string>&, const std::string&,
                                           std::shared_ptr<HandOverSignal> signal) override
    {
        // The script is copied in before the pointer is returned, hence before a worker can run on
        // it.
        last = std::make_shared<ScriptedHandOver>(std::move(signal));
        last->script = script;
        return last;
    }

    Document makeDocument(const std::vector<std::string>& lines, const MediaLayout& media,
                          const std::string&) override
    {
        documentMedia = media;
        if (documentFailure)
            return {{}, *documentFailure};
        std::string joined;
        for (const std::string& line : lines)
            joined += line + '\n';
        // Each line ends in a newline, the last one too. The Failed beside a finished text is not
        // reported: the tests that get this far are told the worker's outcome.
        return {joined, Outcome::Failed};
    }
};

struct Answers
{
    std::vector<LinePrinter::Answer> given;
    LinePrinter::Completion completion()
    {
        // Captures this, so the Answers object must stay in place as long as a completion may be
        // called.
        return [this](const LinePrinter::Answer& answer) {
            given.push_back(answer);
        };
    }
    // Comparing the whole list checks the number and order of the answers as well as their values.
    std::vector<Outcome> outcomes() const
    {
        std::vector<Outcome> result;
        for (const LinePrinter::Answer& answer : given)
            result.push_back(answer.outcome);
        return result;
    }
};

const std::vector<std::string> twoLines{"001.  01-02-03-04-05-06", "002.  07-08-09-10-11-12"};
// Longer than the 10 s the checks wait, so this bound does not run out in a passing test; the 200
// ms one is meant to run out within them.
constexpr std::chrono::milliseconds longBound{60000};
constexpr std::chrono::milliseconds shortBound{200};

} // namespace

class HandOverPrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count is shared by all printers, so a worker left running would upset the next test's
    // count.
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(HandOverPrinter::handOversUnderWay(), 0, 10000); }

    void anAnswerInTimeIsTheOnlyOne();
    void theDocumentIsMadeAtThePaperFound();
    void aDocumentThatCannotBeMadeIsNotSent();
    void noAnswerBeforeTheWholeDocumentWentWithdrawsIt();
    void aLateAnswerFollowsUnconfirmed_data();
    void aLateAnswerFollowsUnconfirmed();
    void aPrinterGoneAbandonsItsHandOvers();
    void theEndWaitsForAHandOverUnderWay();
};

void HandOverPrinterTest::anAnswerInTimeIsTheOnlyOne()
{
    ScriptedPrinter printer(longBound);
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->document().has_value(), 10000);
    printer.last->letSend();
    printer.last->answer({Outcome::Printed, "office", {}});
    QTRY_COMPARE_WITH_TIMEOUT(answers.outcomes(), std::vector{Outcome::Printed}, 10000);
    QCOMPARE(answers.given.front().printer, std::string("office"));
    QCOMPARE(*printer.last->document(), std::string("001.  01-02-03-04-05-06\n002.  07-08-09-10-11-12\n"));
    // Once no hand-over is under way the worker can no longer change sawAbandoned(), so the next
    // check is final.
    QTRY_COMPARE_WITH_TIMEOUT(HandOverPrinter::handOversUnderWay(), 0, 10000);
    QVERIFY(!printer.last->sawAbandoned());
}

void HandOverPrinterTest::theDocumentIsMadeAtThePaperFound()
{
    ScriptedPrinter printer(longBound);
    // Differs from the default 10000 by 20000, so a document made at the script's default paper
    // would fail the checks below.
    printer.script.media = {21590, 27940, 635, 635, 635, 635};
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->document().has_value(), 10000);
    QCOMPARE(printer.documentMedia.width, 21590);
    QCOMPARE(printer.documentMedia.length, 27940);
    QCOMPARE(printer.documentMedia.left, 635);
    printer.last->letSend();
    printer.last->answer({Outcome::Printed, "office", {}});
    QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), std::size_t(1), 10000);
}

void HandOverPrinterTest::aDocumentThatCannotBeMadeIsNotSent()
{
    ScriptedPrinter printer(longBound);
    printer.documentFailure = Outcome::NoRoom;
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_COMPARE_WITH_TIMEOUT(answers.outcomes(), std::vector{Outcome::NoRoom}, 10000);
    // The printer's name is reported even though makeDocument() gives back only a text and an
    // outcome.
    QCOMPARE(answers.given.front().printer, std::string("office"));
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->sawAbandoned(), 10000);
    QVERIFY(!printer.last->document().has_value());
}

// letSend() is never called, so the worker is still short of AwaitingAnswer when the 200 ms run
// out.
void HandOverPrinterTest::noAnswerBeforeTheWholeDocumentWentWithdrawsIt()
{
    ScriptedPrinter printer(shortBound);
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_COMPARE_WITH_TIMEOUT(answers.outcomes(), std::vector{Outcome::NoAnswer}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->sawAbandoned(), 10000);
    // Delivers whatever is still queued, so that a second answer would be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(answers.given.size(), std::size_t(1)); // the worker's own last word reaches no one
}

void HandOverPrinterTest::aLateAnswerFollowsUnconfirmed_data()
{
    QTest::addColumn<Outcome>("late");
    QTest::newRow("printed after all") << Outcome::Printed;
    QTest::newRow("refused after all") << Outcome::Refused;
    QTest::newRow("never answered") << Outcome::NeverAnswered;
}

void HandOverPrinterTest::aLateAnswerFollowsUnconfirmed()
{
    QFETCH(Outcome, late);
    ScriptedPrinter printer(shortBound);
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->document().has_value(), 10000);
    printer.last->letSend();
    QTRY_COMPARE_WITH_TIMEOUT(answers.outcomes(), std::vector{Outcome::Unconfirmed}, 10000);
    QCOMPARE(HandOverPrinter::handOversUnderWay(), 1); // still awaiting the answer, not withdrawn
    QVERIFY(!printer.last->sawAbandoned());

    printer.last->answer({late, "office", {}});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QTRY_COMPARE_WITH_TIMEOUT(answers.outcomes(), (std::vector{Outcome::Unconfirmed, late}), 10000);
}

void HandOverPrinterTest::aPrinterGoneAbandonsItsHandOvers()
{
    Answers answers;
    std::shared_ptr<ScriptedHandOver> handOver;
    {
        ScriptedPrinter printer(longBound);
        printer.printDocument(twoLines, answers.completion());
        QTRY_VERIFY_WITH_TIMEOUT(printer.last->document().has_value(), 10000);
        // Keeps the hand-over alive past the printer, which is destroyed at the end of this block
        // while the worker waits for Send.
        handOver = printer.last;
    }
    QTRY_VERIFY_WITH_TIMEOUT(handOver->sawAbandoned(), 10000);
    QCoreApplication::processEvents();
    QVERIFY(answers.given.empty());
}

void HandOverPrinterTest::theEndWaitsForAHandOverUnderWay()
{
    ScriptedPrinter printer(longBound);
    Answers answers;
    printer.printDocument(twoLines, answers.completion());
    QTRY_VERIFY_WITH_TIMEOUT(printer.last->document().has_value(), 10000);
    printer.last->letSend();
    // The answer comes while the end waits; the window is gone, so it is told to no one.
    std::shared_ptr<ScriptedHandOver> handOver = printer.last;
    // Queued, so the answer is not given here but when events are next processed, which is during
    // finishHandOvers().
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handOver] {
            handOver->answer({Outcome::Printed, "office", {}});
        },
        Qt::QueuedConnection);
    HandOverPrinter::finishHandOvers(longBound);
    QCOMPARE(int(handOver->news().stage), int(HandOver::Stage::Answered));
    QTRY_COMPARE_WITH_TIMEOUT(HandOverPrinter::handOversUnderWay(), 0, 10000);
    QVERIFY(answers.given.empty());
    QVERIFY(!handOver->sawAbandoned());
}

// No widgets are used, so a QCoreApplication is enough; it supplies the event loop the waiting
// checks run.
QTEST_GUILESS_MAIN(HandOverPrinterTest)
#include "tst_handoverprinter.moc"
