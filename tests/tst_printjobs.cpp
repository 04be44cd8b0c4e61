/*
 * Checks how ListPrinting hands a list to a LinePrinter whose answer may come at once, later,
 * twice or too late. printList passes the lines to the printer together with a callback; calling
 * the callback ends the hand-over and, unless the document was printed, puts a box in
 * window.messages. The tests drive both ends by hand: they print, then answer by document index,
 * and look at handingOver(), the documents kept and the boxes shown between the steps. Boxes pile
 * up in the window in the order shown, so a later expectation in a test includes the earlier ones.
 */
#include "list/LinePrinter.h"
#include "list/ListPrinting.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace quorelle;
using namespace quorelle::test;

namespace {

using Outcome = LinePrinter::Outcome;
using Lines = std::vector<std::string>;

// Keeps each document and its callback; the test answers when it likes, or the printer answers
// at once when given an answer beforehand.
class HeldPrinter final : public LinePrinter
{
public:
    void printDocument(Lines lines, Completion done) override
    {
        // The two vectors grow together, so one index names a document and the callback that
        // belongs to it.
        documents.push_back(std::move(lines));
        callbacks.push_back(std::move(done));
        // An answer given here runs inside printDocument, before printList has got control back
        // from the printer.
        if (answerAtOnce)
            callbacks.back()(*answerAtOnce);
    }

    // The callback stays stored after the call, so a test can answer the same document again. at()
    // throws for a document that was never printed.
    void answer(std::size_t document, const Answer& answer) { callbacks.at(document)(answer); }

    std::vector<Lines> documents;
    std::vector<Completion> callbacks;
    // Empty means the document is held until the test calls answer().
    std::optional<Answer> answerAtOnce;
};

const Lines twoLines{"001.  01-02-03-04-05-06", "002.  07-08-09-10-11-12"};
const ShownMessage busy = refusal("Print Busy", "The list is still being sent to the printer, so it was not "
                                                "sent again. Print again once that has finished.");
const ShownMessage noAnswer = refusal("Print Error", "The list was not printed: the print system did not "
                                                     "answer in time. Check that it is running, then print "
                                                     "again.");

struct PrintingTest : testing::Test
{
    FakeWindow window;
    HeldPrinter printer;
    // Declared last because it is built from the printer and the window: members are constructed
    // in this order and destroyed in reverse.
    ListPrinting printing{printer, static_cast<PickerView&>(window)};
};

} // namespace

// One answer and exactly the boxes it must lead to; an empty list means the print ends silently.
struct AnswerCase
{
    const char* name;
    // The outcome, then the printer's name, then the print system's reason; either text may be
    // empty.
    LinePrinter::Answer answer;
    std::vector<ShownMessage> shown;
};

TEST_F(PrintingTest, EachAnswerGetsItsBox)
{
    // The refusal text is put together from what is known. An empty printer name drops the phrase
    // "for the printer", and an empty reason drops the colon. A reason without a full stop gains
    // one ("does not exist" becomes "does not exist."), while "accepting jobs." keeps its own and
    // gets no second.
    const AnswerCase cases[] = {
        {"taken", {Outcome::Printed, "office", ""}, {}},
        {"no default printer",
         {Outcome::NoPrinter, "", ""},
         {refusal("No Printer", "There is no default printer.")}},
        {"refused with the print system's reason",
         {Outcome::Refused, "office", "Destination \"office\" is not accepting jobs."},
         {refusal("Print Error", "The list was not printed: the print system refused the job for the printer "
                                 "\"office\": Destination \"office\" is not accepting jobs.")}},
        {"refused without a full stop, before the printer is known",
         {Outcome::Refused, "", "The printer or class does not exist"},
         {refusal("Print Error",
                  "The list was not printed: the print system refused the job: The printer or class does "
                  "not exist.")}},
        {"refused without a reason",
         {Outcome::Refused, "office", ""},
         {refusal("Print Error", "The list was not printed: the print system refused the job for the printer "
                                 "\"office\".")}},
        {"no answer in time", {Outcome::NoAnswer, "", ""}, {noAnswer}},
        {"the document could not be made",
         {Outcome::Failed, "office", ""},
         {refusal("Print Error", "The selections could not be printed.")}},
    };
    // All rows share one ListPrinting, so each row also shows that the answer before it, whatever
    // its outcome, left printing free again.
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.messages.clear();
        // The size before printing is the index the new document will get: with two documents
        // kept, the next one is number 2.
        const std::size_t document = printer.documents.size();
        printing.printList(twoLines);
        EXPECT_TRUE(printing.handingOver());
        EXPECT_TRUE(window.messages.empty()); // nothing is said before the printer answers
        printer.answer(document, c.answer);
        EXPECT_FALSE(printing.handingOver());
        EXPECT_EQ(window.messages, c.shown);
        EXPECT_EQ(printer.documents.at(document), twoLines);
    }
}

TEST_F(PrintingTest, EmptyListIsRefusedWhetherOrNotADocumentIsUnderWay)
{
    printing.printList({});
    EXPECT_EQ(window.messages, (std::vector{refusal("No Print Work", "Their is no selections to print.")}));
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_FALSE(printing.handingOver());

    printing.printList(twoLines);
    // Both refusals could apply here, as a document is under way and the list is empty. The empty
    // list is the one reported, so the check for it comes before the check for a running
    // hand-over.
    printing.printList({});
    EXPECT_EQ(window.messages.back(), refusal("No Print Work", "Their is no selections to print."));
    EXPECT_EQ(printer.documents.size(), 1u);
    EXPECT_TRUE(printing.handingOver()); // the refusal leaves the document under way alone
}

TEST_F(PrintingTest, SecondPrintWhileOneIsHandedOverIsRefusedUntilTheAnswer)
{
    Lines lines = twoLines;
    printing.printList(lines);
    lines.push_back("003.  13-14-15-16-17-18"); // the list grows after Print
    printing.printList(lines);
    printing.printList(lines);

    EXPECT_EQ(window.messages, (std::vector{busy, busy}));
    // An ASSERT, since the answer below needs document 0 to be there.
    ASSERT_EQ(printer.documents, std::vector<Lines>{twoLines}); // the lines as they were at Print

    printer.answer(0, {Outcome::Printed, "office", ""});
    // Refused prints are not queued: the answer frees the printer, but it takes this new call to
    // send the list, now with three lines.
    printing.printList(lines);
    EXPECT_EQ(printer.documents, (std::vector<Lines>{twoLines, lines}));
    EXPECT_EQ(window.messages.size(), 2u);
}

TEST_F(PrintingTest, PrinterThatAnswersAtOnceTakesEveryPrint)
{
    // The answer arrives before printDocument returns. A hand-over marked as begun only after that
    // return would never be ended, and the second print would be refused as busy.
    printer.answerAtOnce = LinePrinter::Answer{Outcome::Printed, "office", ""};
    printing.printList(twoLines);
    printing.printList(twoLines);
    EXPECT_FALSE(printing.handingOver());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(printer.documents.size(), 2u);
}

TEST_F(PrintingTest, PrintFromTheAnswersBoxStartsANewDocument)
{
    // The box is modal only for the user: the hand-over has ended when it opens.
    window.whileShown = [this](const ShownMessage& shown) {
        // Printing on this one box only keeps a refusal of the nested print from setting off yet
        // another print.
        if (shown == noAnswer)
            printing.printList(twoLines);
    };
    printing.printList(twoLines);
    printer.answer(0, {Outcome::NoAnswer, "", ""});
    EXPECT_EQ(window.messages, std::vector{noAnswer});
    EXPECT_EQ(printer.documents.size(), 2u);
    EXPECT_TRUE(printing.handingOver());
}

TEST_F(PrintingTest, OnlyTheFirstAnswerToTheLatestDocumentCounts)
{
    printing.printList(twoLines);
    printer.answer(0, {Outcome::NoAnswer, "", ""});
    // The hand-over ended with the first answer, so this one must not open a second box.
    printer.answer(0, {Outcome::Refused, "office", "late"}); // a second answer to the same document
    EXPECT_EQ(window.messages, std::vector{noAnswer});

    printing.printList(twoLines);
    // Something is under way, but it is document 1. An answer has to be matched to its own
    // document, or this late one would free the printer while the newer document is still being
    // sent.
    printer.answer(0, {Outcome::Printed, "office", ""}); // the first document, long after
    EXPECT_TRUE(printing.handingOver());
    printing.printList(twoLines);
    EXPECT_EQ(window.messages, (std::vector{noAnswer, busy}));
    EXPECT_EQ(printer.documents.size(), 2u);

    // The stale answer has not used up the hand-over: document 1's own answer still ends it and
    // shows its box.
    printer.answer(1, {Outcome::Refused, "office", "Gone."});
    EXPECT_FALSE(printing.handingOver());
    EXPECT_EQ(
        window.messages.back(),
        refusal("Print Error",
                "The list was not printed: the print system refused the job for the printer \"office\": "
                "Gone."));
}
