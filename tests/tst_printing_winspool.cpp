// Printing through the real window onto the Windows spooler, under wine, whose spooler hands each
// job to a print server: run by with_wine_cups.sh, which starts a private CUPS scheduler with a
// PDF printer as its default and names the folder where each job lands, read back by pdftotext.
#include "gui/printing/DefaultPrinter.h"
#include "gui/printing/HandOver.h"
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>
#include <windows.h>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds defaultAnswerTime = std::chrono::seconds(25);
int printersMade = 0;

// The printer the build chose, with the answer's bounds where it has them (Qt's own has none).
std::unique_ptr<LinePrinter> makePrinter(milliseconds answerTime = defaultAnswerTime,
                                         milliseconds lateAnswerTime = HandOver::lateAnswerTime)
{
    ++printersMade;
    if constexpr (std::is_constructible_v<DefaultPrinter, milliseconds, milliseconds>)
        return std::make_unique<DefaultPrinter>(answerTime, lateAnswerTime);
    else
        return std::make_unique<DefaultPrinter>();
}

QString printedFolder()
{
    return qEnvironmentVariable("QUORELLE_PRINT_OUT");
}

QString queue()
{
    return qEnvironmentVariable("QUORELLE_PRINT_QUEUE");
}

// The text of each document printed, as pdftotext read it, oldest first.
QStringList printedTexts()
{
    QStringList files = QDir(printedFolder()).entryList({u"job-*.txt"_s}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.mid(4).section(u'.', 0, 0).toInt() < b.mid(4).section(u'.', 0, 0).toInt();
    });
    return files;
}

// Runs of blanks count as one: the PDF's text layer may render two blanks as one or three.
QString normalised(QString line)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    return line.replace(blanks, u" "_s).trimmed();
}

struct PrintedDocument
{
    QStringList lines;
    int pages = 0;
};

PrintedDocument readPrinted(const QString& file)
{
    QFile text(QDir(printedFolder()).filePath(file));
    PrintedDocument document;
    if (!text.open(QIODevice::ReadOnly))
        return document;
    const QString content = QString::fromUtf8(text.readAll());
    document.pages = int(content.count(u'\f'));
    for (const QString& line : content.split(u'\n')) {
        const QString kept = normalised(QString(line).remove(u'\f'));
        if (!kept.isEmpty())
            document.lines << kept;
    }
    return document;
}

QStringList normalisedLines(const QListWidget* list)
{
    QStringList result;
    for (const QString& line : lines(list))
        result << normalised(line);
    return result;
}

void fillList(TestWindow& w, int count)
{
    for (int i = 1; i <= count; ++i) {
        w.state().SelectionCount = i;
        w.state().CurrentNumbers = {qint16(i % 49 + 1), 2, 3, 4, 5, qint16(i % 40 + 6)};
        w->picker().AddSelectionToList();
    }
}

struct ControlResult
{
    bool ran = false;
    int status = -1;
    QString output;
};

// Runs a Unix command against the test's print server through with_wine_cups.sh's control
// program. Wine starts a Unix program but cannot wait for it nor read its status, so the program
// writes both to files named after the call, which this waits for. Plain Win32 and files: any
// thread may call it.
ControlResult control(const QStringList& command)
{
    static std::atomic<int> calls{0};
    const QString id = u"%1-%2"_s.arg(::GetCurrentProcessId()).arg(++calls);
    QString line = u"\"%1\" %2"_s.arg(qEnvironmentVariable("QUORELLE_PRINT_CONTROL"), id);
    for (const QString& argument : command)
        line += u" \"%1\""_s.arg(argument);
    std::wstring commandLine = line.toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ControlResult result;
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return result;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    const QDir folder(qEnvironmentVariable("QUORELLE_PRINT_CONTROL_OUT"));
    QFile status(folder.filePath(id));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!status.exists() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(20)); // a poll of the file, bounded
    if (!status.open(QIODevice::ReadOnly))
        return result;
    result.ran = true;
    result.status = status.readAll().trimmed().toInt();
    QFile output(folder.filePath(id + u".out"_s));
    if (output.open(QIODevice::ReadOnly))
        result.output = QString::fromLocal8Bit(output.readAll());
    return result;
}

bool run(const QStringList& command)
{
    const ControlResult result = control(command);
    if (!result.ran || result.status != 0)
        qWarning("%s failed: %s", qPrintable(command.join(u' ')), qPrintable(result.output));
    return result.ran && result.status == 0;
}

bool noJobsQueued()
{
    const ControlResult jobs = control({u"lpstat"_s, u"-o"_s});
    return jobs.ran && jobs.status == 0 && jobs.output.trimmed().isEmpty();
}

QString cupsdPid()
{
    return qEnvironmentVariable("QUORELLE_CUPSD_PID");
}

// Stops the test's print server, as one that no longer answers, until resume() or the end of the
// scope. Should the window's thread wait for it, a watchdog resumes it after a minute, so the test
// fails instead of hanging.
class StoppedServer
{
public:
    StoppedServer()
    {
        if (!run({u"kill"_s, u"-STOP"_s, cupsdPid()}))
            return;
        stopped_ = true;
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!resumed_.wait_for(lock, std::chrono::minutes(1), [this] { return !stopped_; })) {
                stalled_ = true;
                control({u"kill"_s, u"-CONT"_s, cupsdPid()});
            }
        });
    }
    ~StoppedServer() { resume(); }

    bool isStopped() const { return stopped_; }
    // True if the watchdog had to resume the server: something waited for it.
    bool stalled()
    {
        const std::lock_guard lock(mutex_);
        return stalled_;
    }

    void resume()
    {
        bool wasStopped = false;
        {
            const std::lock_guard lock(mutex_);
            wasStopped = std::exchange(stopped_, false);
        }
        resumed_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
        if (wasStopped)
            run({u"kill"_s, u"-CONT"_s, cupsdPid()});
    }

private:
    bool stopped_ = false;
    bool stalled_ = false;
    std::mutex mutex_;
    std::condition_variable resumed_;
    std::thread watchdog_;
};

// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window's thread is free: it repaints, takes a click, runs a timer of its own, and refuses a
// second Print while the first is handed over.
bool windowAnswers(TestWindow& w, const ShownMessage& busy)
{
    auto* paints = new PaintCounter(w.ui().lstlottolist->viewport());
    const auto done = qScopeGuard([paints] { delete paints; });
    const int paintsBefore = paints->paints;
    w.ui().lstlottolist->viewport()->update();
    if (!QTest::qWaitFor([&] { return paints->paints > paintsBefore; }, 5000))
        return false;
    bool fired = false;
    QTimer::singleShot(10, w.window.get(), [&fired] { fired = true; });
    if (!QTest::qWaitFor([&fired] { return fired; }, 5000))
        return false;
    const bool wasRandom = w.ui().optrnd->isChecked();
    QTest::mouseClick(wasRandom ? w.ui().optpickmyownnum : w.ui().optrnd, Qt::LeftButton);
    if (w.ui().optrnd->isChecked() == wasRandom)
        return false;
    const qsizetype shown = w.messages->shown.size();
    w.ui().print->trigger();
    return w.messages->shown.size() == shown + 1 && w.messages->shown.last() == busy;
}

const QString printError = u"Print Error"_s;
const ShownMessage notSentAgain{MessageIcon::Error, u"Print Busy"_s,
                                u"The list is still being sent to the printer, so it was not sent again. "
                                u"Print again once that has finished."_s};
const ShownMessage noAnswer{MessageIcon::Error, printError,
                            u"The list was not printed: the print system did not answer in time. Check "
                            u"that it is running, then print again."_s};
const ShownMessage notConfirmed{
    MessageIcon::Information, u"Print Not Confirmed"_s,
    u"The list may not have been printed: the print system took it but has not answered yet. Quorelle will "
    u"tell you when it does, so do not print it again before then."_s};
const ShownMessage printedLate{MessageIcon::Information, u"Printed"_s,
                               u"The print system has answered: the list was printed."_s};
const ShownMessage neverAnswered{MessageIcon::Error, printError,
                                 u"The print system never answered, so it is not known whether the list was "
                                 u"printed. Look at the printer's queue before printing again."_s};

} // namespace

Q_DECLARE_METATYPE(quorelle::test::ShownMessage)

class PrintingWinSpoolTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void stoppedServerNeverFreezesTheWindow(); // first: see there
    void theListPrintsAsOneJob_data();
    void theListPrintsAsOneJob();
    void aQueueThatRejectsJobsIsReported();
    void aLateAnswerIsTold_data();
    void aLateAnswerIsTold();
    void exitFinishesAHandOverUnderWay_data();
    void exitFinishesAHandOverUnderWay();
    void printThenExit();
};

void PrintingWinSpoolTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (printedFolder().isEmpty())
        QSKIP("No print server to print on: run through tests/with_wine_cups.sh");
}

void PrintingWinSpoolTest::cleanup()
{
    if (qEnvironmentVariableIsSet("QUORELLE_PRINT_THEN_EXIT"))
        return; // the program of exitFinishesAHandOverUnderWay: its end is what is tested
    // No job of one test may still be under way in the next.
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
}

void PrintingWinSpoolTest::theListPrintsAsOneJob_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("severalPages");
    QTest::addColumn<QString>("cost");

    QTest::newRow("one line prints exactly that line") << 1 << false << false << u"R2.50"_s;
    QTest::newRow("a long list prints every line, over several pages")
        << 1000 << true << true << u"R2,500.00"_s;
}

void PrintingWinSpoolTest::theListPrintsAsOneJob()
{
    QFETCH(int, count);
    QFETCH(bool, fromMenu);
    QFETCH(bool, severalPages);
    QFETCH(QString, cost);
    TestWindow w(makePrinter());
    QVERIFY(w.open());
    fillList(w, count);
    const qsizetype before = printedTexts().size();

    if (fromMenu)
        w.ui().print->trigger();
    else
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(printedTexts().size(), before + 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QVERIFY(w.messages->shown.isEmpty()); // printed, as the spooler said
    QVERIFY(noJobsQueued());
    const PrintedDocument printed = readPrinted(printedTexts().last());
    QCOMPARE(printed.lines.size(), count);
    QCOMPARE(printed.lines, normalisedLines(w.ui().lstlottolist));
    QVERIFY2((printed.pages > 1) == severalPages, qPrintable(u"%1 pages"_s.arg(printed.pages)));
    QCOMPARE(printedTexts().size(), before + 1);
    // Printing leaves the list, the counter and the cost as they were.
    QCOMPARE(w.ui().lstlottolist->count(), count);
    QCOMPARE(w.state().SelectionCount, count);
    QCOMPARE(w.ui().lblrands->text(), cost);
}

void PrintingWinSpoolTest::aQueueThatRejectsJobsIsReported()
{
    TestWindow w(makePrinter());
    QVERIFY(w.open());
    fillList(w, 4);
    const QStringList listed = lines(w.ui().lstlottolist);
    const qsizetype before = printedTexts().size();
    QVERIFY(run({u"cupsreject"_s, queue()}));
    const auto accept = qScopeGuard([] { run({u"cupsaccept"_s, queue()}); });

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    // Wine's spooler says no more than that the print system did not take the document: the error
    // EndDoc leaves (ERROR_INVALID_HANDLE, left on success as well) names no cause.
    const ShownMessage refused{
        MessageIcon::Error, printError,
        u"The list was not printed: the print system refused the job for the printer \"%1\"."_s.arg(queue())};
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, QList<ShownMessage>{refused}, 20000);
    QCOMPARE(lines(w.ui().lstlottolist), listed);
    QCOMPARE(w.state().SelectionCount, 4);
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    QVERIFY(noJobsQueued());
    QCOMPARE(printedTexts().size(), before);
}

// Wine's spooler asks the print server for its printers once a wine session (the programs of one
// prefix that run at a time), at the first OpenPrinterW; a stopped server holds the worker there,
// before anything of the job exists. So this is the program's first Print, in a session of its own
// (with_wine_cups.sh ends the prefix's earlier one). Later the spooler asks the server only at
// EndDoc, once the whole document is with it: aLateAnswerIsTold.
void PrintingWinSpoolTest::stoppedServerNeverFreezesTheWindow()
{
    if (printersMade > 0)
        QSKIP("needs to be the program's first Print: run it first, or alone");
    constexpr milliseconds answerTime(3000);
    TestWindow w(makePrinter(answerTime));
    QVERIFY(w.open());
    fillList(w, 4);
    const QStringList listed = lines(w.ui().lstlottolist);
    const qsizetype before = printedTexts().size();

    StoppedServer server;
    QVERIFY(server.isStopped());
    QElapsedTimer sincePrint;
    sincePrint.start();
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QVERIFY(w.messages->shown.isEmpty());
    QVERIFY(windowAnswers(w, notSentAgain));
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 1); // still waiting for the print server
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, (QList<ShownMessage>{notSentAgain, noAnswer}), 20000);
    const qint64 answeredAfter = sincePrint.elapsed();
    QVERIFY2(answeredAfter >= answerTime.count() - 100 && answeredAfter < answerTime.count() + 5000,
             qPrintable(QString::number(answeredAfter)));
    QVERIFY2(!server.stalled(), "the window waited for the print server");
    QCOMPARE(lines(w.ui().lstlottolist), listed);

    // The job given up on is not printed once the server answers again.
    server.resume();
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
    QCOMPARE(printedTexts().size(), before);

    // And the next Print goes through.
    const qsizetype shown = w.messages->shown.size();
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(printedTexts().size(), before + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QCOMPARE(w.messages->shown.size(), shown);
    QCOMPARE(readPrinted(printedTexts().last()).lines, normalisedLines(w.ui().lstlottolist));
}

void PrintingWinSpoolTest::aLateAnswerIsTold_data()
{
    QTest::addColumn<bool>("resumeInTime");
    QTest::addColumn<ShownMessage>("last");

    QTest::newRow("the server answers after the bound: the list printed") << true << printedLate;
    QTest::newRow("the server does not answer within the late bound: never answered")
        << false << neverAnswered;
}

// The whole document went, and the print server is stopped while its answer is awaited: after the
// answer's bound the user is told it is not confirmed, and later what became of it.
void PrintingWinSpoolTest::aLateAnswerIsTold()
{
    QFETCH(bool, resumeInTime);
    QFETCH(ShownMessage, last);
    constexpr milliseconds answerTime(2000);
    constexpr milliseconds lateAnswerTime(8000);
    TestWindow w(makePrinter(answerTime, lateAnswerTime));
    QVERIFY(w.open());
    // A first Print: from then on this program's spooler asks the print server only for the job.
    fillList(w, 1);
    qsizetype before = printedTexts().size();
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(printedTexts().size(), before + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QVERIFY(w.messages->shown.isEmpty());
    fillList(w, 6);
    before = printedTexts().size();

    StoppedServer server;
    QVERIFY(server.isStopped());
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, QList<ShownMessage>{notConfirmed}, 15000);
    // The hand-over goes on: the window answers, and Print stays refused.
    QVERIFY(windowAnswers(w, notSentAgain));
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 1);

    if (resumeInTime) {
        server.resume();
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, (QList<ShownMessage>{notConfirmed, notSentAgain, last}),
                                  lateAnswerTime.count() + 10000);
        QVERIFY2(!server.stalled(), "the window waited for the print server");
        server.resume();
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, (QList<ShownMessage>{notConfirmed, notSentAgain, last}),
                              20000);
    // Either way the document the print server took in the end is the whole list: wine's spooler
    // had handed it over and cannot take it back, so "never answered" sends the user to the queue.
    QTRY_COMPARE_WITH_TIMEOUT(printedTexts().size(), before + 1, 30000);
    QCOMPARE(readPrinted(printedTexts().last()).lines, normalisedLines(w.ui().lstlottolist));
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
}

void PrintingWinSpoolTest::exitFinishesAHandOverUnderWay_data()
{
    QTest::addColumn<int>("count");    // lines printed before File > Exit; none: no Print
    QTest::addColumn<bool>("stopped"); // the print server is stopped before the Print
    QTest::addColumn<bool>("printed");

    QTest::newRow("nothing handed over: the program ends at once") << 0 << false << false;
    QTest::newRow("a print system that answers prints the whole list") << 1000 << false << true;
    QTest::newRow("a stopped print server: the program ends at the bound, and nothing prints")
        << 4 << true << false;
}

// Print, then File > Exit at once, in a program of its own: the hand-over under way is finished
// without the window, up to the bound, and the program ends with status 0 either way.
void PrintingWinSpoolTest::exitFinishesAHandOverUnderWay()
{
    QFETCH(int, count);
    QFETCH(bool, stopped);
    QFETCH(bool, printed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const qsizetype before = printedTexts().size();
    const QString closed = folder.filePath(u"window-closed"_s);
    const QString log = folder.filePath(u"log.txt"_s);
    const auto resume = qScopeGuard([] { run({u"kill"_s, u"-CONT"_s, cupsdPid()}); });

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUORELLE_PRINT_THEN_EXIT"_s, QString::number(count));
    environment.insert(u"QUORELLE_WINDOW_CLOSED"_s, closed);
    if (stopped)
        environment.insert(u"QUORELLE_STOP_SERVER"_s, u"1"_s);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {u"printThenExit"_s, u"-o"_s, log + u",txt"_s});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(closed) || program.state() == QProcess::NotRunning, 60000);
    QElapsedTimer sinceClosed;
    sinceClosed.start();
    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    const qint64 afterWindow = sinceClosed.elapsed();
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QByteArray output = logFile.readAll();

    QVERIFY2(output.contains("PASS   : PrintingWinSpoolTest::printThenExit()"), output.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const qint64 bound = std::chrono::milliseconds(DefaultPrinter::timeToFinishAtExit).count();
    if (stopped) {
        // Held to the bound, and not much longer (the time a loaded machine takes to end a program).
        QVERIFY2(afterWindow >= bound - 1000 && afterWindow < bound + 5000,
                 qPrintable(QString::number(afterWindow)));
    } else {
        QVERIFY2(afterWindow < bound, qPrintable(QString::number(afterWindow)));
    }

    if (printed) {
        QTRY_COMPARE_WITH_TIMEOUT(printedTexts().size(), before + 1, 30000);
        const PrintedDocument document = readPrinted(printedTexts().last());
        TestWindow same; // the list the program made
        fillList(same, count);
        QCOMPARE(document.lines.size(), count);
        QCOMPARE(document.lines, normalisedLines(same.ui().lstlottolist));
        QVERIFY(document.pages > 1);
    } else {
        // The program is gone, and its job with it: nothing of it reaches the server after.
        QVERIFY(run({u"kill"_s, u"-CONT"_s, cupsdPid()}));
        QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
        QCOMPARE(printedTexts().size(), before);
    }
}

// The program of exitFinishesAHandOverUnderWay: the window prints its list, if any, and File >
// Exit closes it at once; then the program ends as the real one does, after its event loop.
void PrintingWinSpoolTest::printThenExit()
{
    if (!qEnvironmentVariableIsSet("QUORELLE_PRINT_THEN_EXIT"))
        QSKIP("run by exitFinishesAHandOverUnderWay");
    const int count = qEnvironmentVariableIntValue("QUORELLE_PRINT_THEN_EXIT");
    auto w = std::make_unique<TestWindow>(makePrinter());
    QVERIFY(w->open());
    fillList(*w, count);
    if (qEnvironmentVariableIsSet("QUORELLE_STOP_SERVER"))
        QVERIFY(run({u"kill"_s, u"-STOP"_s, cupsdPid()})); // resumed by the test that runs this
    {
        const QObject guard;
        QTimer::singleShot(0, &guard, [&w, count] {
            if (count > 0)
                QTest::mouseClick(w->ui().cmdprint, Qt::LeftButton);
            w->ui().exit->trigger();
            QFile closed(qEnvironmentVariable("QUORELLE_WINDOW_CLOSED"));
            closed.open(QIODevice::WriteOnly);
        });
        // Should closing the window not end the event loop, the test fails instead of hanging.
        QTimer::singleShot(30000, &guard, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }
    QVERIFY(!(*w)->isVisible());
    DefaultPrinter::finishHandOvers(DefaultPrinter::timeToFinishAtExit); // as the program's main does
    QVERIFY(w->messages->shown.isEmpty());                               // no box once the window is gone
    w.reset();
}

QTEST_MAIN(PrintingWinSpoolTest)
#include "tst_printing_winspool.moc"
