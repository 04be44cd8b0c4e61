// Printing through the real window onto a real print system: run by with_cups.sh, which makes a
// PDF printer the default and names its output folder; or with QUORELLE_EXPECT_NO_PRINTER set,
// where no print system can be reached.
#include "gui/DefaultPrinter.h"
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

const ShownMessage nothingToPrint{MessageBoxes::Icon::Error, u"No Print Work"_s,
                                  u"Their is no selections to print."_s};

QString printedFolder()
{
    return qEnvironmentVariable("QUORELLE_PRINT_OUT");
}

QStringList printedFiles()
{
    return QDir(printedFolder()).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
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
    QVERIFY(noJobsQueued());
    QTest::qWait(500); // room for a job that should not exist
    QVERIFY(noJobsQueued());
    QCOMPARE(printedFiles().size(), before);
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

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageBoxes::Icon::Error, u"No Printer"_s,
                                                      u"There is no default printer."_s}}));
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore); // nothing written instead
}

QTEST_MAIN(PrintingCupsTest)
#include "tst_printing_cups.moc"
