/*
 * Drives the main window from outside with clicks, keys and focus changes, and reads the result
 * from its widgets and from the picker's state. Each test makes its own TestWindow, which gives it
 * the window, the ui, the state and the scripted clock and random numbers. Around each test, init
 * turns Qt warnings into failures, and cleanup puts the locale back and checks that no window was
 * left visible. Since focus, selection and activation arrive through the event loop, tests wait
 * for an expected change with the QTRY macros, and let posted events run before they claim that
 * nothing changed.
 */
#include "gui/look/Twips.h"
#include "gui/mainwindow/QtMessageBox.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "support/PostedMarker.h"
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <map>

using namespace Qt::StringLiterals;
using namespace quorelle;
using quorelle::test::lines;
using quorelle::test::postedEventsHandled;
using quorelle::test::TestWindow;
using quorelle::test::valueFor;

namespace {

// True once the window system has delivered what earlier requests made it send: a window shown
// and activated now becomes active only after those events.
bool windowSystemCaughtUp()
{
    // Activation comes by the same way as the events of earlier windows, so the marker's own
    // activation shows that those have arrived. The wait gives up after its time limit and returns
    // false. The result is read before the marker is closed, as closing it would make it inactive.
    QWidget marker;
    marker.show();
    marker.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&marker);
    marker.close();
    return active;
}

// Closes the modal box that is open when the timer fires, as a user clicking OK would.
void closeNextModalBox()
{
    // Must be called before the box is shown, because showing it blocks. The timer of zero delay
    // then fires in the box's own event loop. With no message box open at that time the cast gives
    // null and nothing happens.
    QTimer::singleShot(0, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
}

} // namespace

// Qt Test runs the private slots in the order in which they are declared. A slot whose name ends
// in _data fills a table, and the test of the same name runs once for each row of it. initTestCase
// runs once before all tests, init and cleanup around each run. A new test must be declared here
// as a private slot, or it is not run.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void freshWindow();
    void designedControls();
    void designedColoursAndFonts();
    void tabOrder();
    void keyboardMovesFocusAndSelection_data();
    void keyboardMovesFocusAndSelection();
    void menuBar();
    void everyCaptionShowsWhole();
    void focusIsVisible_data();
    void focusIsVisible();

    void resetClearsTheSelectionState_data();
    void resetClearsTheSelectionState();
    void resetReadsTheAmount_data();
    void resetReadsTheAmount();

    void activationReadsTheAmountStrictly_data();
    void activationReadsTheAmountStrictly();
    void returningFromACompanionRunsActivation();
    void clickingTheMainWindowFromACompanionRunsActivation();
    void messageBoxOrOtherWindowDoesNotRunActivation();

    void clickOrFocusSelectsTheText_data();
    void clickOrFocusSelectsTheText();
    void focusBackFromTheMenusLeavesTheSelection_data();
    void focusBackFromTheMenusLeavesTheSelection();
    void leavingTheMenusByKeyRestoresTheBox_data();
    void leavingTheMenusByKeyRestoresTheBox();
    void middleClickPastesTheOutsideSelection_data();
    void middleClickPastesTheOutsideSelection();
    void enterPressesStart_data();
    void enterPressesStart();
    void enterOnAnotherButtonPressesThatButton();
    void startLooksDefaultWhereEnterPressesIt_data();
    void startLooksDefaultWhereEnterPressesIt();
    void windowGoesWhereverTheFocusIs_data();
    void windowGoesWhereverTheFocusIs();
    void messageBoxesShowTheirTitlesWhole();

    void lockAndIncludeRowOperations();
    void generatedSelectionIsShownAndListed();
    void costFollowsTheLocale();

    void exitAndCloseBoxEndTheWindow_data();
    void exitAndCloseBoxEndTheWindow();
};

// The expected texts, such as "R0.00" with its point, hold for this locale, so it is set before
// the first window is made and does not depend on the machine.
void MainWindowTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// ignoreMessage takes precedence over failOnWarning, which is how the tests below let a single
// expected warning of the offscreen platform pass.
void MainWindowTest::init()
{
    // Opening, using and closing the window must not make the toolkit complain.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
}

// Runs after a failed test too, so a test that changes the default locale need not restore it,
// even when it stops half-way. The test's own window is gone by now, being a local variable; a
// window still visible here was left open, and the check names it.
void MainWindowTest::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QWidgetList leftOpen = QApplication::topLevelWidgets();
    for (const QWidget* widget : leftOpen)
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void MainWindowTest::freshWindow()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();

    QCOMPARE(w->windowTitle(), u"Quorelle"_s);
    QVERIFY(!w->windowIcon().isNull());
    for (QLineEdit* box : ui.numberBoxes) {
        QCOMPARE(box->text(), u"00"_s);
        QVERIFY(!box->isReadOnly());
    }
    for (QLineEdit* box : ui.includeBoxes) {
        QCOMPARE(box->text(), u"00"_s);
        QVERIFY(!box->isEnabled());
    }
    QVERIFY(ui.optpickmyownnum->isChecked());
    QVERIFY(!ui.optrnd->isChecked() && !ui.Optmultirnd->isChecked() && !ui.Optspotonrndlevone->isChecked());
    QVERIFY(!ui.chkinclude->isChecked());
    QVERIFY(!ui.chkinclude->isEnabled());
    QCOMPARE(ui.txtamount->text(), u"10"_s);
    QCOMPARE(w.state().RequestedAmount, 10);
    QCOMPARE(ui.txtrandtosets->text(), u"25"_s);
    QCOMPARE(ui.lblrandtosets->text(), u"10"_s);
    // A budget of 25 at R2.50 a selection buys 10; the label shows 10 and the state holds the same
    // amount as 100000.
    QCOMPARE(w.state().AffordableSelections, Currency{100000});
    QCOMPARE(ui.lblrands->text(), u"R0.00"_s);
    QCOMPARE(ui.lstlottolist->count(), 0);
    QCOMPARE(w.state().SelectionCount, 0);

    QVERIFY(quorelle::test::countLabelsPlaced(ui));

    // Focus and selection come only once the event loop has run, so both are waited for and not
    // compared at once.
    QTRY_VERIFY(ui.numberBoxes[L1]->hasFocus());
    QTRY_COMPARE(ui.numberBoxes[L1]->selectedText(), u"00"_s);
}

namespace {

// A twip is 1/1440 of an inch, so at 96 dots to the inch 15 twips make a pixel, and a box of 435
// by 480 twips is 29 by 32 pixels. With sizesToText set, only the top left corner of place is
// compared; the size must then be the control's own size hint.
struct DesignedControl
{
    QString name;
    QString text;
    QRect place; // in twips
    bool sizesToText;
    int maxLength; // of a text box; 0: no limit
};

// The expected values are written out here and not taken from the window, so they do not follow a
// change in its layout. A control that is moved, renamed or given other text has to be changed
// here too.
QList<DesignedControl> designedControlTable()
{
    QList<DesignedControl> table;
    auto row = [&table](const QString& name, const QString& text, QRect place, bool sizesToText,
                        int maxLength = 0) {
        table.append({name, text, place, sizesToText, maxLength});
    };
    row(u"Label1"_s, u"QUORELLE"_s, {360, 120, 5805, 555}, true);
    const int captionLefts[] = {225, 855, 1485, 2115, 2745, 3375};
    const int boxLefts[] = {135, 765, 1410, 2040, 2670, 3315};
    const int includeLefts[] = {1050, 1440, 1815, 2205, 2580, 2970};
    // One pass makes the three controls of one column: for i = 0 these are Label7 with "L1", Text1
    // and txtincll1, for i = 5 Label12 with "L6", Text6 and txtincll6. The left edges come from
    // tables because the steps are uneven: the boxes start at 135, 765 and 1410, which is 630 and
    // then 645 further.
    for (int i = 0; i < 6; ++i) {
        row(u"Label%1"_s.arg(7 + i), u"L%1"_s.arg(i + 1), {captionLefts[i], 810, 315, 300}, true);
        row(u"Text%1"_s.arg(i + 1), u"00"_s, {boxLefts[i], 1140, 435, 480}, false, 2);
        row(u"txtincll%1"_s.arg(i + 1), u"00"_s, {includeLefts[i], 5280, 315, 285}, false, 2);
    }
    const std::pair<QString, int> dashes[] = {{u"Label4"_s, 585},
                                              {u"Label2"_s, 1215},
                                              {u"Label3"_s, 1845},
                                              {u"Label5"_s, 2475},
                                              {u"Label6"_s, 3135}};
    for (const auto& [name, left] : dashes)
        row(name, u"-"_s, {left, 1050, 180, 555}, true);
    const std::pair<QString, int> commas[] = {{u"Label13"_s, 1380},
                                              {u"Label15"_s, 1770},
                                              {u"Label16"_s, 2160},
                                              {u"Label19"_s, 2520},
                                              {u"Label20"_s, 2910}};
    for (const auto& [name, left] : commas)
        row(name, u","_s, {left, 5310, 75, 240}, true);
    row(u"lblrands"_s, u"R0.00"_s, {4635, 1110, 1035, 435}, true);
    row(u"Image1"_s, QString(), {4620, 1830, 480, 480}, false);
    row(u"Label17"_s, u"For R"_s, {150, 2070, 480, 195}, true);
    row(u"txtrandtosets"_s, u"25"_s, {630, 2025, 765, 285}, false);
    row(u"Label18"_s, u"I can get"_s, {1440, 2070, 780, 195}, true);
    row(u"lblrandtosets"_s, u"10"_s, {2250, 2070, 225, 195}, true);
    row(u"optpickmyownnum"_s, u"I want to pick my own numbers."_s, {150, 2700, 2715, 345}, false);
    row(u"optrnd"_s, u"Randomly select one selection."_s, {150, 3240, 2655, 315}, false);
    // Wider than designed, up to the amount box, so that its caption shows whole.
    row(u"Optmultirnd"_s, u"Randomly select"_s, {150, 3735, 1500, 375}, false);
    row(u"txtamount"_s, u"10"_s, {1650, 3780, 705, 285}, false);
    row(u"Label14"_s, u"selection/s."_s, {2400, 3810, 885, 285}, false);
    row(u"Optspotonrndlevone"_s, u"Select 49 sets with L1 SPOT-ON"_s, {150, 4305, 2790, 315}, false);
    row(u"chkinclude"_s, u"Include"_s, {150, 5295, 855, 255}, false);
    row(u"lstlottolist"_s, QString(), {3330, 2430, 3015, 2400}, false);
    row(u"cmdstart"_s, u"Start"_s, {3540, 5190, 675, 495}, false);
    row(u"cmdreset"_s, u"Reset"_s, {4545, 5190, 675, 495}, false);
    row(u"cmdprint"_s, QString(), {5550, 5160, 585, 555}, false);
    return table;
}

QString describe(QRect r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Every control as the window opens: its text, its place and size, a text box's limit. The
// controls are read in one window, opened once: on Qt's windows platform under wine a window
// takes seconds to open.
void MainWindowTest::designedControls()
{
    TestWindow w;
    QVERIFY(w.open());
    for (const DesignedControl& designed : designedControlTable()) {
        const QString& name = designed.name;
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name + u": no control of that name"_s));

        // Stays empty for a control of another kind, such as the list, whose row in the table has
        // no text either. QAbstractButton covers the options, the check box and the push buttons
        // alike.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            shown = box->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        QVERIFY2(shown == designed.text,
                 qPrintable(u"%1 shows \"%2\", not \"%3\""_s.arg(name, shown, designed.text)));

        const QRect& place = designed.place;
        const QRect pixels = twipsRect(place.x(), place.y(), place.width(), place.height());
        // pos() is relative to the control's direct parent, so it is mapped to the central widget,
        // on which the designed places are measured, in case a container lies between.
        const QRect at(control->parentWidget()->mapTo(w->centralWidget(), control->pos()), control->size());
        QVERIFY2(at.topLeft() == pixels.topLeft(),
                 qPrintable(u"%1 is at %2, not %3"_s.arg(name, describe(at), describe(pixels))));
        const QSize size = designed.sizesToText ? control->sizeHint() : pixels.size();
        QVERIFY2(at.size() == size,
                 qPrintable(
                     u"%1 is %2, not %3x%4"_s.arg(name, describe(at)).arg(size.width()).arg(size.height())));

        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            // Qt's own default limit for a line edit is 32767, so that is what a designed 0, no
            // limit, is compared with.
            const int limit = designed.maxLength == 0 ? 32767 : designed.maxLength;
            QVERIFY2(
                box->maxLength() == limit,
                qPrintable(u"%1 takes %2 characters, not %3"_s.arg(name).arg(box->maxLength()).arg(limit)));
        }
    }
}

// Palettes, fonts and icons are in place as soon as the window is made, so this test reads them
// without opening it.
void MainWindowTest::designedColoursAndFonts()
{
    TestWindow w;
    const MainWindowUi& ui = w.ui();
    const QColor black(0, 0, 0);
    const QColor green(0, 255, 0);
    const QColor grey(192, 192, 192);

    for (QLineEdit* box : ui.numberBoxes) {
        QCOMPARE(box->palette().color(QPalette::Base), black);
        QCOMPARE(box->palette().color(QPalette::Text), green);
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->font().pointSizeF(), 13.5);
        QVERIFY(box->font().bold());
    }
    QCOMPARE(ui.lstlottolist->palette().color(QPalette::Base), black);
    QCOMPARE(ui.lstlottolist->palette().color(QPalette::Text), green);
    QVERIFY(!ui.lstlottolist->isSortingEnabled());
    for (QLabel* dash : ui.dashes) {
        QCOMPARE(dash->palette().color(QPalette::Window), grey);
        QVERIFY(dash->autoFillBackground());
    }
    QCOMPARE(ui.Label18->palette().color(QPalette::Window), grey);
    QCOMPARE(ui.lblrandtosets->palette().color(QPalette::Window), QColor(255, 255, 255));

    QCOMPARE(ui.Label1->font().pointSizeF(), 24.0);
    QVERIFY(ui.Label1->font().bold() && ui.Label1->font().underline());
    QCOMPARE(ui.lblrands->font().pointSizeF(), 18.0);
    QVERIFY(ui.lblrands->font().underline());
    QCOMPARE(ui.commas[0]->font().pointSizeF(), 9.75);
    QCOMPARE(ui.numberCaptions[0]->font().pointSizeF(), 12.0);

    QCOMPARE(ui.optrnd->toolTip(), u"Select all the numbers at random."_s);
    QVERIFY(ui.cmdstart->isDefault());
    QVERIFY(!ui.cmdprint->icon().isNull());
    QCOMPARE(ui.cmdprint->iconSize(), QSize(32, 32));
    QVERIFY(!ui.Image1->pixmap().isNull());
}

// Walks the focus chain itself and presses no key. The chain also holds controls that are disabled
// now, such as the include boxes, and the options that are not selected.
void MainWindowTest::tabOrder()
{
    TestWindow w;
    const QStringList expected{u"Text1"_s,        u"Text2"_s,           u"Text3"_s,
                               u"Text4"_s,        u"Text5"_s,           u"Text6"_s,
                               u"cmdstart"_s,     u"optrnd"_s,          u"Optspotonrndlevone"_s,
                               u"lstlottolist"_s, u"Optmultirnd"_s,     u"txtamount"_s,
                               u"cmdreset"_s,     u"optpickmyownnum"_s, u"txtrandtosets"_s,
                               u"cmdprint"_s,     u"chkinclude"_s,      u"txtincll1"_s,
                               u"txtincll2"_s,    u"txtincll3"_s,       u"txtincll4"_s,
                               u"txtincll5"_s,    u"txtincll6"_s};
    // Every control that can take the focus has its place, each option included; which of them
    // Tab visits is the keyboard test's.
    QStringList order;
    QWidget* widget = w.ui().numberBoxes[L1];
    // The chain is a ring, so the walk ends when it is back at the first number box. Widgets that
    // cannot take the focus, such as labels, are part of the ring too; their NoFocus policy leaves
    // them out of the order.
    do {
        if (widget->focusPolicy() != Qt::NoFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != w.ui().numberBoxes[L1]);
    QCOMPARE(order, expected);
}

// Each row starts at one control, sends keys and lists the control focused after each of them, so
// keys and focus have the same length. Two columns catch side effects: selection is empty when the
// walk ends outside a text box, and count tells whether the budget field saw a key release.
void MainWindowTest::keyboardMovesFocusAndSelection_data()
{
    QTest::addColumn<QString>("option");   // selected before the keys; empty: as the window opens
    QTest::addColumn<QString>("chosenBy"); // "click", "toggle action" or "code"
    QTest::addColumn<QString>("from");     // the control that has the focus first
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("focus"); // the focused control after each key
    QTest::addColumn<QString>("selected");  // the option selected at the end
    QTest::addColumn<QString>("selection"); // the selected text of the last text box focused
    QTest::addColumn<QString>("count");     // the count: a key release in the budget field runs it

    const QString own = u"optpickmyownnum"_s;
    const QString one = u"optrnd"_s;
    const QString many = u"Optmultirnd"_s;
    const QString spotOn = u"Optspotonrndlevone"_s;
    auto times = [](int n, const QString& key) {
        return QStringList(n, key);
    };
    const QStringList ownRound{u"Text2"_s,    u"Text3"_s,    u"Text4"_s,         u"Text5"_s,
                               u"Text6"_s,    u"cmdstart"_s, u"lstlottolist"_s,  u"txtamount"_s,
                               u"cmdreset"_s, own,           u"txtrandtosets"_s, u"cmdprint"_s,
                               u"Text1"_s};
    // The first twelve stops of ownRound in reverse, then Text1, where both walks end.
    QStringList ownBack{u"cmdprint"_s,     u"txtrandtosets"_s, own,        u"cmdreset"_s, u"txtamount"_s,
                        u"lstlottolist"_s, u"cmdstart"_s,      u"Text6"_s, u"Text5"_s,    u"Text4"_s,
                        u"Text3"_s,        u"Text2"_s,         u"Text1"_s};

    // The test puts 50 into the budget field beforehand. Tab moves the focus on its press, so its
    // release arrives in the control just reached. A walk that passes txtrandtosets therefore has
    // the budget read, and 50 at R2.50 gives 20. A walk that misses the field leaves the 10 from
    // the opening.
    QTest::newRow("Tab round the window visits the selected option only")
        << QString() << QString() << u"Text1"_s << times(13, u"Tab"_s) << ownRound << own << u"00"_s
        << u"20"_s;
    QTest::newRow("Backtab goes the same way back")
        << QString() << QString() << u"Text1"_s << times(13, u"Backtab"_s) << ownBack << own << u"00"_s
        << u"20"_s;
    // Choosing a random mode by a click enables the include row, so chkinclude and the six include
    // boxes join the round after cmdprint.
    QTest::newRow("one selection chosen by a click is the stop at its place, the include row follows")
        << one << u"click"_s << u"cmdstart"_s << times(14, u"Tab"_s)
        << QStringList{one,
                       u"lstlottolist"_s,
                       u"txtamount"_s,
                       u"cmdreset"_s,
                       u"txtrandtosets"_s,
                       u"cmdprint"_s,
                       u"chkinclude"_s,
                       u"txtincll1"_s,
                       u"txtincll2"_s,
                       u"txtincll3"_s,
                       u"txtincll4"_s,
                       u"txtincll5"_s,
                       u"txtincll6"_s,
                       u"Text1"_s}
        << one << u"00"_s << u"20"_s;
    // The options are one group with one Tab stop: the selected option. Choosing an option by
    // accessibility or from code must move that stop as a click does, so here Tab goes from Start
    // to SPOT-ON and then to the list.
    QTest::newRow("SPOT-ON chosen by the Toggle action is the stop")
        << spotOn << u"toggle action"_s << u"cmdstart"_s
        << QStringList{u"Tab"_s, u"Tab"_s, u"Backtab"_s, u"Backtab"_s}
        << QStringList{spotOn, u"lstlottolist"_s, spotOn, u"cmdstart"_s} << spotOn << QString() << u"10"_s;
    QTest::newRow("many selections chosen from code is the stop")
        << many << u"code"_s << u"lstlottolist"_s << times(2, u"Tab"_s) << QStringList{many, u"txtamount"_s}
        << many << u"10"_s << u"10"_s;
    QTest::newRow("Down selects the next option, which becomes the stop")
        << QString() << QString() << u"cmdreset"_s << QStringList{u"Tab"_s, u"Down"_s, u"Tab"_s, u"Backtab"_s}
        << QStringList{own, one, u"lstlottolist"_s, one} << one << QString() << u"10"_s;
    // The arrows go through the options as they stand in the window, from optpickmyownnum by
    // optrnd and Optmultirnd to Optspotonrndlevone, and not in the order of the focus chain, where
    // the SPOT-ON option comes before Optmultirnd.
    QTest::newRow("Up from the first option wraps to the last")
        << QString() << QString() << u"cmdreset"_s << QStringList{u"Tab"_s, u"Up"_s, u"Tab"_s}
        << QStringList{own, spotOn, u"lstlottolist"_s} << spotOn << QString() << u"10"_s;
    QTest::newRow("Down through the group and round to the first")
        << QString() << QString() << own << times(4, u"Down"_s) << QStringList{one, many, spotOn, own} << own
        << QString() << u"10"_s;
    QTest::newRow("Right and Left move as Down and Up")
        << QString() << QString() << own << QStringList{u"Right"_s, u"Right"_s, u"Left"_s}
        << QStringList{one, many, one} << one << QString() << u"10"_s;
    QTest::newRow("Tab into the budget field leaves it unselected")
        << QString() << QString() << own << QStringList{u"Tab"_s} << QStringList{u"txtrandtosets"_s} << own
        << QString() << u"20"_s;
    QTest::newRow("Backtab into the budget field leaves it unselected")
        << QString() << QString() << u"cmdprint"_s << QStringList{u"Backtab"_s}
        << QStringList{u"txtrandtosets"_s} << own << QString() << u"20"_s;
    QTest::newRow("Tab into the amount field selects it")
        << QString() << QString() << u"lstlottolist"_s << QStringList{u"Tab"_s} << QStringList{u"txtamount"_s}
        << own << u"10"_s << u"10"_s;
}

void MainWindowTest::keyboardMovesFocusAndSelection()
{
    QFETCH(QString, option);
    QFETCH(QString, chosenBy);
    QFETCH(QString, from);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, focus);
    QFETCH(QString, selected);
    QFETCH(QString, selection);
    QFETCH(QString, count);

    TestWindow w;
    QVERIFY(w.open());
    // A budget that no key release has read yet.
    w.ui().txtrandtosets->setText(u"50"_s);
    if (!option.isEmpty()) {
        auto* button = w->findChild<QRadioButton*>(option);
        // Three routes to the same selection: a click also moves the focus and sends mouse events,
        // setChecked does neither, and the toggle action is what assistive software such as a
        // screen reader can call.
        if (chosenBy == u"click"_s)
            QTest::mouseClick(button, Qt::LeftButton);
        else if (chosenBy == u"code"_s)
            button->setChecked(true);
        else
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
        QVERIFY(button->isChecked());
    }
    // The focus is set after the option was chosen, because a click moves it to the option.
    // Handling events then lets whatever the focus posted finish before the first key.
    w->findChild<QWidget*>(from)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    // Keys as the window system sends them: each press and each release to the control that has
    // the focus at that moment.
    const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named{
        {u"Tab"_s, {Qt::Key_Tab, Qt::NoModifier}},   {u"Backtab"_s, {Qt::Key_Backtab, Qt::ShiftModifier}},
        {u"Up"_s, {Qt::Key_Up, Qt::NoModifier}},     {u"Down"_s, {Qt::Key_Down, Qt::NoModifier}},
        {u"Left"_s, {Qt::Key_Left, Qt::NoModifier}}, {u"Right"_s, {Qt::Key_Right, Qt::NoModifier}}};
    QStringList visited;
    for (const QString& key : keys) {
        const auto& [code, modifiers] = named.at(key);
        // The key is sent to the window and not to a widget, so that Qt itself finds the target
        // for the press and again for the release. Sent to a widget, both would go to the control
        // that was focused before, and the budget field would miss its release.
        QTest::keyClick(w->windowHandle(), code, modifiers);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"(none)"_s);
    }
    QCOMPARE(visited, focus);

    // The options' own selection, and what the focus selected once the window has handled
    // everything the keys left for it.
    QCoreApplication::processEvents();
    QStringList checked;
    for (QRadioButton* button :
         {w.ui().optpickmyownnum, w.ui().optrnd, w.ui().Optmultirnd, w.ui().Optspotonrndlevone}) {
        if (button->isChecked())
            checked << button->objectName();
    }
    QCOMPARE(checked, QStringList{selected});
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QCOMPARE(box ? box->selectedText() : QString(), selection);
    QCOMPARE(w.ui().lblrandtosets->text(), count);
}

void MainWindowTest::menuBar()
{
    TestWindow w;
    // Joins name and caption, so that one comparison covers names, texts, order and separators:
    // the New entry gives "new=&New" and the separator below it "line1=-".
    auto captions = [](const QMenu* menu) {
        QStringList result;
        for (const QAction* action : menu->actions())
            result << action->objectName() + u'=' + (action->isSeparator() ? u"-"_s : action->text());
        return result;
    };
    const MainWindowUi& ui = w.ui();
    QCOMPARE(w->menuBar()->actions().size(), 2);
    QCOMPARE(ui.file->title(), u"&File"_s);
    QCOMPARE(captions(ui.file),
             (QStringList{u"new=&New"_s, u"line1=-"_s, u"print=&Print"_s, u"line=-"_s, u"exit=&Exit"_s}));
    QCOMPARE(ui.help->title(), u"&Help"_s);
    QCOMPARE(ui.help->actions().size(), 4);
    QCOMPARE(ui.help->actions()[0]->objectName(), u"hfile"_s);
    QCOMPARE(ui.help->actions()[0]->text(), u"Help &file"_s);
    // An entry that opens a submenu is known by its menu() pointer, so it is compared with the
    // ui's menu and not by name.
    QCOMPARE(ui.help->actions()[1]->menu(), ui.suggestions);
    QCOMPARE(ui.suggestions->title(), u"&Mail me with suggestions"_s);
    QCOMPARE(ui.suggestions->actions(), QList<QAction*>{ui.email});
    QCOMPARE(ui.help->actions()[2]->menu(), ui.site);
    QCOMPARE(ui.site->title(), u"My Website"_s);
    QCOMPARE(ui.site->actions(), QList<QAction*>{ui.website});
    QCOMPARE(ui.help->actions()[3]->objectName(), u"about"_s);
    QCOMPARE(ui.help->actions()[3]->text(), u"&About"_s);
    QCOMPARE(ui.email->objectName(), u"email"_s);
    QCOMPARE(ui.website->objectName(), u"website"_s);
    // No entry of the four menus has a shortcut of its own. The letter after & in a caption is a
    // mnemonic, which action->shortcut() does not report.
    for (const QMenu* menu : {ui.file, ui.help, ui.suggestions, ui.site}) {
        for (const QAction* action : menu->actions())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    }
}

namespace {

// Where the style draws a button's caption, and how wide the caption is in the button's font.
struct CaptionRoom
{
    int room = 0;
    int needed = 0;
};

// Rebuilds the option that the style gets when it paints the button, because the room depends on
// it: the kind of button picks the contents element, and a style may give a default or
// auto-default push button a wider frame.
CaptionRoom captionRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    CaptionRoom result;
    result.room = button->style()->subElementRect(contents, &option, button).width();
    // TextShowMnemonic keeps the & of a mnemonic from being counted as a character.
    result.needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    // An icon adds its width, and 4 more pixels as a gap when there is a text too. Print has a 32
    // pixel icon and no text, so it needs 32.
    if (!button->icon().isNull())
        result.needed += button->iconSize().width() + (button->text().isEmpty() ? 0 : 4);
    return result;
}

} // namespace

void MainWindowTest::everyCaptionShowsWhole()
{
    TestWindow w;
    QVERIFY(w.open()); // the activation loads About
    QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
    QVERIFY(w->companions().about());
    buttons << w->companions().about()->findChildren<QAbstractButton*>();
    // A minimum count, since a search that found no buttons would pass as having no caption cut.
    QVERIFY(buttons.size() >= 9);
    QStringList cut;
    for (const QAbstractButton* button : std::as_const(buttons)) {
        const CaptionRoom caption = captionRoom(button);
        if (caption.needed > caption.room)
            cut << u"%1 \"%2\": needs %3 px, has %4"_s.arg(button->objectName(), button->text())
                       .arg(caption.needed)
                       .arg(caption.room);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
}

namespace {

// How many pixels of image, within area, are the design's green.
int greenPixels(const QImage& image, QRect area)
{
    int count = 0;
    // Cut to the image, so that pixelColor is not asked for a point outside it; an area wholly
    // outside counts 0. The colour must match exactly, so blended shades at the edge of a letter
    // do not count.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
    return count;
}

} // namespace

void MainWindowTest::focusIsVisible_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("lines");      // in the list first
    QTest::addColumn<bool>("greenMark"); // the mark is the design's green on black

    QTest::newRow("empty list") << u"lstlottolist"_s << 0 << true;
    QTest::newRow("list's current line") << u"lstlottolist"_s << 3 << true;
    QTest::newRow("Start, the default button") << u"cmdstart"_s << 0 << false;
    QTest::newRow("Reset") << u"cmdreset"_s << 0 << false;
    QTest::newRow("Print") << u"cmdprint"_s << 0 << false;
}

void MainWindowTest::focusIsVisible()
{
    QFETCH(QString, control);
    QFETCH(int, lines);
    QFETCH(bool, greenMark);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    auto* widget = w->findChild<QWidget*>(control);
    QVERIFY(widget);
    for (int i = 1; i <= lines; ++i)
        ui.lstlottolist->addItem(u"%1.  01-02-03-04-05-06"_s.arg(i, 3, 10, QChar(u'0')));
    if (lines > 0)
        ui.lstlottolist->setCurrentRow(1);

    // The focus is first put elsewhere, so that the first picture shows the control without it.
    // Each picture is taken only once the focus has arrived where it was sent.
    ui.numberBoxes[L1]->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(ui.numberBoxes[L1]->hasFocus());
    const QImage unfocused = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    const QImage focused = widget->grab().toImage();

    QVERIFY(focused != unfocused);
    if (!greenMark)
        return;
    // The mark is green where nothing else is: the frame of the empty list, the left edge of
    // the current line, left of its text.
    QRect where = widget->rect();
    if (lines > 0) {
        // The item's place is given in the viewport's coordinates, but the picture includes the
        // list's frame, hence the mapping. The strip is two pixels wide, narrow enough to miss the
        // green text of the line.
        const QRect row = ui.lstlottolist->visualItemRect(ui.lstlottolist->item(1));
        where = QRect(ui.lstlottolist->viewport()->mapTo(widget, row.topLeft()), QSize(2, row.height()));
    }
    // No green at all before the focus shows that the area misses the text; only then does green
    // after it count as the mark.
    QCOMPARE(greenPixels(unfocused, where), 0);
    QVERIFY(greenPixels(focused, where) > 0);
}

void MainWindowTest::resetClearsTheSelectionState_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Reset button") << false;
    QTest::newRow("File > New") << true;
}

void MainWindowTest::resetClearsTheSelectionState()
{
    QFETCH(bool, fromMenu);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();

    ui.optrnd->setChecked(true);
    w->EnableIncludeRow();
    ui.chkinclude->setChecked(true);
    ui.includeBoxes[L2]->setText(u"12"_s);
    // The include number is put into the state by hand, beside the text of its box, so that the
    // test can show that a reset leaves both as they are.
    w.state().IncludeNumbers = {0, 12, 0, 0, 0, 0};
    for (int i = 1; i <= 3; ++i) {
        // The picker's own commands are called directly, in the order that a listed selection
        // needs: count up first, since the number at the start of the line and the cost come from
        // the count, then draw, then add. Three selections at R2.50 cost R7.50.
        ++w.state().SelectionCount;
        w->picker().GenerateSelection();
        w->picker().AddSelectionToList();
    }
    QCOMPARE(ui.lstlottolist->count(), 3);
    QCOMPARE(ui.lblrands->text(), u"R7.50"_s);

    if (fromMenu)
        ui.newItem->trigger();
    else
        QTest::mouseClick(ui.cmdreset, Qt::LeftButton);

    QCOMPARE(ui.lstlottolist->count(), 0);
    QCOMPARE(ui.lblrands->text(), u"R0.00"_s);
    for (QLineEdit* box : ui.numberBoxes)
        QCOMPARE(box->text(), u"00"_s);
    QCOMPARE(w.state().CurrentNumbers, Selection{});
    QCOMPARE(w.state().SelectionCount, 0);
    QCOMPARE(w.state().DrawCounts, (std::array<qint16, 6>{}));
    // What the reset leaves alone.
    QVERIFY(ui.optrnd->isChecked());
    QVERIFY(ui.chkinclude->isChecked() && ui.chkinclude->isEnabled());
    QCOMPARE(ui.includeBoxes[L2]->text(), u"12"_s);
    QCOMPARE(w.state().IncludeNumbers, (Selection{0, 12, 0, 0, 0, 0}));
    // Generating had locked the number boxes; the reset sets their text but does not unlock them.
    QVERIFY(ui.numberBoxes[L1]->isReadOnly());
    QCOMPARE(ui.txtrandtosets->text(), u"25"_s);
    QCOMPARE(ui.lblrandtosets->text(), u"10"_s);

    // The next selection is number 1 again.
    ++w.state().SelectionCount;
    w->picker().GenerateSelection();
    w->picker().AddSelectionToList();
    QVERIFY(ui.lstlottolist->item(0)->text().startsWith(u"001.  "_s));
    QCOMPARE(ui.lblrands->text(), u"R2.50"_s);
}

void MainWindowTest::resetReadsTheAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("requested");

    // The readings are the core's; this row shows the button's reset reads the field.
    QTest::newRow("12abc gives 12") << u"12abc"_s << 12;
}

// The reset takes the digits at the start and drops the rest, so "12abc" is 12. The 77 is neither
// the amount at opening nor the expected one, so a reset that did not read the field would leave
// it standing and fail the test.
void MainWindowTest::resetReadsTheAmount()
{
    QFETCH(QString, amount);
    QFETCH(int, requested);
    TestWindow w;
    QVERIFY(w.open());

    w.ui().txtamount->setText(amount);
    w.state().RequestedAmount = 77; // what the field's own change handling read is set aside
    QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
    QCOMPARE(w.state().RequestedAmount, requested);
}

void MainWindowTest::activationReadsTheAmountStrictly_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("requested");

    // The readings are the core's; this row shows a return to the window reads the field.
    QTest::newRow("2.5 ties to 2") << u"2.5"_s << 2;
}

void MainWindowTest::activationReadsTheAmountStrictly()
{
    QFETCH(QString, amount);
    QFETCH(int, requested);
    TestWindow w;
    QVERIFY(w.open());
    w.ui().txtamount->setText(amount);
    w.state().RequestedAmount = 77; // what the field's own change handling read is set aside
    // The budget changes too, to show that activation works out the count anew: 28.75 / 2.50 =
    // 11.5, a fraction that the label keeps.
    w.ui().txtrandtosets->setText(u"28.75"_s);

    QVERIFY(w.returnFromACompanion());

    QCOMPARE(w.state().RequestedAmount, requested);
    QCOMPARE(w.ui().lblrandtosets->text(), u"11.5"_s);
    QCOMPARE(w.ui().txtamount->text(), amount); // the amount field is read, not written
}

void MainWindowTest::returningFromACompanionRunsActivation()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QWidget companion;
    w->addCompanionWindow(&companion);
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);

    ui.optrnd->setChecked(true);
    w->EnableIncludeRow();
    ui.chkinclude->setChecked(true);
    ui.includeBoxes[L3]->setText(u"17"_s);
    w.state().IncludeNumbers = {0, 0, 17, 0, 0, 0};
    ++w.state().SelectionCount;
    w->picker().GenerateSelection();
    w->picker().AddSelectionToList();
    const QStringList listed = lines(ui.lstlottolist);

    companion.show();
    companion.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&companion));
    // The main window must lose the activation to the companion first; the zero shows that leaving
    // it does not run the sequence. Closing the companion then hands the activation back, which
    // runs it once.
    QCOMPARE(activations.count(), 0);
    companion.close();

    QTRY_COMPARE(activations.count(), 1);
    QTRY_VERIFY(w->isActiveWindow());
    // The activation clears the include row on the window only: the tick is gone, the texts are
    // "00" and the row is disabled.
    QVERIFY(!ui.chkinclude->isChecked());
    QVERIFY(!ui.chkinclude->isEnabled());
    for (QLineEdit* box : ui.includeBoxes) {
        QCOMPARE(box->text(), u"00"_s);
        QVERIFY(!box->isEnabled());
    }
    // Include numbers stay until the next Start; nothing is reset.
    QCOMPARE(w.state().IncludeNumbers, (Selection{0, 0, 17, 0, 0, 0}));
    QVERIFY(ui.optrnd->isChecked());
    QCOMPARE(lines(ui.lstlottolist), listed);
    QCOMPARE(w.state().SelectionCount, 1);
    QCOMPARE(ui.lblrands->text(), u"R2.50"_s);
}

// Here the companion stays open and the user goes from one window to the other, so the sequence
// must depend on where the activation came from and not on a window closing. Each step waits until
// its change has happened, or two changes could merge into one.
void MainWindowTest::clickingTheMainWindowFromACompanionRunsActivation()
{
    TestWindow w;
    QVERIFY(w.open());
    QWidget companion;
    w->addCompanionWindow(&companion);
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);

    companion.show();
    companion.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&companion));
    w->activateWindow();
    QTRY_COMPARE(activations.count(), 1);

    // Back and forth again: each return counts once.
    companion.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&companion));
    w->activateWindow();
    QTRY_COMPARE(activations.count(), 2);
    companion.close();
}

void MainWindowTest::messageBoxOrOtherWindowDoesNotRunActivation()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);

    // Ticks the row and fills in a box, as the activation sequence would clear both; they serve as
    // a second sign beside the spy.
    ui.optrnd->setChecked(true);
    w->EnableIncludeRow();
    ui.chkinclude->setChecked(true);
    ui.includeBoxes[L1]->setText(u"5"_s);

    // A real message box, closed as the user would. The offscreen platform cannot honour the
    // box's fixed size and says so.
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    closeNextModalBox();
    QtMessageBox(w.window.get()).showMessage(MessageIcon::Error, "Title", "Text");
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());

    // A window that is not one of the program's companions stands for another program.
    QWidget elsewhere;
    // This window was not given to addCompanionWindow, which is the one difference from the
    // companions in the tests above.
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    elsewhere.close();

    QCOMPARE(activations.count(), 0);
    QVERIFY(ui.chkinclude->isChecked());
    QCOMPARE(ui.includeBoxes[L1]->text(), u"5"_s);
    // A return from a companion goes through the window system after all of that: an activation
    // that the box or the other window caused would have come before it.
    QVERIFY(w.returnFromACompanion());
    QCOMPARE(activations.count(), 1);
}

void MainWindowTest::clickOrFocusSelectsTheText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selectsOnFocus");

    QTest::newRow("number box") << u"Text3"_s << true;
    QTest::newRow("last number box") << u"Text6"_s << true;
    QTest::newRow("include box") << u"txtincll2"_s << true;
    QTest::newRow("amount field") << u"txtamount"_s << true;
    QTest::newRow("budget field, click only") << u"txtrandtosets"_s << false;
}

void MainWindowTest::clickOrFocusSelectsTheText()
{
    QFETCH(QString, name);
    QFETCH(bool, selectsOnFocus);
    TestWindow w;
    QVERIFY(w.open());
    w->EnableIncludeRow();
    auto* box = w->findChild<QLineEdit*>(name);
    box->setText(u"07"_s);

    // A click in the middle of the text selects all of it, and typing replaces it.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTRY_COMPARE(box->selectedText(), u"07"_s);
    // "07" fully selected becomes "3"; with nothing selected the box would show the digit beside
    // the old text or refuse it at its limit of two characters.
    QTest::keyClicks(box, u"3"_s);
    QCOMPARE(box->text(), u"3"_s);

    // Moving the focus in from code (no Tab, which the box answers by itself) selects it too.
    w.ui().numberBoxes[L1]->setFocus(Qt::OtherFocusReason);
    box->setText(u"42"_s);
    // The text is left without a selection, so a selection seen later comes from the focus. The
    // focus was moved away first, because setting it on a box that already has it would bring no
    // focus event.
    box->deselect();
    box->setFocus(Qt::OtherFocusReason);
    QVERIFY(box->hasFocus());
    if (selectsOnFocus) {
        QTRY_COMPARE(box->selectedText(), u"42"_s);
    } else {
        QVERIFY(postedEventsHandled()); // any selection keys the focus posted have arrived
        QCOMPARE(box->selectedText(), QString());
    }
}

void MainWindowTest::focusBackFromTheMenusLeavesTheSelection_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");

    // How Qt hands the focus back as a menu closes, and as the menu bar lets go of the keyboard.
    QTest::newRow("from a menu") << Qt::PopupFocusReason;
    QTest::newRow("from the menu bar") << Qt::MenuBarFocusReason;
}

// The user typed into the box, opened a menu from it and closed it: what they typed is not
// selected behind their back.
void MainWindowTest::focusBackFromTheMenusLeavesTheSelection()
{
    QFETCH(Qt::FocusReason, reason);
    TestWindow w;
    QVERIFY(w.open());
    QLineEdit* box = w.ui().numberBoxes[L1];
    QTRY_VERIFY(box->hasFocus());
    QTRY_COMPARE(box->selectedText(), u"00"_s);
    // Typing replaces the selected "00" and leaves the cursor behind the 5 with nothing selected,
    // which is the state that must come back.
    QTest::keyClicks(box, u"5"_s);
    QCOMPARE(box->selectedText(), QString());

    // The focus changes are made from code with the reasons that real menus give, so no menu needs
    // to open. A box that selected its text each time the focus came in would select the 5 here,
    // and the next digit would replace it.
    w->menuBar()->setFocus(reason);
    box->setFocus(reason);
    QVERIFY(box->hasFocus());
    QVERIFY(postedEventsHandled());
    QCOMPARE(box->text(), u"5"_s);
    QCOMPARE(box->selectedText(), QString());
}

void MainWindowTest::leavingTheMenusByKeyRestoresTheBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("typed");

    const QList<QKeyCombination> altEscape{Qt::Key_Alt, Qt::Key_Escape};
    // Alt+F opens the menu, the first Escape closes it but leaves the keyboard with the menu bar,
    // and the second gives the focus back to the box. Alt alone goes to the menu bar without
    // opening a menu, so one Escape is enough.
    const QList<QKeyCombination> fileMenu{Qt::AltModifier | Qt::Key_F, Qt::Key_Escape, Qt::Key_Escape};
    QTest::newRow("number box, Alt then Escape") << u"Text3"_s << altEscape << u"7"_s;
    QTest::newRow("number box, File menu then Escape twice") << u"Text4"_s << fileMenu << u"7"_s;
    QTest::newRow("amount, Alt then Escape") << u"txtamount"_s << altEscape << u"5"_s;
    QTest::newRow("amount, File menu then Escape twice") << u"txtamount"_s << fileMenu << u"5"_s;
}

// A box clicked has its whole text selected; going to the menus by keyboard and leaving them
// hands it back as it was, so the next digit replaces the text instead of being added to it.
void MainWindowTest::leavingTheMenusByKeyRestoresTheBox()
{
    QFETCH(QString, name);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, typed);
    TestWindow w;
    QVERIFY(w.open());
    auto* box = w->findChild<QLineEdit*>(name);
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QTRY_VERIFY(box->hasFocus());
    QTRY_COMPARE(box->selectedText(), box->text());
    QVERIFY(!box->text().isEmpty());

    // Each key goes where a real one would: to an open menu, else to the focused control.
    for (const QKeyCombination key : keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY(target);
        // The offscreen platform can neither raise an opening menu nor let it grab the keyboard.
        if (key.key() == Qt::Key_F && QGuiApplication::platformName() == u"offscreen"_s) {
            // Announced only for the key that causes them: an ignored message that does not come
            // fails the test as well.
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        }
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        // The Escape that follows would go to the text box if the menu bar did not have the focus
        // yet.
        if (key.key() == Qt::Key_Alt)
            QTRY_VERIFY(w->menuBar()->hasFocus());
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(postedEventsHandled());
    QCOMPARE(box->selectedText(), box->text());

    // With the selection restored, 5 replaces the amount 10 and gives "5"; with it lost the box
    // would hold both, such as "105".
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
}

void MainWindowTest::middleClickPastesTheOutsideSelection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("amount field") << u"txtamount"_s << u"10"_s;
    // Starts with one character because the box takes two at most: "4" and the pasted "7" make
    // "47", while a full box would have no room for the paste.
    QTest::newRow("number box") << u"Text4"_s << u"4"_s;
    QTest::newRow("budget field") << u"txtrandtosets"_s << u"25"_s;
}

void MainWindowTest::middleClickPastesTheOutsideSelection()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    TestWindow w;
    QVERIFY(w.open());
    auto* box = w->findChild<QLineEdit*>(name);
    box->setText(text);
    // The box must not have the focus yet, since the case at stake is a press that brings the
    // focus and begins the paste at once.
    QVERIFY(!box->hasFocus());
    // The window's own selection at start is made before the user selects something elsewhere.
    QTRY_COMPARE(w.ui().numberBoxes[L1]->selectedText(), u"00"_s);
    // Selected in another program; only X11 has such a selection.
    const bool x11Selection = QGuiApplication::clipboard()->supportsSelection();
    const QString outside = u"7"_s;
    // On X11 a middle click pastes the text that was selected last. A box that selected its own
    // text on the press would replace the outside selection, and the paste would then bring back
    // the box's own text.
    if (x11Selection)
        QGuiApplication::clipboard()->setText(outside, QClipboard::Selection);

    // Behind the text, so that the paste goes at its end. Between press and release the
    // program handles whatever the press left for it, as it does when a real button goes up.
    const QPoint behind(box->width() - 4, box->height() / 2);
    QTest::mousePress(box, Qt::MiddleButton, {}, behind);
    QCoreApplication::processEvents();
    QVERIFY(box->hasFocus());
    QCOMPARE(box->selectedText(), QString());
    QTest::mouseRelease(box, Qt::MiddleButton, {}, behind);
    QCoreApplication::processEvents();

    QCOMPARE(box->selectedText(), QString());
    // "10" becomes "107" where there is such a selection and stays "10" elsewhere, as a middle
    // click has nothing to paste there.
    QCOMPARE(box->text(), x11Selection ? text + outside : text);
    if (x11Selection)
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), outside);
}

void MainWindowTest::enterPressesStart_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("Enter in a number box") << u"Text1"_s << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in a number box") << u"Text4"_s << int(Qt::Key_Enter);
    QTest::newRow("Enter in the amount field") << u"txtamount"_s << int(Qt::Key_Return);
    QTest::newRow("Enter in the budget field") << u"txtrandtosets"_s << int(Qt::Key_Return);
    QTest::newRow("Enter in an include box") << u"txtincll6"_s << int(Qt::Key_Return);
    QTest::newRow("Enter on an option") << u"optrnd"_s << int(Qt::Key_Return);
    QTest::newRow("Enter on the check box") << u"chkinclude"_s << int(Qt::Key_Return);
    QTest::newRow("Enter on the list") << u"lstlottolist"_s << int(Qt::Key_Return);
    QTest::newRow("Enter on Start itself") << u"cmdstart"_s << int(Qt::Key_Return);
}

// What is counted is Start's clicked signal, so the check does not depend on what Start then does.
// One click is expected even with the focus on Start itself, where the button's own handling and
// its role as the default button could both answer.
void MainWindowTest::enterPressesStart()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    TestWindow w;
    QVERIFY(w.open());
    w->EnableIncludeRow();
    auto* target = w->findChild<QWidget*>(focus);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QSignalSpy starts(w.ui().cmdstart, &QPushButton::clicked);

    // A real keypad Enter comes with the keypad modifier, so it is sent here the same way.
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(starts.count(), 1);
}

// The focused push button takes Enter for itself, and Start, the default elsewhere, must stay out
// of it. The three spies together show that neither key press reached two buttons.
void MainWindowTest::enterOnAnotherButtonPressesThatButton()
{
    TestWindow w;
    QVERIFY(w.open());
    QSignalSpy starts(w.ui().cmdstart, &QPushButton::clicked);
    QSignalSpy resets(w.ui().cmdreset, &QPushButton::clicked);
    QSignalSpy prints(w.ui().cmdprint, &QPushButton::clicked);

    w.ui().cmdreset->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ui().cmdreset, Qt::Key_Return);
    w.ui().cmdprint->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ui().cmdprint, Qt::Key_Return);

    QCOMPARE(resets.count(), 1);
    QCOMPARE(prints.count(), 1);
    QCOMPARE(starts.count(), 0);
}

void MainWindowTest::startLooksDefaultWhereEnterPressesIt_data()
{
    QTest::addColumn<QString>("option"); // selected before the walk
    QTest::addColumn<int>("key");        // Tab or Backtab
    QTest::addColumn<QStringList>("stops");

    // Every control that takes the focus in a random mode, where the include row is enabled.
    const QStringList randomMode{u"Text1"_s,        u"Text2"_s,      u"Text3"_s,     u"Text4"_s,
                                 u"Text5"_s,        u"Text6"_s,      u"cmdstart"_s,  u"optrnd"_s,
                                 u"lstlottolist"_s, u"txtamount"_s,  u"cmdreset"_s,  u"txtrandtosets"_s,
                                 u"cmdprint"_s,     u"chkinclude"_s, u"txtincll1"_s, u"txtincll2"_s,
                                 u"txtincll3"_s,    u"txtincll4"_s,  u"txtincll5"_s, u"txtincll6"_s};
    // Backtab visits Text1 and then the rest from the end: txtincll6 first, Text2 last.
    QStringList backwards{u"Text1"_s};
    for (qsizetype i = randomMode.size() - 1; i > 0; --i)
        backwards << randomMode[i];
    // Shorter by the seven stops of the include row, which is disabled while the user picks the
    // numbers, and with the other option as the stop, at its own place after cmdreset.
    const QStringList ownNumbers{u"Text1"_s,     u"Text2"_s,    u"Text3"_s,           u"Text4"_s,
                                 u"Text5"_s,     u"Text6"_s,    u"cmdstart"_s,        u"lstlottolist"_s,
                                 u"txtamount"_s, u"cmdreset"_s, u"optpickmyownnum"_s, u"txtrandtosets"_s,
                                 u"cmdprint"_s};

    QTest::newRow("Tab in a random mode") << u"optrnd"_s << int(Qt::Key_Tab) << randomMode;
    QTest::newRow("Backtab in a random mode") << u"optrnd"_s << int(Qt::Key_Backtab) << backwards;
    QTest::newRow("Tab in the own-numbers mode") << u"optpickmyownnum"_s << int(Qt::Key_Tab) << ownNumbers;
}

void MainWindowTest::startLooksDefaultWhereEnterPressesIt()
{
    QFETCH(QString, option);
    QFETCH(int, key);
    QFETCH(QStringList, stops);
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    // The click selects the mode, which settles whether the include row is enabled. It also takes
    // the focus, which is why the first box is given it afterwards.
    QTest::mouseClick(w->findChild<QRadioButton*>(option), Qt::LeftButton);
    ui.numberBoxes[L1]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ui.numberBoxes[L1]->hasFocus());

    // How the style draws Start without the focus, with the default frame and without.
    QPushButton* start = ui.cmdstart;
    QVERIFY(start->isDefault());
    const QImage defaultLook = start->grab().toImage();
    start->setDefault(false);
    const QImage plainLook = start->grab().toImage();
    start->setDefault(true);
    // If the style drew both the same, the picture comparisons in the walk would prove nothing.
    QVERIFY(defaultLook != plainLook);

    QSignalSpy starts(start, &QPushButton::clicked);
    QSignalSpy resets(ui.cmdreset, &QPushButton::clicked);
    QSignalSpy prints(ui.cmdprint, &QPushButton::clicked);
    // The buttons that answer Enter themselves, each with its spy. While one of them has the
    // focus, it must get the click and Start must look plain.
    std::map<QWidget*, QSignalSpy*> ownEnter{{ui.cmdreset, &resets}, {ui.cmdprint, &prints}};

    // Once round the window and back to the first box, Enter pressed at every stop.
    QStringList visited;
    // One step more than there are stops: the last visits the first control again and sends no
    // further Tab. With 20 stops there are 21 visits, and visited is compared with stops plus its
    // first entry.
    for (qsizetype step = 0; step <= stops.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited << focus->objectName();
        const bool anotherButton = ownEnter.count(focus) > 0;
        QVERIFY2(start->isDefault() == !anotherButton, qPrintable(focus->objectName()));
        // The two pictures show Start without the focus, and the focus mark changes its look, so
        // Start's own stop is left out of the comparison.
        if (focus != start)
            QVERIFY2(start->grab().toImage() == (anotherButton ? plainLook : defaultLook),
                     qPrintable(focus->objectName()));

        const qsizetype startsBefore = starts.count();
        const qsizetype ownBefore = anotherButton ? ownEnter[focus]->count() : 0;
        QTest::keyClick(focus, Qt::Key_Return);
        if (anotherButton) {
            QCOMPARE(starts.count(), startsBefore);
            QCOMPARE(ownEnter[focus]->count(), ownBefore + 1);
        } else {
            QCOMPARE(starts.count(), startsBefore + 1);
        }
        QCOMPARE(QApplication::focusWidget(), focus);
        if (step < stops.size())
            QTest::keyClick(focus, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(visited, stops + QStringList{stops.first()});
}

void MainWindowTest::windowGoesWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");

    // The controls go one by one when the window does, each handing the focus on; the buttons
    // after Start go last, when Start is gone already.
    QTest::newRow("a number box") << u"Text1"_s;
    QTest::newRow("Start") << u"cmdstart"_s;
    QTest::newRow("Reset") << u"cmdreset"_s;
    QTest::newRow("Print") << u"cmdprint"_s;
}

void MainWindowTest::windowGoesWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    TestWindow w;
    QVERIFY(w.open());
    auto* target = w->findChild<QWidget*>(focus);
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());
    // Start is the default while a text box or Start itself has the focus, not while Reset or
    // Print has it, so the rows end the window from both states.
    QCOMPARE(w.ui().cmdstart->isDefault(), focus == u"Text1"_s || focus == u"cmdstart"_s);

    w->close();
    // Destroys the window together with its controls. Afterwards the application must not name a
    // deleted control as its focus.
    w.window.reset();
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

// Every box the program shows gives its title the room a window manager's title bar needs. The
// boxes open one after another over one window, opened once: on Qt's windows platform under wine a
// window takes seconds to open.
void MainWindowTest::messageBoxesShowTheirTitlesWhole()
{
    // Every box the program shows: the Start command's, the budget's and the amount's, and
    // printing's.
    struct Box
    {
        const char* row;
        bool error;
        QString title;
        QString text;
    };
    const Box boxes[] = {
        {"zero in a number box", true, u"Value not allowed"_s, u"Lotto do not except 0 values."_s},
        {"number above 49", true, u"Value not allowed"_s, u"Lotto do not except numbers higher than 49."_s},
        {"number not whole", true, u"Value not allowed"_s,
         u"Lotto only accepts whole numbers from 1 to 49."_s},
        {"a number twice", true, u"Double Selection"_s, u"You selected two of the same numbers, reselect."_s},
        {"counter at its limit", false, u"Maximum"_s, u"999 is the maximum selection."_s},
        {"list full", false, u"Maximum"_s, u"1000 is the maximum selection."_s},
        {"run finished", false, u"Finished Selection"_s, u"Lotto sellected 10 sets for you."_s},
        {"SPOT-ON finished", false, u"Finished Selection"_s,
         u"Lotto sellected 49 sets with level one SPOT-ON for you."_s},
        {"budget too high", true, u"Maximum Allowed"_s, u"R2000,000 is the maximum."_s},
        {"budget empty", true, u"Not a valid number"_s, u"You must enter a value."_s},
        {"amount too high", true, u"Maximum Selections"_s, u"2,000,000 is the maximum selections"_s},
        {"amount too low", true, u"Minimum Selections"_s, u"-2,147,483,648 is the minimum selections"_s},
        {"nothing to print", true, u"No Print Work"_s, u"Their is no selections to print."_s},
        {"print still running", true, u"Print Busy"_s,
         u"The list is still being sent to the printer, so it was not sent again. Print again once that "
         "has finished."_s},
        {"no printer", true, u"No Printer"_s, u"There is no default printer."_s},
        {"printer refused", true, u"Print Error"_s,
         u"The list was not printed: the print system refused the job for the printer \"recorder\": "
         "Scripted refusal."_s},
        {"print system silent", true, u"Print Error"_s,
         u"The list was not printed: the print system did not answer in time. Check that it is running, "
         "then print again."_s},
        {"print failed", true, u"Print Error"_s, u"The selections could not be printed."_s},
    };
    TestWindow w;
    QVERIFY(w.open());
    for (const auto& [row, error, title, text] : boxes) {
        QString shownTitle;
        QString shownText;
        int width = 0;
        // Set up before the box because showMessage returns only when it is closed. The values are
        // copied while the box is open, into variables that outlive the call and can therefore be
        // captured by reference. If no message box came, they stay empty and the title check
        // fails.
        QTimer::singleShot(0, qApp, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownTitle = box->windowTitle();
                shownText = box->text();
                width = box->width();
                box->accept();
            }
        });
        if (QGuiApplication::platformName() == u"offscreen"_s)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        QtMessageBox(w.window.get())
            .showMessage(error ? MessageIcon::Error : MessageIcon::Information, title.toStdString(),
                         text.toStdString());
        QVERIFY2(shownTitle == title,
                 qPrintable(u"%1: the title shown is \"%2\""_s.arg(QString::fromLatin1(row), shownTitle)));
        QVERIFY2(shownText == text,
                 qPrintable(u"%1: the text shown is \"%2\""_s.arg(QString::fromLatin1(row), shownText)));

        // A window manager draws the title in its own font, commonly bold, beside the window's icon
        // or centred, with up to three buttons (minimise, maximise, close) on the other side, each a
        // square about as tall as the font with a few pixels above and below. A centred title needs
        // the room of the wider side on both. Neither a platform's title-bar font nor the
        // application's is taken to be smaller than the one the window manager uses.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        // Takes the taller of the two fonts and then makes it bold, so the estimate errs towards
        // too much room.
        if (QFontMetrics(QApplication::font()).height() > QFontMetrics(font).height())
            font = QApplication::font();
        font.setBold(true);
        const QFontMetrics metrics(font);
        // Three buttons, each metrics.height() + 6 wide, are counted on both sides. With a font 20
        // pixels high that is 2 * 3 * 26 = 156 pixels beside the title.
        const int needed = metrics.horizontalAdvance(title) + 2 * 3 * (metrics.height() + 6);
        QVERIFY2(width >= needed,
                 qPrintable(
                     u"%1: %2 px wide, %3 px needed"_s.arg(QString::fromLatin1(row)).arg(width).arg(needed)));
        QVERIFY2(width <= w->screen()->availableGeometry().width(), row);
        // And the width the box asks for itself.
        QVERIFY2(width >= QtMessageBox::widthForTitle(title), row);
    }
}

void MainWindowTest::lockAndIncludeRowOperations()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();

    w->LockNumberBoxes();
    for (QLineEdit* box : ui.numberBoxes)
        QVERIFY(box->isReadOnly());
    // Read-only: the user cannot type, the program can still write, and the text can be selected.
    QTest::mouseClick(ui.numberBoxes[L2], Qt::LeftButton);
    QTRY_COMPARE(ui.numberBoxes[L2]->selectedText(), u"00"_s);
    // The key is sent to a box that has its whole text selected, where an unlocked box would now
    // show "4".
    QTest::keyClicks(ui.numberBoxes[L2], u"4"_s);
    QCOMPARE(ui.numberBoxes[L2]->text(), u"00"_s);
    w->UnlockNumberBoxes();
    for (QLineEdit* box : ui.numberBoxes)
        QVERIFY(!box->isReadOnly());

    w->EnableIncludeRow();
    QVERIFY(ui.chkinclude->isEnabled());
    ui.chkinclude->setChecked(true);
    for (QLineEdit* box : ui.includeBoxes) {
        QVERIFY(box->isEnabled());
        box->setText(u"9"_s);
    }
    w->DisableIncludeRow();
    QVERIFY(!ui.chkinclude->isChecked() && !ui.chkinclude->isEnabled());
    for (QLineEdit* box : ui.includeBoxes)
        QVERIFY(box->text() == u"00"_s && !box->isEnabled());

    // Enabled again, the row comes back unticked and showing "00".
    w->EnableIncludeRow();
    QVERIFY(!ui.chkinclude->isChecked() && ui.chkinclude->isEnabled());
    for (QLineEdit* box : ui.includeBoxes)
        QVERIFY(box->text() == u"00"_s && box->isEnabled());
}

void MainWindowTest::generatedSelectionIsShownAndListed()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    w.clock->script({1});
    // Five values for six numbers, as the include number fixes L1 at 7. Drawing fills the places
    // from the last to the second: 40 goes to L6, 9 to L5, 5 to L4, 33 to L3 and 21 to L2.
    w.random->script({valueFor(40), valueFor(9), valueFor(5), valueFor(33), valueFor(21)});
    w.state().IncludeNumbers = {7, 0, 0, 0, 0, 0};

    ++w.state().SelectionCount;
    w->picker().GenerateSelection();
    w->picker().AddSelectionToList();

    QCOMPARE(w.state().CurrentNumbers, (Selection{7, 21, 33, 5, 9, 40}));
    const QStringList shown{ui.numberBoxes[0]->text(), ui.numberBoxes[1]->text(), ui.numberBoxes[2]->text(),
                            ui.numberBoxes[3]->text(), ui.numberBoxes[4]->text(), ui.numberBoxes[5]->text()};
    // The fixed L1 keeps its text; drawn numbers show without a leading zero.
    QCOMPARE(shown, (QStringList{u"00"_s, u"21"_s, u"33"_s, u"5"_s, u"9"_s, u"40"_s}));
    for (QLineEdit* box : ui.numberBoxes)
        QVERIFY(box->isReadOnly());
    // The list writes two digits for each number, so the 5 and the 9, plain in the boxes, are 05
    // and 09 here.
    QCOMPARE(lines(ui.lstlottolist), QStringList{u"001.  07-21-33-05-09-40"_s});
    QCOMPARE(ui.lblrands->text(), u"R2.50"_s);
    // Adding a line does not make it the current one.
    QCOMPARE(ui.lstlottolist->currentRow(), -1);
}

void MainWindowTest::costFollowsTheLocale()
{
    // The locale is changed before the window is made, so the texts of the opening are made under
    // it too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestWindow w;
    QVERIFY(w.open());
    QCOMPARE(w.ui().lblrandtosets->text(), u"10"_s);

    // The count is set by hand to reach four digits: 400 at R2.50 is 1000, which German writes
    // with a point between the groups and a comma before the decimals. The cost follows the count
    // and not the single line in the list.
    w.state().SelectionCount = 400;
    w.state().CurrentNumbers = {11, 22, 33, 44, 1, 2};
    w->picker().AddSelectionToList();
    QCOMPARE(w.ui().lblrands->text(), u"R1.000,00"_s);
    QCOMPARE(lines(w.ui().lstlottolist), QStringList{u"400.  11-22-33-44-01-02"_s});
}

void MainWindowTest::exitAndCloseBoxEndTheWindow_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("File > Exit") << true;
    QTest::newRow("close box") << false;
}

void MainWindowTest::exitAndCloseBoxEndTheWindow()
{
    QFETCH(bool, byMenu);
    TestWindow w;
    QVERIFY(w.open());
    QWidget companion;
    w->addCompanionWindow(&companion);
    // An open companion is the case at stake: when it is closed after the main window, its end
    // must not be taken for a return to that window.
    companion.show();
    QSignalSpy activations(w.window.get(), &MainWindow::activationSequenceDone);

    if (byMenu)
        w.ui().exit->trigger();
    else
        QVERIFY(w->close());
    companion.close();

    QVERIFY(!w->isVisible());
    QVERIFY(w->testAttribute(Qt::WA_QuitOnClose)); // the program ends with its last window
    // Waits until late activations would have come; a count taken at once could be zero just
    // because they were still on their way. The count is compared first, so a stray activation is
    // what gets reported.
    const bool caughtUp = windowSystemCaughtUp();
    QCOMPARE(activations.count(), 0);
    QVERIFY(caughtUp);
}

// Makes the QApplication that the widgets need and runs the tests. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
