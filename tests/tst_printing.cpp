#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

Q_DECLARE_METATYPE(LinePrinter::Outcome)

namespace {

void print(const TestWindow& w, bool fromMenu)
{
    if (fromMenu)
        w.ui().print->trigger();
    else
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
}

void makeSelections(const TestWindow& w, int count)
{
    QTest::mouseClick(w.ui().optrnd, Qt::LeftButton);
    for (int i = 0; i < count; ++i)
        QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void emptyListIsRefused_data();
    void emptyListIsRefused();
    void listPrintsAsOneDocument_data();
    void listPrintsAsOneDocument();
    void printedListIsSpoken();
    void printerProblemsAreReported_data();
    void printerProblemsAreReported();
    void printingDuringARunTakesTheListAsItStands();
    void secondPrintWhileOneIsHandedOverIsRefused();
};

void PrintingTest::emptyListIsRefused_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("afterReset");
    QTest::newRow("button, at start") << false << false;
    QTest::newRow("File > Print, at start") << true << false;
    QTest::newRow("button, after a reset") << false << true;
    QTest::newRow("File > Print, after a reset") << true << true;
}

void PrintingTest::emptyListIsRefused()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, afterReset);
    TestWindow w;
    QVERIFY(w.open());
    if (afterReset) {
        makeSelections(w, 2);
        QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
    }

    print(w, fromMenu);

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageIcon::Error, u"No Print Work"_s,
                                                      u"Their is no selections to print."_s}}));
    QCOMPARE(w.printer->attempts, 0);
}

void PrintingTest::listPrintsAsOneDocument_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("File > Print") << true;
}

void PrintingTest::listPrintsAsOneDocument()
{
    QFETCH(bool, fromMenu);
    TestWindow w;
    QVERIFY(w.open());
    makeSelections(w, 3);
    const QStringList listed = lines(w.ui().lstlottolist);
    const QString cost = w.ui().lblrands->text();
    const QString numbers = w.ui().numberBoxes[L1]->text();

    print(w, fromMenu);
    print(w, fromMenu);

    QVERIFY(w.messages->shown.isEmpty());
    QCOMPARE(w.printer->documents, (QList<QStringList>{listed, listed}));
    QCOMPARE(lines(w.ui().lstlottolist), listed);
    QCOMPARE(w.state().SelectionCount, 3);
    QCOMPARE(w.ui().lblrands->text(), cost);
    QCOMPARE(w.ui().numberBoxes[L1]->text(), numbers);
}

void PrintingTest::printedListIsSpoken()
{
    TestWindow w;
    QVERIFY(w.open());
    makeSelections(w, 2);
    const auto* notice = w->findChild<QWidget*>(u"announcement"_s);
    QVERIFY(notice);
    QTRY_COMPARE(notice->accessibleName(),
                 lines(w.ui().lstlottolist).last() + u". "_s + w.ui().lblrands->text());
    w.ui().cmdprint->setFocus(Qt::TabFocusReason);

    QTest::keyClick(w.ui().cmdprint, Qt::Key_Space);

    QTRY_COMPARE(notice->accessibleName(), u"The list was printed."_s);
    QVERIFY(w.messages->shown.isEmpty());
}

void PrintingTest::printerProblemsAreReported_data()
{
    QTest::addColumn<LinePrinter::Outcome>("outcome");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    QTest::newRow("no default printer")
        << LinePrinter::Outcome::NoPrinter << u"No Printer"_s << u"There is no default printer."_s;
    QTest::newRow("the printer fails")
        << LinePrinter::Outcome::Failed << u"Print Error"_s << u"The selections could not be printed."_s;
    QTest::newRow("the print system refuses the job")
        << LinePrinter::Outcome::Refused << u"Print Error"_s
        << u"The list was not printed: the print system refused the job for the printer \"recorder\": "
           u"Scripted refusal."_s;
    QTest::newRow("the print system does not answer")
        << LinePrinter::Outcome::NoAnswer << u"Print Error"_s
        << u"The list was not printed: the print system did not answer in time. Check that it is running, "
           u"then print again."_s;
}

void PrintingTest::printerProblemsAreReported()
{
    QFETCH(LinePrinter::Outcome, outcome);
    QFETCH(QString, title);
    QFETCH(QString, message);
    TestWindow w;
    QVERIFY(w.open());
    makeSelections(w, 1);
    w.printer->outcome = outcome;

    print(w, false);

    QCOMPARE(w.printer->attempts, 1);
    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageIcon::Error, title, message}}));
    QCOMPARE(w.ui().lstlottolist->count(), 1);
}

void PrintingTest::printingDuringARunTakesTheListAsItStands()
{
    TestWindow w;
    QVERIFY(w.open());
    QTest::mouseClick(w.ui().Optmultirnd, Qt::LeftButton);
    w.state().RequestedAmount = 10;
    QStringList atPrint;
    betweenSelections(w, 4, [&] {
        atPrint = lines(w.ui().lstlottolist);
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    });

    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);

    QCOMPARE(atPrint.size(), 4);
    QCOMPARE(w.printer->documents, QList<QStringList>{atPrint});
    QCOMPARE(w.ui().lstlottolist->count(), 10);
    QCOMPARE(lines(w.ui().lstlottolist).mid(0, 4), atPrint);
}

void PrintingTest::secondPrintWhileOneIsHandedOverIsRefused()
{
    const ShownMessage busy{MessageIcon::Error, u"Print Busy"_s,
                            u"The list is still being sent to the printer, so it was not sent again. Print "
                            u"again once that has finished."_s};
    TestWindow w;
    QVERIFY(w.open());
    makeSelections(w, 2);
    const QStringList listed = lines(w.ui().lstlottolist);
    w.printer->holdAnswers = true;

    print(w, false);
    makeSelections(w, 1);
    print(w, true);
    QCOMPARE(w.messages->shown, QList<ShownMessage>{busy});
    QCOMPARE(w.printer->attempts, 1);

    w.printer->answerHeld();
    QCOMPARE(w.printer->documents, QList<QStringList>{listed});
    w.printer->holdAnswers = false;
    print(w, true);
    QCOMPARE(w.printer->documents, (QList<QStringList>{listed, lines(w.ui().lstlottolist)}));
    QCOMPARE(w.messages->shown, QList<ShownMessage>{busy});
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
