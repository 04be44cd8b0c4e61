/*
 * Drives the program's window through its buttons and menu and checks what reaches the printer and
 * what the user is told. Each test opens its own TestWindow, whose printer records attempts and
 * documents and whose messages record the boxes shown, so no state passes from one test to the
 * next. The printer's outcome is set before the answer is due; with holdAnswers on, a print stays
 * pending until answerHeld gives that outcome. This lets the tests act in the middle of a
 * hand-over.
 */
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

// Makes the outcome known to Qt's meta-type system, through which the data tables store and fetch
// their columns.
Q_DECLARE_METATYPE(LinePrinter::Outcome)

namespace {

// Prints by either route a user has, the menu action or the button, so that one test body can hold
// both to the same result.
void print(const TestWindow& w, bool fromMenu)
{
    if (fromMenu)
        w.ui().print->trigger();
    else
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
}

// Adds count lines to the list, one for each click on cmdstart. The click on optrnd comes first,
// as it sets the mode those clicks work in.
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
    // Fixes the default locale before a window is made, so texts formatted with it do not depend
    // on the machine's settings.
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
    void boxesOfTheHandOverCloseWithItsFinalAnswer_data();
    void boxesOfTheHandOverCloseWithItsFinalAnswer();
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
    // The list is filled and then emptied, so the refusal has to follow from what the list holds
    // now, not from whether a selection was ever made.
    if (afterReset) {
        makeSelections(w, 2);
        QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
    }

    print(w, fromMenu);

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{MessageIcon::Error, u"No Print Work"_s,
                                                      u"Their is no selections to print."_s}}));
    // The refusal comes before the printer is tried at all.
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
    // Taken before printing, as the list, the cost and the numbers must be the same afterwards.
    const QStringList listed = lines(w.ui().lstlottolist);
    const QString cost = w.ui().lblrands->text();
    const QString numbers = w.ui().numberBoxes[L1]->text();

    print(w, fromMenu);
    print(w, fromMenu);

    QVERIFY(w.messages->shown.isEmpty());
    // Two prints give two whole documents: the first neither empties the list nor leaves anything
    // behind that blocks or shortens the second.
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
    // Waits for the announcement of the last selection first. Without this it could still be on
    // its way and replace the one for the print that is checked below.
    QTRY_COMPARE(notice->accessibleName(),
                 lines(w.ui().lstlottolist).last() + u". "_s + w.ui().lblrands->text());
    w.ui().cmdprint->setFocus(Qt::TabFocusReason);

    // Space presses the focused button, so this also covers printing from the keyboard.
    QTest::keyClick(w.ui().cmdprint, Qt::Key_Space);

    QTRY_COMPARE(notice->accessibleName(), u"The list was printed."_s);
    QVERIFY(w.messages->shown.isEmpty());
}

// One row for each way a print can fail, with the box it must bring up. The refused job is the row
// whose message names the printer and passes on a reason.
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

    // Unlike with an empty list, the printer was tried, and once only: a failure is reported, not
    // retried. The selection stays in the list, so the user can print again.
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
    // Has to be set up before the click on cmdstart, because the whole run takes place within that
    // click: the ten lines are counted right after it.
    betweenSelections(w, 4, [&] {
        atPrint = lines(w.ui().lstlottolist);
        QTest::mouseClick(w.ui().cmdprint, Qt::LeftButton);
    });

    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);

    QCOMPARE(atPrint.size(), 4);
    // The document holds the four lines present at the moment of printing, while the run goes on
    // to its ten and leaves those four as they were.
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
    // Keeps the first print pending, so that the second one meets it.
    w.printer->holdAnswers = true;

    print(w, false);
    // Adds a third line while the first print is pending. The document must still hold the two
    // lines listed when that print began.
    makeSelections(w, 1);
    print(w, true);
    QCOMPARE(w.messages->shown, QList<ShownMessage>{busy});
    QCOMPARE(w.printer->attempts, 1);

    w.printer->answerHeld();
    QCOMPARE(w.printer->documents, QList<QStringList>{listed});
    w.printer->holdAnswers = false;
    // Once the answer has come, the window takes prints again, now with all three lines, and the
    // busy message is not shown a second time.
    print(w, true);
    QCOMPARE(w.printer->documents, (QList<QStringList>{listed, lines(w.ui().lstlottolist)}));
    QCOMPARE(w.messages->shown, QList<ShownMessage>{busy});
}

void PrintingTest::boxesOfTheHandOverCloseWithItsFinalAnswer_data()
{
    using Outcome = LinePrinter::Outcome;
    QTest::addColumn<QList<Outcome>>("answers");     // each given while the box on top is open
    QTest::addColumn<QList<QStringList>>("visible"); // the boxes shown as each answer came
    QTest::addColumn<QStringList>("closed");         // the boxes the program closed
    QTest::addColumn<QString>("spoken");

    const QString busy = u"Print Busy"_s;
    const QString unconfirmed = u"Print Not Confirmed"_s;
    // With a single answer and no box to follow it, there is one look at the screen, and success
    // is spoken instead of shown.
    QTest::newRow("printed while busy") << QList{Outcome::Printed} << QList<QStringList>{{busy}}
                                        << QStringList{busy} << u"The list was printed."_s;
    QTest::newRow("no answer while busy")
        << QList{Outcome::NoAnswer} << QList<QStringList>{{busy}, {u"Print Error"_s}} << QStringList{busy}
        << QString();
    // Two answers give three looks: the busy box alone, the unconfirmed box on top of it, then the
    // result alone after the program has closed both. The result has a box here, so nothing is
    // expected to be spoken.
    QTest::newRow("not confirmed over the busy box, then printed")
        << QList{Outcome::Unconfirmed, Outcome::Printed}
        << QList<QStringList>{{busy}, {unconfirmed, busy}, {u"Printed"_s}} << QStringList{busy, unconfirmed}
        << QString();
    QTest::newRow("not confirmed over the busy box, then never answered")
        << QList{Outcome::Unconfirmed, Outcome::NeverAnswered}
        << QList<QStringList>{{busy}, {unconfirmed, busy}, {u"Print Error"_s}}
        << QStringList{busy, unconfirmed} << QString();
}

void PrintingTest::boxesOfTheHandOverCloseWithItsFinalAnswer()
{
    using Outcome = LinePrinter::Outcome;
    QFETCH(QList<Outcome>, answers);
    QFETCH(QList<QStringList>, visible);
    QFETCH(QStringList, closed);
    QFETCH(QString, spoken);
    TestWindow w;
    // Real boxes are needed because the test finds them through QApplication and presses their
    // buttons.
    w.messages->realBoxes = true;
    QVERIFY(w.open());
    makeSelections(w, 1);
    w.printer->holdAnswers = true;
    // This print is left waiting for its answer; the second one, further down, is what opens the
    // busy box.
    print(w, false);

    // The boxes on the screen, the one on top first.
    const auto shownBoxes = [] {
        // The active modal box is the one on top, so it is listed first and then skipped in the
        // walk over the other windows.
        QStringList titles;
        if (auto* top = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            titles << top->windowTitle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible() &&
                widget != QApplication::activeModalWidget())
                titles << widget->windowTitle();
        }
        return titles;
    };
    // While each box is open: what is shown, then the next answer, or OK once all are given.
    QList<QStringList> seen;
    bool answeredOnce = false;
    // Once all are given, the user closes every box still open, one a time.
    QTimer userClosesBoxes;
    // The timer repeats, and each tick clicks OK on the top box only, so stacked boxes go from the
    // top down.
    QObject::connect(&userClosesBoxes, &QTimer::timeout, &userClosesBoxes, [] {
        if (auto* top = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            top->button(QMessageBox::Ok)->click();
    });
    // Runs once for each expected entry of visible. The next look is queued before the answer is
    // given, since a box opened by that answer may hold the event loop until it closes, and the
    // look has to happen while it is open. For Unconfirmed then Printed, both answers queue a
    // look, the second because answeredOnce is set by then.
    std::function<void()> whileOpen = [&] {
        seen << shownBoxes();
        if (answers.isEmpty()) {
            userClosesBoxes.start(5);
            return;
        }
        const Outcome outcome = answers.takeFirst();
        // Only a print the user was not told might fail shows no box when it succeeds.
        if (outcome != Outcome::Printed || answeredOnce)
            QTimer::singleShot(0, w.window.get(), whileOpen);
        answeredOnce = true;
        w.printer->outcome = outcome;
        w.printer->answerHeld();
        // Needed also where no further look is queued, as after a lone Printed: a box left open
        // would otherwise keep print from returning.
        if (answers.isEmpty())
            userClosesBoxes.start(5);
    };
    // Queued before the print, as the call below does not return while its box is open; the look
    // runs in that box's event loop.
    QTimer::singleShot(0, w.window.get(), whileOpen);
    print(w, false);
    // Stopped here so that it cannot close a box during the checks that follow.
    userClosesBoxes.stop();

    QCOMPARE(seen, visible);
    QVERIFY(answers.isEmpty());
    // No box may be left on the screen, whether the program or the user closed it.
    QCOMPARE(shownBoxes(), QStringList());
    QStringList closedTitles;
    for (const ShownMessage& box : w.messages->closed)
        closedTitles << box.title;
    QCOMPARE(closedTitles, closed);
    const auto* notice = w->findChild<QWidget*>(u"announcement"_s);
    if (!spoken.isEmpty())
        QTRY_COMPARE(notice->accessibleName(), spoken);
    // The window works on: a new print is taken.
    w.printer->holdAnswers = false;
    w.printer->outcome = Outcome::Printed;
    print(w, false);
    // The held print was the first attempt and this one is the second; the print met by the busy
    // box never reached the printer.
    QCOMPARE(w.printer->attempts, 2);
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
