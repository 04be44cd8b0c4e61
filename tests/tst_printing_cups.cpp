// Printing through the real window onto a real print system: run by with_cups.sh, which makes a
// PDF printer the default and names it, its output folder and the scheduler; or with
// QUORELLE_EXPECT_NO_PRINTER set, where no print system can be reached.
#include "gui/printing/DefaultPrinter.h"
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <signal.h>
#include <thread>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

const ShownMessage nothingToPrint{MessageIcon::Error, u"No Print Work"_s,
                                  u"Their is no selections to print."_s};

QString printedFolder()
{
    return qEnvironmentVariable("QUORELLE_PRINT_OUT");
}

QStringList printedFiles()
{
    return QDir(printedFolder()).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
}

QString queue()
{
    return qEnvironmentVariable("QUORELLE_PRINT_QUEUE");
}

// Runs a print system command to its end; false, with its output as a warning, if it failed.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ran = process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    if (!ran)
        qWarning("%s failed: %s", qPrintable(program), process.readAll().constData());
    return ran;
}

bool noJobsQueued()
{
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-o"_s});
    return lpstat.waitForFinished(5000) && lpstat.readAllStandardOutput().trimmed().isEmpty();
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
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, QDir(printedFolder()).filePath(file), u"-"_s});
    pdftotext.waitForFinished(20000);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    PrintedDocument document;
    document.pages = int(text.count(u'\f'));
    for (const QString& line : text.split(u'\n')) {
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

const ShownMessage notSentAgain{MessageIcon::Error, u"Print Busy"_s,
                                u"The list is still being sent to the printer, so it was not sent again. "
                                u"Print again once that has finished."_s};
const ShownMessage noAnswer{MessageIcon::Error, u"Print Error"_s,
                            u"The list was not printed: the print system did not answer in time. Check "
                            u"that it is running, then print again."_s};

// Stops the test's scheduler, as a print server that no longer answers, until resume() or the
// end of the scope. Should the window's thread wait for it, a watchdog resumes it after a minute
// so the test fails instead of hanging.
class StoppedServer
{
public:
    StoppedServer()
        : pid_(qEnvironmentVariableIntValue("QUORELLE_CUPSD_PID"))
    {
        if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0)
            return;
        stopped_ = true;
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!resumed_.wait_for(lock, std::chrono::minutes(1), [this] { return !stopped_; })) {
                stalled_ = true;
                ::kill(pid_, SIGCONT);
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
        {
            const std::lock_guard lock(mutex_);
            if (stopped_)
                ::kill(pid_, SIGCONT);
            stopped_ = false;
        }
        resumed_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
    }

private:
    const pid_t pid_;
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

// The relay in front of the scheduler, which the hand-overs of this process reach instead of it
// while the relay lives (each worker reads the print system's address afresh).
class Relay
{
public:
    // chosen: the request the relay acts on, as cups_relay takes it; actions: what it does.
    Relay(const QString& chosen, const QStringList& actions)
    {
        const QString upstream = qEnvironmentVariable("QUORELLE_CUPSD_SOCKET");
        if (upstream.isEmpty() || !folder_.isValid())
            return;
        const QString socket = folder_.filePath(u"cups.sock"_s);
        process_.start(QStringLiteral(QUORELLE_CUPS_RELAY),
                       QStringList{socket, upstream, chosen, u"60"_s} + actions);
        if (!process_.waitForReadyRead(5000) || !process_.canReadLine() ||
            process_.readLine().trimmed() != "listening")
            return;
        server_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        listening_ = true;
    }
    ~Relay()
    {
        if (listening_) {
            if (server_.isEmpty())
                qunsetenv("CUPS_SERVER");
            else
                qputenv("CUPS_SERVER", server_);
        }
        process_.terminate();
        process_.waitForFinished(5000);
    }

    bool isListening() const { return listening_; }
    // Everything it has printed so far.
    const QByteArray& said()
    {
        said_ += process_.readAll();
        return said_;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QByteArray server_;
    QByteArray said_;
    bool listening_ = false;
};

// The queue keeps its jobs instead of printing them while this lives, so a test can see whether a
// job was taken back; what it still keeps at the end, where a test failed, is cancelled.
class QueueHeld
{
public:
    explicit QueueHeld(const QString& name)
        : name_(name)
        , held_(run(u"cupsdisable"_s, {name}))
    {}
    ~QueueHeld()
    {
        if (held_)
            run(u"cancel"_s, {u"-a"_s, name_});
        release();
    }
    bool isHeld() const { return held_; }
    // The queue prints again, and what it kept with it.
    bool release()
    {
        if (!held_)
            return true;
        held_ = false;
        return run(u"cupsenable"_s, {name_});
    }

private:
    const QString name_;
    bool held_;
};

// The ids of the jobs of a queue not finished yet.
QList<int> queuedJobs(const QString& name)
{
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-o"_s, name});
    lpstat.waitForFinished(5000);
    QList<int> jobs;
    static const QRegularExpression job(u"^\\S+-(\\d+)\\s"_s, QRegularExpression::MultilineOption);
    for (auto found = job.globalMatch(QString::fromUtf8(lpstat.readAllStandardOutput())); found.hasNext();)
        jobs << found.next().captured(1).toInt();
    return jobs;
}

// The document of a job as the print system received it, from its spool folder.
QString spooledDocument(int job)
{
    QString spool = u"/var/spool/cups"_s;
    QFile configuration(u"/etc/cups/cups-files.conf"_s);
    if (configuration.open(QIODevice::ReadOnly)) {
        static const QRegularExpression root(u"^RequestRoot\\s+(\\S+)"_s,
                                             QRegularExpression::MultilineOption);
        if (const QRegularExpressionMatch found = root.match(QString::fromUtf8(configuration.readAll()));
            found.hasMatch())
            spool = found.captured(1);
    }
    return QDir(spool).filePath(u"d%1-001"_s.arg(job, 5, 10, QChar(u'0')));
}

// A PDF's first page, in points, as pdfinfo reads it.
QSizeF pageSize(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {file});
    pdfinfo.waitForFinished(20000);
    static const QRegularExpression size(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s);
    const QRegularExpressionMatch found = size.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return found.hasMatch() ? QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble()) : QSizeF();
}

// The lines of a printed document whose lines were broken after their dashes: each piece ending
// in a dash goes on with the next.
QStringList joinedPieces(const QStringList& printed)
{
    QStringList joined;
    bool goesOn = false;
    for (const QString& piece : printed) {
        if (goesOn)
            joined.last() += piece;
        else
            joined << piece;
        goesOn = piece.endsWith(u'-');
    }
    return joined;
}

const ShownMessage unconfirmed{MessageIcon::Information, u"Print Not Confirmed"_s,
                               u"The list may not have been printed: the print system took it but has not "
                               u"answered yet. Quorelle will tell you when it does, so do not print it again "
                               u"before then."_s};
const ShownMessage printedLate{MessageIcon::Information, u"Printed"_s,
                               u"The print system has answered: the list was printed."_s};
const ShownMessage cutOff{MessageIcon::Error, u"Print Error"_s,
                          u"The list was not printed: the connection to the print system broke off before it "
                          u"answered. Check that it is running, then print again."_s};
const ShownMessage neverAnswered{MessageIcon::Error, u"Print Error"_s,
                                 u"The print system never answered, so it is not known whether the list was "
                                 u"printed. Look at the printer's queue before printing again."_s};
// %1: the printer.
const ShownMessage refusedByRelay{
    MessageIcon::Error, u"Print Error"_s,
    u"The list was not printed: the print system refused the job for the printer "
    u"\"%1\": The relay turned the document down."_s};
const ShownMessage refusedTooLarge{
    MessageIcon::Error, u"Print Error"_s,
    u"The list was not printed: the print system refused the job for the printer "
    u"\"%1\": Request Entity Too Large."_s};
const ShownMessage noRoom{
    MessageIcon::Error, u"Print Error"_s,
    u"The list was not printed: the paper of the printer \"%1\" leaves no room to print "
    u"a line on. Choose other paper for it, then print again."_s};

ShownMessage forPrinter(ShownMessage message, const QString& printer)
{
    if (message.text.contains(u"%1"_s))
        message.text = message.text.arg(printer);
    return message;
}

} // namespace

class PrintingCupsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theListPrintsAsOneJob_data();
    void theListPrintsAsOneJob();
    void printingTwiceGivesTwoIdenticalDocuments();
    void anEmptyListStartsNoJob();
    void refusedJobIsReported_data();
    void refusedJobIsReported();
    void stoppedServerNeverFreezesTheWindow();
    void closingTheWindowWhileAJobIsHandedOver();
    void exitIsNotHeldUpByAHandOver();
    void leaveAHandOverUnderWay();
    void aJobGivenUpOnIsTakenBack();
    void exitFinishesAHandOverUnderWay_data();
    void exitFinishesAHandOverUnderWay();
    void printThenExit();
    void aDocumentWithoutAnAnswerIsNotPrinted_data();
    void aDocumentWithoutAnAnswerIsNotPrinted();
    void anAnswerAfterTheBoundIsTold_data();
    void anAnswerAfterTheBoundIsTold();
    void aLateAnswerIsNotAwaitedOnceThePrinterIsGone();
    void theDocumentIsOnThePaperTheJobCarries_data();
    void theDocumentIsOnThePaperTheJobCarries();
    void aPrinterOfItsOwnPaper_data();
    void aPrinterOfItsOwnPaper();
    void noDefaultPrinterIsReported();

private:
    bool expectNoPrinter_ = false;
};

void PrintingCupsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    expectNoPrinter_ = qEnvironmentVariableIsSet("QUORELLE_EXPECT_NO_PRINTER");
    if (printedFolder().isEmpty() && !expectNoPrinter_)
        QSKIP("No print system to print on: run through tests/with_cups.sh");
}

void PrintingCupsTest::theListPrintsAsOneJob_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("severalPages");
    QTest::addColumn<QString>("cost");

    QTest::newRow("one line prints exactly that line") << 1 << false << false << u"R2.50"_s;
    QTest::newRow("a long list prints every line, over several pages")
        << 1000 << true << true << u"R2,500.00"_s;
}

void PrintingCupsTest::theListPrintsAsOneJob()
{
    QFETCH(int, count);
    QFETCH(bool, fromMenu);
    QFETCH(bool, severalPages);
    QFETCH(QString, cost);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, count);
    const int before = int(printedFiles().size());

    if (fromMenu)
        w.ui().print->trigger();
    else
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QVERIFY(w.messages->shown.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
    const PrintedDocument printed = readPrinted(printedFiles().last());
    QCOMPARE(printed.lines.size(), count);
    QCOMPARE(printed.lines, normalisedLines(w.ui().lstlottolist));
    QVERIFY2((printed.pages > 1) == severalPages, qPrintable(u"%1 pages"_s.arg(printed.pages)));
    QCOMPARE(printedFiles().size(), before + 1);
    // Printing leaves the list, the counter and the cost as they were.
    QCOMPARE(w.ui().lstlottolist->count(), count);
    QCOMPARE(w.state().SelectionCount, count);
    QCOMPARE(w.ui().lblrands->text(), cost);
}

void PrintingCupsTest::printingTwiceGivesTwoIdenticalDocuments()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, 120);
    const int before = int(printedFiles().size());

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 20000);
    w.ui().print->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);

    const QStringList files = printedFiles();
    const PrintedDocument first = readPrinted(files[before]);
    const PrintedDocument second = readPrinted(files[before + 1]);
    QCOMPARE(first.lines, normalisedLines(w.ui().lstlottolist));
    QCOMPARE(second.lines, first.lines);
    QCOMPARE(second.pages, first.pages);
}

void PrintingCupsTest::anEmptyListStartsNoJob()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    const int before = int(printedFiles().size());

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    w.ui().print->trigger();

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{nothingToPrint, nothingToPrint}));
    // A job started by either would reach the print system before one started after them.
    fillList(w, 1);
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(printedFiles().size() > before, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
    QCOMPARE(printedFiles().size(), before + 1);
    QCOMPARE(readPrinted(printedFiles().last()).lines, normalisedLines(w.ui().lstlottolist));
    QCOMPARE(w.messages->shown.size(), 2);
}

void PrintingCupsTest::noDefaultPrinterIsReported()
{
    if (!expectNoPrinter_)
        QSKIP("needs a machine without a reachable printer");
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, 3);

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(
        w.messages->shown,
        (QList<ShownMessage>{{MessageIcon::Error, u"No Printer"_s, u"There is no default printer."_s}}),
        20000);
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 0);
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore); // nothing written instead
}

enum class Refusal
{
    QueueRejectsJobs,
    QueueRemovedAfterStartUp,
};
Q_DECLARE_METATYPE(Refusal)

void PrintingCupsTest::refusedJobIsReported_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %1: the default printer at Print

    QTest::newRow("the default printer rejects jobs")
        << Refusal::QueueRejectsJobs << u"Print Error"_s
        << u"The list was not printed: the print system refused the job for the printer \"%1\": "
           u"Destination \"%1\" is not accepting jobs."_s;
    QTest::newRow("the default printer is removed after start-up")
        << Refusal::QueueRemovedAfterStartUp << u"No Printer"_s << u"There is no default printer."_s;
}

void PrintingCupsTest::refusedJobIsReported()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    if (refusal == Refusal::QueueRejectsJobs)
        QSKIP("built without libcups: Qt's own printing does not tell a refused job");
#endif
    const QString spare = queue() + u"-spare"_s;
    TestWindow w(std::make_unique<DefaultPrinter>());
    fillList(w, 4);
    const QStringList listed = lines(w.ui().lstlottolist);
    const int before = int(printedFiles().size());

    if (refusal == Refusal::QueueRejectsJobs) {
        QVERIFY(w.open());
        QVERIFY(run(u"cupsreject"_s, {queue()}));
    } else {
        // A second printer, the default while the window starts, gone before Print.
        QVERIFY(run(u"lpadmin"_s, {u"-p"_s, spare, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + queue(), u"-m"_s,
                                   u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s}));
        QVERIFY(run(u"lpadmin"_s, {u"-d"_s, spare}));
        QVERIFY(w.open());
        QVERIFY(run(u"lpadmin"_s, {u"-x"_s, spare}));
    }
    const auto restore = qScopeGuard([] {
        run(u"cupsaccept"_s, {queue()});
        run(u"lpadmin"_s, {u"-d"_s, queue()});
    });

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    const QList<ShownMessage> refused{
        {MessageIcon::Error, title, text.contains(u"%1"_s) ? text.arg(queue()) : text}};
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, refused, 20000);
    QCOMPARE(lines(w.ui().lstlottolist), listed);
    QCOMPARE(w.state().SelectionCount, 4);
    QVERIFY(noJobsQueued());
    QCOMPARE(printedFiles().size(), before);
}

void PrintingCupsTest::stoppedServerNeverFreezesTheWindow()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#endif
    TestWindow w(std::make_unique<DefaultPrinter>(std::chrono::seconds(3)));
    QVERIFY(w.open());
    fillList(w, 4);
    const QStringList listed = lines(w.ui().lstlottolist);
    const int before = int(printedFiles().size());
    auto* paints = new PaintCounter(w.ui().lstlottolist->viewport());

    StoppedServer server;
    QVERIFY(server.isStopped());
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    // While the job is handed over the window repaints, takes clicks, and refuses a second Print.
    QVERIFY(w.messages->shown.isEmpty());
    const int paintsBefore = paints->paints;
    w.ui().lstlottolist->viewport()->update();
    QTRY_VERIFY(paints->paints > paintsBefore);
    QTest::mouseClick(w.ui().optrnd, Qt::LeftButton);
    QVERIFY(w.ui().optrnd->isChecked());
    w.ui().print->trigger();
    QCOMPARE(w.messages->shown, QList<ShownMessage>{notSentAgain});

    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, (QList<ShownMessage>{notSentAgain, noAnswer}), 20000);
    QVERIFY2(!server.stalled(), "the window waited for the print server");
    QCOMPARE(lines(w.ui().lstlottolist), listed);

    // The job given up on is not printed once the server answers again.
    server.resume();
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
    QCOMPARE(printedFiles().size(), before);
    QCOMPARE(w.messages->shown.size(), 2);

    // And the next Print goes through.
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
    QCOMPARE(w.messages->shown.size(), 2);
}

void PrintingCupsTest::closingTheWindowWhileAJobIsHandedOver()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#endif
    const int before = int(printedFiles().size());
    {
        StoppedServer server;
        QVERIFY(server.isStopped());
        auto w = std::make_unique<TestWindow>(std::make_unique<DefaultPrinter>());
        QVERIFY(w->open());
        fillList(*w, 2);
        QTest::mouseClick(w->ui().cmdprint, Qt::LeftButton);
        QVERIFY((*w)->close());
        w.reset();
        QVERIFY2(!server.stalled(), "closing the window waited for the print server");
    }
    // The hand-over ends after its window, and reaches nothing of it.
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
    QCOMPARE(printedFiles().size(), before);
}

void PrintingCupsTest::exitIsNotHeldUpByAHandOver()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#endif
    const int before = int(printedFiles().size());
    StoppedServer server;
    QVERIFY(server.isStopped());
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUORELLE_LEAVE_HAND_OVER"_s, u"1"_s);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {u"leaveAHandOverUnderWay"_s});

    QVERIFY(program.waitForFinished(30000));
    const QByteArray output = program.readAll();
    QVERIFY2(output.contains("PASS   : PrintingCupsTest::leaveAHandOverUnderWay()"), output.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!server.stalled());
    server.resume();
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 20000);
    QCOMPARE(printedFiles().size(), before);
}

// The program of exitIsNotHeldUpByAHandOver: it ends while the print server it printed on is stopped.
void PrintingCupsTest::leaveAHandOverUnderWay()
{
    if (!qEnvironmentVariableIsSet("QUORELLE_LEAVE_HAND_OVER"))
        QSKIP("run by exitIsNotHeldUpByAHandOver");
    auto w = std::make_unique<TestWindow>(std::make_unique<DefaultPrinter>());
    QVERIFY(w->open());
    fillList(*w, 2);
    QTest::mouseClick(w->ui().cmdprint, Qt::LeftButton);
    QVERIFY((*w)->close());
    w.reset();
#if QUORELLE_WITH_CUPS
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 1); // still waiting for the print system
#endif
}

// The operations of the print system's requests, as the relay names them.
const QString cupsGetDefault = u"0x4001"_s;
const QString getPrinterAttributes = u"0x000b"_s;
const QString createJob = u"0x0005"_s;
const QString sendDocument = u"0x0006"_s;

// Given up on while its document is sent, the job is taken back once the print system answers.
void PrintingCupsTest::aJobGivenUpOnIsTakenBack()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: a job Qt has handed over cannot be taken back");
#endif
    const QString upstream = qEnvironmentVariable("QUORELLE_CUPSD_SOCKET");
    if (upstream.isEmpty())
        QSKIP("the scheduler's local socket is not known: run through tests/with_cups.sh");
    QTemporaryDir relayFolder;
    QVERIFY(relayFolder.isValid());
    const QString socket = relayFolder.filePath(u"cups.sock"_s);
    QProcess relay;
    relay.start(QStringLiteral(QUORELLE_CUPS_RELAY), {socket, upstream, sendDocument, u"60"_s});
    const auto stopRelay = qScopeGuard([&relay] {
        relay.terminate();
        relay.waitForFinished(5000);
    });
    QVERIFY(relay.waitForReadyRead(5000));
    QVERIFY(relay.canReadLine() && relay.readLine().trimmed() == "listening");
    // Each worker reads the print system's address afresh. The printer is stopped, so a job that
    // is not taken back waits in the queue instead of printing before the check.
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    QVERIFY(run(u"cupsdisable"_s, {queue()}));
    const auto restore = qScopeGuard([server] {
        if (server.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", server);
        run(u"cancel"_s, {u"-a"_s, queue()});
        run(u"cupsenable"_s, {queue()});
    });
    const int before = int(printedFiles().size());
    TestWindow w(std::make_unique<DefaultPrinter>(std::chrono::seconds(3)));
    QVERIFY(w.open());
    fillList(w, 4);

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    QByteArray relayed;
    QTRY_VERIFY_WITH_TIMEOUT((relayed += relay.readAll()).contains("holding " + sendDocument.toLatin1()),
                             20000);
    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, QList<ShownMessage>{noAnswer}, 20000);
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 1);
    QVERIFY(::kill(pid_t(relay.processId()), SIGUSR1) == 0);

    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    QTRY_VERIFY((relayed += relay.readAll()).contains("request 0x0008")); // Cancel-Job
    QVERIFY(noJobsQueued());
    QCOMPARE(w.messages->shown, QList<ShownMessage>{noAnswer});
    QVERIFY(run(u"cupsenable"_s, {queue()}));
    QVERIFY(noJobsQueued());
    QCOMPARE(printedFiles().size(), before);
}

void PrintingCupsTest::exitFinishesAHandOverUnderWay_data()
{
    QTest::addColumn<int>("count");    // lines printed before File > Exit; none: no Print
    QTest::addColumn<QString>("hold"); // the request the relay holds
    QTest::addColumn<bool>("printed");
    // The bound the end gives the hand-over: the program's own once, and a short one where only
    // being held to a bound is shown, so the rows do not each wait out the program's.
    QTest::addColumn<int>("bound");
    const int programs = int(std::chrono::milliseconds(DefaultPrinter::timeToFinishAtExit).count());
    constexpr int shortBound = 2000;

    QTest::newRow("nothing handed over: the program ends at once") << 0 << u"none"_s << false << programs;
    QTest::newRow("a print system that answers prints the whole list")
        << 1000 << u"none"_s << true << programs;
    QTest::newRow("stalled asking for the default printer, the program's bound")
        << 4 << cupsGetDefault << false << programs;
    QTest::newRow("stalled asking for the printer's media")
        << 4 << getPrinterAttributes << false << shortBound;
    QTest::newRow("stalled creating the job") << 4 << createJob << false << shortBound;
    QTest::newRow("stalled sending the document") << 4 << sendDocument << false << shortBound;
}

// Print, then File > Exit at once, in a program of its own that reaches the print system through
// a relay which can hold one request: the hand-over under way is finished without the window, up
// to the bound, and the program ends with status 0 either way, leaving nothing in its temporary
// folder.
void PrintingCupsTest::exitFinishesAHandOverUnderWay()
{
    QFETCH(int, count);
    QFETCH(QString, hold);
    QFETCH(bool, printed);
    QFETCH(int, bound);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#endif
    const QString upstream = qEnvironmentVariable("QUORELLE_CUPSD_SOCKET");
    if (upstream.isEmpty())
        QSKIP("the scheduler's local socket is not known: run through tests/with_cups.sh");
    QTemporaryDir relayFolder;
    QTemporaryDir temporaryFolder;
    QVERIFY(relayFolder.isValid() && temporaryFolder.isValid());
    const int before = int(printedFiles().size());
    const auto cancelLeftJobs = qScopeGuard([] {
        // A job created before the program ended cannot be taken back by it through a held relay.
        run(u"cancel"_s, {u"-a"_s, queue()});
    });

    QProcess relay;
    const QString socket = relayFolder.filePath(u"cups.sock"_s);
    relay.start(QStringLiteral(QUORELLE_CUPS_RELAY), {socket, upstream, hold, u"60"_s});
    auto stopRelay = qScopeGuard([&relay] {
        relay.terminate();
        relay.waitForFinished(5000);
    });
    QVERIFY(relay.waitForReadyRead(5000));
    QVERIFY(relay.canReadLine() && relay.readLine().trimmed() == "listening");

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUORELLE_PRINT_THEN_EXIT"_s, QString::number(count));
    environment.insert(u"QUORELLE_PRINT_THEN_EXIT_BOUND"_s, QString::number(bound));
    environment.insert(u"CUPS_SERVER"_s, socket);
    environment.insert(u"TMPDIR"_s, temporaryFolder.path());
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {u"printThenExit"_s});
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains("window closed"), 30000);
    QElapsedTimer sinceClosed;
    sinceClosed.start();
    // It may have ended while its output was read.
    QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    const qint64 afterWindow = sinceClosed.elapsed();
    output += program.readAll();

    QVERIFY2(output.contains("PASS   : PrintingCupsTest::printThenExit()"), output.constData());
    QVERIFY2(!output.contains("Sanitizer") && !output.contains("runtime error"), output.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QByteArray relayed;
    if (hold != u"none"_s) {
        QTRY_VERIFY2((relayed += relay.readAll()).contains("holding " + hold.toLatin1()),
                     relayed.constData());
        // Held to the bound, and not much longer (the time a loaded machine takes to end a program).
        // The close is seen here only when its line has been read, up to a second or so late on a
        // loaded machine.
        QVERIFY2(afterWindow >= bound - 2000 && afterWindow < bound + 5000,
                 qPrintable(QString::number(afterWindow)));
    } else {
        // Ended once the job was handed over, or at once with none.
        QVERIFY2(afterWindow < bound, qPrintable(QString::number(afterWindow)));
        if (printed)
            QTRY_VERIFY2((relayed += relay.readAll()).contains("request " + sendDocument.toLatin1()),
                         relayed.constData());
        else
            QVERIFY2(relay.readAll().isEmpty(), "the print system was asked without a Print");
    }
    QCOMPARE(QDir(temporaryFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());

    if (printed) {
        QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
        const PrintedDocument document = readPrinted(printedFiles().last());
        TestWindow same; // the list the program made
        fillList(same, count);
        QCOMPARE(document.lines.size(), count);
        QCOMPARE(document.lines, normalisedLines(same.ui().lstlottolist));
        QVERIFY(document.pages > 1);
    } else {
        stopRelay.dismiss();
        relay.terminate();
        relay.waitForFinished(5000);
        run(u"cancel"_s, {u"-a"_s, queue()});
        QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
        QCOMPARE(printedFiles().size(), before);
    }
}

// The program of exitFinishesAHandOverUnderWay: the window prints its list, if any, and File >
// Exit closes it at once; then the program ends as the real one does, after its event loop.
void PrintingCupsTest::printThenExit()
{
    if (!qEnvironmentVariableIsSet("QUORELLE_PRINT_THEN_EXIT"))
        QSKIP("run by exitFinishesAHandOverUnderWay");
    const int count = qEnvironmentVariableIntValue("QUORELLE_PRINT_THEN_EXIT");
    auto w = std::make_unique<TestWindow>(std::make_unique<DefaultPrinter>());
    QVERIFY(w->open());
    fillList(*w, count);
    {
        const QObject guard;
        QTimer::singleShot(0, &guard, [&w, count] {
            if (count > 0)
                QTest::mouseClick(w->ui().cmdprint, Qt::LeftButton);
            w->ui().exit->trigger();
            std::puts("window closed");
            std::fflush(stdout);
        });
        // Should closing the window not end the event loop, the test fails instead of hanging.
        QTimer::singleShot(30000, &guard, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }
    QVERIFY(!(*w)->isVisible());
    // As the program's main does, with the bound the row gives.
    DefaultPrinter::finishHandOvers(
        std::chrono::milliseconds(qEnvironmentVariableIntValue("QUORELLE_PRINT_THEN_EXIT_BOUND")));
    QVERIFY(w->messages->shown.isEmpty()); // no box once the window is gone
    w.reset();
}

Q_DECLARE_METATYPE(quorelle::test::ShownMessage)

void PrintingCupsTest::aDocumentWithoutAnAnswerIsNotPrinted_data()
{
    QTest::addColumn<QStringList>("actions"); // the relay's, on the document's request
    QTest::addColumn<QByteArray>("done");     // what the relay says once it has done them
    QTest::addColumn<ShownMessage>("told");

    QTest::newRow("the connection breaks a third of the way into the document")
        << QStringList{u"cut=1/3"_s} << QByteArray("cut 0x0006 after") << cutOff;
    QTest::newRow("the connection breaks two thirds of the way into the document")
        << QStringList{u"cut=2/3"_s} << QByteArray("cut 0x0006 after") << cutOff;
    QTest::newRow("the connection breaks 4 KB into the document, the rest on its way")
        << QStringList{u"cut=4096"_s} << QByteArray("cut 0x0006 after 4096 bytes") << cutOff;
    QTest::newRow("the answer is random bytes")
        << QStringList{u"answer=garbage"_s} << QByteArray("answered 0x0006") << cutOff;
    QTest::newRow("the answer's status line is malformed")
        << QStringList{u"answer=status-line"_s} << QByteArray("answered 0x0006") << cutOff;
    QTest::newRow("the answer's Content-Length is shorter than the answer")
        << QStringList{u"answer=short-length"_s} << QByteArray("answered 0x0006") << cutOff;
    QTest::newRow("the answer refuses the document, in the print system's words")
        << QStringList{u"answer=refusal"_s} << QByteArray("answered 0x0006") << refusedByRelay;
    QTest::newRow("the answer is an HTTP error, told in its words")
        << QStringList{u"answer=http-error"_s} << QByteArray("answered 0x0006") << refusedTooLarge;
}

// The document's request goes wrong at the relay: the job counts as printed only where the print
// system's answer to the document was read and says so; otherwise the user is told it was not
// printed, and the job is taken back so nothing is left in the queue.
void PrintingCupsTest::aDocumentWithoutAnAnswerIsNotPrinted()
{
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, done);
    QFETCH(ShownMessage, told);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing does not tell whether the print system took a job");
#endif
    if (qEnvironmentVariableIsEmpty("QUORELLE_CUPSD_SOCKET"))
        QSKIP("the scheduler's local socket is not known: run through tests/with_cups.sh");
    QueueHeld held(queue());
    QVERIFY(held.isHeld());
    Relay relay(sendDocument, actions);
    QVERIFY(relay.isListening());
    const int before = int(printedFiles().size());
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, 200);
    const QStringList listed = lines(w.ui().lstlottolist);

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, QList<ShownMessage>{forPrinter(told, queue())}, 20000);
    QTRY_VERIFY2(relay.said().contains(done), relay.said().constData());
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    QTRY_VERIFY2(relay.said().contains("request 0x0008"), relay.said().constData()); // Cancel-Job
    QCOMPARE(queuedJobs(queue()), QList<int>());
    QCOMPARE(lines(w.ui().lstlottolist), listed);
    QVERIFY(held.release());
    QVERIFY(noJobsQueued());
    QCOMPARE(printedFiles().size(), before);
    QCOMPARE(w.messages->shown.size(), 1);
}

void PrintingCupsTest::anAnswerAfterTheBoundIsTold_data()
{
    QTest::addColumn<QString>("chosen");      // the request whose answer the relay delays
    QTest::addColumn<QStringList>("actions"); // and what else it does with it
    QTest::addColumn<QList<ShownMessage>>("told");
    QTest::addColumn<bool>("jobStays"); // left to print, not taken back

    QTest::newRow("a document answered as printed after the bound is told printed")
        << sendDocument << QStringList{u"delay=4"_s} << QList<ShownMessage>{unconfirmed, printedLate} << true;
    QTest::newRow("a document refused after the bound is told refused, and taken back")
        << sendDocument << QStringList{u"delay=4"_s, u"answer=refusal"_s}
        << QList<ShownMessage>{unconfirmed, refusedByRelay} << false;
    QTest::newRow("a document never answered is told so once the worker's own bound has passed")
        << sendDocument << QStringList{u"delay=60"_s} << QList<ShownMessage>{unconfirmed, neverAnswered}
        << true;
    QTest::newRow("a job created after the bound is taken back, its document never sent")
        << createJob << QStringList{u"delay=4"_s} << QList<ShownMessage>{noAnswer} << false;
}

// The print system answers only after the printer's bound (2 seconds here): where it had the
// whole document by then, the user is told it is not confirmed, and later what the answer says,
// or that none came within the worker's own bound (6 seconds here); the job is left to print
// unless the answer refused it. A job whose creation is answered late is taken back.
void PrintingCupsTest::anAnswerAfterTheBoundIsTold()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, actions);
    QFETCH(QList<ShownMessage>, told);
    QFETCH(bool, jobStays);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#else
    if (qEnvironmentVariableIsEmpty("QUORELLE_CUPSD_SOCKET"))
        QSKIP("the scheduler's local socket is not known: run through tests/with_cups.sh");
    for (ShownMessage& message : told)
        message = forPrinter(message, queue());
    QueueHeld held(queue());
    QVERIFY(held.isHeld());
    Relay relay(chosen, actions);
    QVERIFY(relay.isListening());
    const int before = int(printedFiles().size());
    constexpr std::chrono::seconds lateAnswerTime{6};
    TestWindow w(std::make_unique<DefaultPrinter>(std::chrono::seconds(2), lateAnswerTime));
    QVERIFY(w.open());
    fillList(w, 4);

    QElapsedTimer sincePrint;
    sincePrint.start();
    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, told, 20000);
    const qint64 toldAfter = sincePrint.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    if (told.last() == neverAnswered) {
        // Not before the worker's bound, and soon after it.
        const qint64 bound = std::chrono::milliseconds(lateAnswerTime).count();
        QVERIFY2(toldAfter >= bound && toldAfter < bound + 4000, qPrintable(QString::number(toldAfter)));
    }
    // Taken back by a Cancel-Job, or left in the queue.
    if (jobStays)
        QVERIFY2(!relay.said().contains("request 0x0008"), relay.said().constData());
    else
        QTRY_VERIFY2(relay.said().contains("request 0x0008"), relay.said().constData());
    QCOMPARE(queuedJobs(queue()).size(), jobStays ? 1 : 0);
    QVERIFY(held.release());
    if (jobStays) {
        QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
        QCOMPARE(readPrinted(printedFiles().last()).lines, normalisedLines(w.ui().lstlottolist));
    } else {
        QVERIFY(noJobsQueued());
        QCOMPARE(printedFiles().size(), before);
    }
    QCOMPARE(w.messages->shown, told);
#endif
}

// A worker waiting for the late answer to a document it handed over whole stops soon once its
// printer is gone, well within its own bound of 2 minutes, and leaves the job to print.
void PrintingCupsTest::aLateAnswerIsNotAwaitedOnceThePrinterIsGone()
{
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing waits for the print system on the window's thread");
#endif
    if (qEnvironmentVariableIsEmpty("QUORELLE_CUPSD_SOCKET"))
        QSKIP("the scheduler's local socket is not known: run through tests/with_cups.sh");
    QueueHeld held(queue());
    QVERIFY(held.isHeld());
    Relay relay(sendDocument, {u"delay=60"_s});
    QVERIFY(relay.isListening());
    const int before = int(printedFiles().size());
    auto w = std::make_unique<TestWindow>(std::make_unique<DefaultPrinter>(std::chrono::seconds(2)));
    QVERIFY(w->open());
    fillList(*w, 4);
    const QStringList listed = normalisedLines(w->ui().lstlottolist);

    QTest::mouseClick(w->ui().cmdprint, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->messages->shown, QList<ShownMessage>{unconfirmed}, 20000);
    QCOMPARE(DefaultPrinter::handOversUnderWay(), 1);
    QElapsedTimer sinceGone;
    sinceGone.start();
    w.reset();

    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    QVERIFY2(sinceGone.elapsed() < 5000, qPrintable(QString::number(sinceGone.elapsed())));
    QVERIFY2(!relay.said().contains("request 0x0008"), relay.said().constData()); // no Cancel-Job
    QCOMPARE(queuedJobs(queue()).size(), 1);
    QVERIFY(held.release());
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
    QCOMPARE(readPrinted(printedFiles().last()).lines, listed);
}

void PrintingCupsTest::theDocumentIsOnThePaperTheJobCarries_data()
{
    QTest::addColumn<QString>("program"); // sets the paper, with its arguments after the queue's name
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("undo");
    QTest::addColumn<QSizeF>("page"); // in points

    QTest::newRow("the user's own paper, as lpoptions sets it")
        << u"lpoptions"_s << QStringList{u"-o"_s, u"media=Letter"_s} << QStringList() << QSizeF(612, 792);
    QTest::newRow("the destination's own paper, as lpadmin sets it")
        << u"lpadmin"_s << QStringList{u"-o"_s, u"media-default=na_legal_8.5x14in"_s}
        << QStringList{u"-R"_s, u"media-default"_s} << QSizeF(612, 1008);
    QTest::newRow("without either, the printer's default paper")
        << QString() << QStringList() << QStringList() << QSizeF(595, 842);
}

// The user's options and the destination's say which paper the job carries: the document is laid
// out on that paper, as the print system receives it.
void PrintingCupsTest::theDocumentIsOnThePaperTheJobCarries()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, undo);
    QFETCH(QSizeF, page);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing lays the page out itself");
#endif
    // The user's options live in the home folder: a folder of the test's own, so nothing is left
    // in the real one.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray realHome = qgetenv("HOME");
    const bool hadOptions = QDir(QString::fromLocal8Bit(realHome) + u"/.cups"_s).exists();
    qputenv("HOME", home.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", realHome);
        if (!program.isEmpty() && !undo.isEmpty())
            run(program, QStringList{u"-p"_s, queue()} + undo);
    });
    if (!program.isEmpty())
        QVERIFY(run(program, QStringList{u"-p"_s, queue()} + arguments));
    QueueHeld held(queue());
    QVERIFY(held.isHeld());
    const int before = int(printedFiles().size());
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, 60);

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
    QVERIFY(w.messages->shown.isEmpty());
    const QList<int> jobs = queuedJobs(queue());
    QCOMPARE(jobs.size(), 1);
    const QSizeF received = pageSize(spooledDocument(jobs.first()));
    QVERIFY2(qAbs(received.width() - page.width()) < 1 && qAbs(received.height() - page.height()) < 1,
             qPrintable(u"%1 x %2 pts"_s.arg(received.width()).arg(received.height())));
    QVERIFY(held.release());
    QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
    QCOMPARE(readPrinted(printedFiles().last()).lines, normalisedLines(w.ui().lstlottolist));
    QCOMPARE(QDir(QString::fromLocal8Bit(realHome) + u"/.cups"_s).exists(), hadOptions);
}

void PrintingCupsTest::aPrinterOfItsOwnPaper_data()
{
    QTest::addColumn<QByteArray>("dimensions"); // of the printer's only paper, in points
    QTest::addColumn<QByteArray>("area");       // printable on it: left, bottom, right, top
    QTest::addColumn<QStringList>("options");   // the destination's own, as lpadmin sets them
    QTest::addColumn<bool>("printed");

    QTest::newRow("an upright address label prints every number of every line, in order")
        << QByteArray("81 252") << QByteArray("0 0 81 252") << QStringList() << true;
    // libcups itself answers another size of the custom range for that name.
    QTest::newRow("so does a label that the destination names by its custom size")
        << QByteArray("81 252") << QByteArray("0 0 81 252")
        << QStringList{u"-o"_s, u"media-default=custom_28.58x88.9mm_28.58x88.9mm"_s} << true;
    QTest::newRow("paper without a printable area is refused before a job is made")
        << QByteArray("595 842") << QByteArray("0 0 0 0") << QStringList() << false;
}

// A printer whose description gives it a paper of its own, the default: on paper too narrow for
// a whole line each line is broken after its dashes and every number reaches the paper; paper
// without room for a line is refused with a box, and the print system never sees a job.
void PrintingCupsTest::aPrinterOfItsOwnPaper()
{
    QFETCH(QByteArray, dimensions);
    QFETCH(QByteArray, area);
    QFETCH(QStringList, options);
    QFETCH(bool, printed);
    if (expectNoPrinter_)
        QSKIP("needs the PDF printer");
#if !QUORELLE_WITH_CUPS
    QSKIP("built without libcups: Qt's own printing lays the page out itself");
#endif
    QFile pdfPrinter(u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s);
    if (!pdfPrinter.open(QIODevice::ReadOnly))
        QSKIP("the PDF printer's description is not where Debian puts it");
    // The PDF printer's description, with a paper of its own as the default.
    QByteArray description;
    for (const QByteArray& line : pdfPrinter.readAll().split('\n')) {
        static const QList<QPair<QByteArray, QByteArray>> defaults{
            {"*DefaultPageSize:", "*PageSize Own/Own: \"<</PageSize[%1]/ImagingBBox null>>setpagedevice\""},
            {"*DefaultPageRegion:",
             "*PageRegion Own/Own: \"<</PageSize[%1]/ImagingBBox null>>setpagedevice\""},
            {"*DefaultImageableArea:", "*ImageableArea Own/Own: \"%2\""},
            {"*DefaultPaperDimension:", "*PaperDimension Own/Own: \"%1\""}};
        const auto found = std::find_if(defaults.begin(), defaults.end(),
                                        [&line](const auto& entry) { return line.startsWith(entry.first); });
        if (found == defaults.end()) {
            description += line + '\n';
            continue;
        }
        description += found->first + " Own\n";
        description += QByteArray(found->second).replace("%1", dimensions).replace("%2", area) + '\n';
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile ppd(folder.filePath(u"own-paper.ppd"_s));
    QVERIFY(ppd.open(QIODevice::WriteOnly) && ppd.write(description) == description.size());
    ppd.close();
    const QString printer = queue() + u"-paper"_s;
    QVERIFY(run(u"lpadmin"_s, {u"-p"_s, printer, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + queue(), u"-P"_s,
                               ppd.fileName(), u"-o"_s, u"pdftops-renderer-default=pdftocairo"_s}));
    const auto remove = qScopeGuard([&printer] {
        run(u"lpadmin"_s, {u"-x"_s, printer});
        run(u"lpadmin"_s, {u"-d"_s, queue()});
    });
    if (!options.isEmpty())
        QVERIFY(run(u"lpadmin"_s, QStringList{u"-p"_s, printer} + options));
    QVERIFY(run(u"lpadmin"_s, {u"-d"_s, printer}));
    const int before = int(printedFiles().size());
    TestWindow w(std::make_unique<DefaultPrinter>());
    QVERIFY(w.open());
    fillList(w, 30);

    QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);

    if (printed) {
        QTRY_COMPARE_WITH_TIMEOUT(printedFiles().size(), before + 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(noJobsQueued(), 30000);
        const PrintedDocument document = readPrinted(printedFiles().last());
        QVERIFY2(document.lines.size() > 30, qPrintable(document.lines.join(u'\n'))); // broken lines
        QCOMPARE(joinedPieces(document.lines), normalisedLines(w.ui().lstlottolist));
        QVERIFY(w.messages->shown.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w.messages->shown, QList<ShownMessage>{forPrinter(noRoom, printer)}, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(DefaultPrinter::handOversUnderWay(), 0, 20000);
        // No job at all, finished or not, ever reached the printer.
        QProcess lpstat;
        lpstat.start(u"lpstat"_s, {u"-W"_s, u"all"_s, u"-o"_s, printer});
        QVERIFY(lpstat.waitForFinished(5000));
        QCOMPARE(lpstat.readAllStandardOutput().trimmed(), QByteArray());
        QCOMPARE(printedFiles().size(), before);
    }
}

QTEST_MAIN(PrintingCupsTest)
#include "tst_printing_cups.moc"
