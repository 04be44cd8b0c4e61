#include "support/Runs.h"
#include "support/SelectionChecks.h"
#include "support/TestWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

using Icon = MessageBoxes::Icon;

const QString valueNotAllowed = u"Value not allowed"_s;
const QString doubleSelection = u"Double Selection"_s;
const QString maximum = u"Maximum"_s;
const QString finishedSelection = u"Finished Selection"_s;

const QString zeroValues = u"Lotto do not except 0 values."_s;
const QString higherThan49 = u"Lotto do not except numbers higher than 49."_s;
const QString wholeNumbers = u"Lotto only accepts whole numbers from 1 to 49."_s;
const QString sameNumbers = u"You selected two of the same numbers, reselect."_s;
const QString limitReached = u"999 is the maximum selection."_s;
const QString listFull = u"1000 is the maximum selection."_s;
const QString spotOnDone = u"Lotto sellected 49 sets with level one SPOT-ON for you."_s;

QString runDone(int amount)
{
    return u"Lotto sellected %1 sets for you."_s.arg(amount);
}

void setTexts(const std::array<QLineEdit*, 6>& boxes, const QStringList& texts)
{
    for (std::size_t p = 0; p < 6; ++p)
        boxes[p]->setText(texts[qsizetype(p)]);
}

void start(const TestWindow& w)
{
    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
}

void choose(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton);
}

// Every line numbered 1, 2, 3 ... with six different numbers from 1 to 49.
bool wellFormedRun(const QList<ListedSelection>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].number != i + 1 || !sixDifferentFrom1To49(lines[i].numbers))
            return false;
    }
    return true;
}

// The 49 SPOT-ON sets: a well-formed run whose L1 counts from 1 to 49.
bool spotOnSets(const QList<ListedSelection>& lines)
{
    if (lines.size() != 49 || !wellFormedRun(lines))
        return false;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines[k].numbers[L1] != k + 1)
            return false;
    }
    return true;
}

} // namespace

class StartCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void optionsSetUpTheirMode_data();
    void optionsSetUpTheirMode();

    void ownNumbers_data();
    void ownNumbers();
    void ownSelectionUnlocksTheBoxes();

    void repeatedIncludeNumbersRefuseBeforeTheLimit();
    void includeAbove49IsRefusedAfterTheLimit();
    void includeRowUnticked();
    void includeNumbersFixTheirPositions();
    void oneRandomSelectionEnablesTheIncludeRow();

    void limitOf999_data();
    void limitOf999();

    void multiSelectionRun_data();
    void multiSelectionRun();
    void runStopsAtTheListCapacity_data();
    void runStopsAtTheListCapacity();
    void spotOnRun();

    void boxesShowEachSelectionsFinalNumbers();
    void resetDuringARun();
    void amountChangedDuringARun();
    void startDuringARunDoesNothing();
    void messageBoxDuringARunLetsTheWindowWork();
    void ownNumbersChosenDuringARun();
    void spotOnChosenDuringARunWithIncludeNumbers();
    void closingTheWindowDuringARun_data();
    void closingTheWindowDuringARun();
    void closingTheWindowDuringARunEndsTheProgram(); // last: it runs the application's event loop
};

void StartCommandTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void StartCommandTest::optionsSetUpTheirMode_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>(
        "way"); // a click, a key on the option selected first, or an accessibility action
    QTest::addColumn<QString>("from"); // the option selected first
    QTest::addColumn<bool>("includeRowEnabled");
    QTest::addColumn<bool>("boxesReadOnly");
    QTest::addColumn<qint16>("includeAtL1");

    const QString own = u"optpickmyownnum"_s;
    const QString one = u"optrnd"_s;
    const QString many = u"Optmultirnd"_s;
    const QString spotOn = u"Optspotonrndlevone"_s;
    const QString click = u"click"_s;
    QTest::newRow("own numbers") << own << click << one << false << false << qint16(4);
    QTest::newRow("one random selection") << one << click << many << true << true << qint16(4);
    QTest::newRow("many random selections") << many << click << one << true << true << qint16(4);
    QTest::newRow("SPOT-ON clears the include number at L1")
        << spotOn << click << one << false << true << qint16(0);
    QTest::newRow("Space on an option") << one << u"Space"_s << many << true << true << qint16(4);
    QTest::newRow("Down arrow onto the next option") << many << u"Down"_s << one << true << true << qint16(4);
    QTest::newRow("Up arrow onto the option above") << own << u"Up"_s << one << false << false << qint16(4);
    QTest::newRow("Right arrow onto the next option")
        << spotOn << u"Right"_s << many << false << true << qint16(0);
    QTest::newRow("Left arrow onto the option above")
        << one << u"Left"_s << many << true << true << qint16(4);
    QTest::newRow("Down from the last option wraps to the first")
        << own << u"Down"_s << spotOn << false << false << qint16(4);
    QTest::newRow("Toggle action on one random selection")
        << one << u"toggle action"_s << own << true << true << qint16(4);
    QTest::newRow("Toggle action on own numbers")
        << own << u"toggle action"_s << one << false << false << qint16(4);
    QTest::newRow("Toggle action on SPOT-ON")
        << spotOn << u"toggle action"_s << many << false << true << qint16(0);
    QTest::newRow("Press action on many random selections")
        << many << u"press action"_s << own << true << true << qint16(4);
}

void StartCommandTest::optionsSetUpTheirMode()
{
    QFETCH(QString, option);
    QFETCH(QString, way);
    QFETCH(QString, from);
    QFETCH(bool, includeRowEnabled);
    QFETCH(bool, boxesReadOnly);
    QFETCH(qint16, includeAtL1);

    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    auto* button = w->findChild<QRadioButton*>(option);
    auto* first = w->findChild<QRadioButton*>(from);
    // Another option selected first, so that the selection shows; arrows move it on from there.
    choose(first);
    ui.lstlottolist->addItem(u"001.  01-02-03-04-05-06"_s);
    w.state().SelectionCount = 1;
    ui.numberBoxes[L3]->setText(u"17"_s);
    // The opposite of the mode the option sets up, so that each of its effects shows.
    auto setOpposite = [&] {
        if (includeRowEnabled) {
            w->DisableIncludeRow();
        } else {
            w->EnableIncludeRow();
            ui.chkinclude->setChecked(true);
            ui.includeBoxes[L2]->setText(u"6"_s);
        }
        if (boxesReadOnly)
            w->UnlockNumberBoxes();
        else
            w->LockNumberBoxes();
        w.state().IncludeNumbers = {4, 6, 0, 0, 0, 0};
    };
    auto checkMode = [&] {
        QCOMPARE(ui.chkinclude->isEnabled(), includeRowEnabled);
        for (QLineEdit* box : ui.includeBoxes)
            QCOMPARE(box->isEnabled(), includeRowEnabled);
        // Disabling the row clears it; enabling it does not tick it.
        QVERIFY(!ui.chkinclude->isChecked());
        QCOMPARE(ui.includeBoxes[L2]->text(), u"00"_s);
        for (QLineEdit* box : ui.numberBoxes)
            QCOMPARE(box->isReadOnly(), boxesReadOnly);
        QCOMPARE(w.state().IncludeNumbers, (Selection{includeAtL1, 6, 0, 0, 0, 0}));
        // No option touches the list, the counter or the number boxes' texts.
        QCOMPARE(ui.numberBoxes[L3]->text(), u"17"_s);
        QCOMPARE(ui.lstlottolist->count(), 1);
        QCOMPARE(w.state().SelectionCount, 1);
        QVERIFY(w.messages->shown.isEmpty());
    };

    setOpposite();
    QSignalSpy clicks(button, &QRadioButton::clicked); // what the mode's set-up runs on
    const std::map<QString, Qt::Key> arrows{{u"Up"_s, Qt::Key_Up},
                                            {u"Down"_s, Qt::Key_Down},
                                            {u"Left"_s, Qt::Key_Left},
                                            {u"Right"_s, Qt::Key_Right}};
    if (way == u"click"_s) {
        choose(button);
    } else if (way == u"Space"_s) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    } else if (arrows.count(way)) {
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, arrows.at(way));
        QVERIFY(button->hasFocus());
    } else {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(way == u"toggle action"_s
                                                    ? QAccessibleActionInterface::toggleAction()
                                                    : QAccessibleActionInterface::pressAction());
    }
    QTRY_VERIFY(button->isChecked()); // the Press action shows the button pressed for a moment first
    QCOMPARE(clicks.count(), 1);      // the set-up runs once
    QVERIFY(!first->isChecked());
    checkMode();
    if (QTest::currentTestFailed())
        return;

    // A click on the option already selected sets the mode up again.
    setOpposite();
    choose(button);
    checkMode();
}

void StartCommandTest::ownNumbers_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line"); // the line added when accepted

    const QStringList good{u"5"_s, u"12"_s, u"23"_s, u"34"_s, u"45"_s, u"49"_s};
    auto with = [&good](Position position, const QString& text) {
        QStringList texts = good;
        texts[qsizetype(position)] = text;
        return texts;
    };
    QTest::newRow("the designed 00 boxes")
        << QStringList{u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s} << valueNotAllowed << zeroValues
        << QString();
    QTest::newRow("six good numbers") << good << QString() << QString() << u"001.  05-12-23-34-45-49"_s;
    QTest::newRow("kept in position order, leading zeros read")
        << QStringList{u"49"_s, u"07"_s, u"23"_s, u"1"_s, u"45"_s, u"12"_s} << QString() << QString()
        << u"001.  49-07-23-01-45-12"_s;
    QTest::newRow("50 in a box") << with(L3, u"50"_s) << valueNotAllowed << higherThan49 << QString();
    QTest::newRow("0 and 50: the 0 comes first")
        << QStringList{u"50"_s, u"12"_s, u"0"_s, u"34"_s, u"45"_s, u"49"_s} << valueNotAllowed << zeroValues
        << QString();
    QTest::newRow("letters") << with(L2, u"ab"_s) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("letters come before a 0")
        << QStringList{u"0"_s, u"x"_s, u"23"_s, u"34"_s, u"45"_s, u"49"_s} << valueNotAllowed << wholeNumbers
        << QString();
    QTest::newRow("an empty box") << with(L3, QString()) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("a lone sign") << with(L1, u"-"_s) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("a lone point") << with(L6, u"."_s) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("a negative number") << with(L1, u"-5"_s) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("a fraction") << with(L3, u".4"_s) << valueNotAllowed << wholeNumbers << QString();
    QTest::newRow("the same number twice") << with(L2, u"5"_s) << doubleSelection << sameNumbers << QString();
    QTest::newRow("the same number written two ways")
        << with(L2, u"05"_s) << doubleSelection << sameNumbers << QString();
}

void StartCommandTest::ownNumbers()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, line);

    TestWindow w;
    QVERIFY(w.open());
    setTexts(w.ui().numberBoxes, texts);
    // Enter in a number box runs Start like the button.
    QTest::keyClick(w.ui().numberBoxes[L6], Qt::Key_Return);

    if (message.isEmpty()) {
        QVERIFY(w.messages->shown.isEmpty());
        QCOMPARE(w.ui().lstlottolist->count(), 1);
        QCOMPARE(w.ui().lstlottolist->item(0)->text(), line);
        QCOMPARE(w.state().SelectionCount, 1);
        QCOMPARE(w.ui().lblrands->text(), u"R2.50"_s);
    } else {
        QCOMPARE(w.messages->shown, (QList<ShownMessage>{{Icon::Error, title, message}}));
        QCOMPARE(w.ui().lstlottolist->count(), 0);
        QCOMPARE(w.state().SelectionCount, 0);
    }
}

void StartCommandTest::ownSelectionUnlocksTheBoxes()
{
    TestWindow w;
    QVERIFY(w.open());
    setTexts(w.ui().numberBoxes, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    w->LockNumberBoxes();
    start(w);
    start(w); // the same six numbers again are a second selection, not a repeat within one
    for (QLineEdit* box : w.ui().numberBoxes)
        QVERIFY(!box->isReadOnly());
    QCOMPARE(lines(w.ui().lstlottolist),
             (QStringList{u"001.  01-02-03-04-05-06"_s, u"002.  01-02-03-04-05-06"_s}));
}

void StartCommandTest::repeatedIncludeNumbersRefuseBeforeTheLimit()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().optrnd);
    w.ui().chkinclude->setChecked(true);
    w.ui().includeBoxes[L2]->setText(u"12"_s);
    w.ui().includeBoxes[L5]->setText(u"12"_s);
    w.state().SelectionCount = 999;

    start(w);

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{Icon::Error, doubleSelection, sameNumbers}}));
    QCOMPARE(w.state().SelectionCount, 999); // the limit check has not run
    QCOMPARE(w.state().IncludeNumbers, (Selection{0, 12, 0, 0, 12, 0}));
    QCOMPARE(w.ui().lstlottolist->count(), 0);

    // Unset positions ("00") may repeat: all six are then drawn.
    setTexts(w.ui().includeBoxes, {u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s, u"00"_s});
    w.state().SelectionCount = 0;
    start(w);
    QCOMPARE(w.messages->shown.size(), 1);
    QCOMPARE(w.ui().lstlottolist->count(), 1);
    QVERIFY(sixDifferentFrom1To49(w.state().CurrentNumbers));
}

void StartCommandTest::includeAbove49IsRefusedAfterTheLimit()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.ui().chkinclude->setChecked(true);
    w.ui().includeBoxes[L4]->setText(u"50"_s);
    w.state().SelectionCount = 999;
    w.ui().lstlottolist->addItem(u"999.  01-02-03-04-05-06"_s);

    start(w);

    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{Icon::Information, maximum, limitReached},
                                                     {Icon::Error, valueNotAllowed, higherThan49}}));
    QCOMPARE(w.state().SelectionCount, 0);
    QCOMPARE(w.ui().lstlottolist->count(), 0);
}

void StartCommandTest::includeRowUnticked()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().optrnd);
    w.ui().includeBoxes[L3]->setText(u"12"_s);
    w.state().IncludeNumbers = {0, 0, 12, 0, 0, 0}; // left from an earlier Start
    w.clock->script({1});
    w.random->script({valueFor(1), valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});

    start(w);

    QCOMPARE(w.ui().includeBoxes[L3]->text(), u"00"_s);
    QCOMPARE(w.state().IncludeNumbers, Selection{});
    QCOMPARE(w.state().CurrentNumbers, (Selection{6, 5, 4, 3, 2, 1}));
}

void StartCommandTest::includeNumbersFixTheirPositions()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.ui().chkinclude->setChecked(true);
    w.ui().includeBoxes[L3]->setText(u"7"_s);
    w.ui().includeBoxes[L6]->setText(u"40"_s);
    w.state().RequestedAmount = 30;

    start(w);

    const QList<ListedSelection> lines = listed(w);
    QCOMPARE(lines.size(), 30);
    QVERIFY(wellFormedRun(lines));
    for (const ListedSelection& line : lines) {
        QCOMPARE(line.numbers[L3], 7);
        QCOMPARE(line.numbers[L6], 40);
    }
    QCOMPARE(messageTexts(w), QStringList{runDone(30)});
}

void StartCommandTest::oneRandomSelectionEnablesTheIncludeRow()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().optrnd);
    w->DisableIncludeRow(); // as a return from the Help window leaves it

    start(w);

    QVERIFY(w.ui().chkinclude->isEnabled());
    QVERIFY(!w.ui().chkinclude->isChecked());
    QVERIFY(w.messages->shown.isEmpty());
    QCOMPARE(w.ui().lstlottolist->count(), 1);
    QVERIFY(w.ui().lstlottolist->item(0)->text().startsWith(u"001.  "_s));
    for (QLineEdit* box : w.ui().numberBoxes)
        QVERIFY(box->isReadOnly());
}

void StartCommandTest::limitOf999_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<ShownMessage>>("messages");
    QTest::addColumn<int>("linesAfter");

    const ShownMessage limit{Icon::Information, maximum, limitReached};
    QTest::newRow("one random selection") << u"optrnd"_s << 999 << QList<ShownMessage>{limit} << 1;
    QTest::newRow("a counter of 1000 too") << u"optrnd"_s << 1000 << QList<ShownMessage>{limit} << 1;
    QTest::newRow("own numbers: the reset leaves 00 in the boxes")
        << u"optpickmyownnum"_s << 999
        << QList<ShownMessage>{limit, {Icon::Error, valueNotAllowed, zeroValues}} << 0;
    QTest::newRow("many random selections")
        << u"Optmultirnd"_s << 999
        << QList<ShownMessage>{limit, {Icon::Information, finishedSelection, runDone(3)}} << 3;
    QTest::newRow("SPOT-ON") << u"Optspotonrndlevone"_s << 999
                             << QList<ShownMessage>{limit, {Icon::Information, finishedSelection, spotOnDone}}
                             << 49;
    QTest::newRow("998 is below the limit") << u"optrnd"_s << 998 << QList<ShownMessage>{} << 2;
}

void StartCommandTest::limitOf999()
{
    QFETCH(QString, option);
    QFETCH(int, count);
    QFETCH(QList<ShownMessage>, messages);
    QFETCH(int, linesAfter);

    TestWindow w;
    QVERIFY(w.open());
    choose(w->findChild<QRadioButton*>(option));
    setTexts(w.ui().numberBoxes, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    w.ui().lstlottolist->addItem(u"998.  01-02-03-04-05-06"_s);
    w.state().SelectionCount = count;
    w.ui().txtamount->setText(u"3"_s); // the reset reads the amount afresh

    start(w);

    QCOMPARE(w.messages->shown, messages);
    if (!messages.isEmpty())
        QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(w.ui().lstlottolist->count(), linesAfter);
}

void StartCommandTest::multiSelectionRun_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("lines");

    QTest::newRow("ten selections") << 10 << 10;
    QTest::newRow("none for 0") << 0 << 0;
    QTest::newRow("none for a negative amount") << -3 << 0;
    QTest::newRow("none below the 16-bit range") << -40000 << 0;
}

void StartCommandTest::multiSelectionRun()
{
    QFETCH(int, amount);
    QFETCH(int, lines);

    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = amount;

    start(w);

    QCOMPARE(w.ui().lstlottolist->count(), lines);
    QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(w.messages->shown,
             (QList<ShownMessage>{{Icon::Information, finishedSelection, runDone(amount)}}));
    if (lines > 0)
        QCOMPARE(w.ui().lblrands->text(), u"R25.00"_s);
}

void StartCommandTest::runStopsAtTheListCapacity_data()
{
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("linesAdded");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("ends exactly at 1000") << 990 << 10 << 10 << QStringList{runDone(10)};
    QTest::newRow("would go past 1000") << 990 << 20 << 10 << QStringList{listFull};
    QTest::newRow("2,000,000 fills the list and stops") << 0 << 2000000 << 1000 << QStringList{listFull};
}

void StartCommandTest::runStopsAtTheListCapacity()
{
    QFETCH(int, countBefore);
    QFETCH(int, amount);
    QFETCH(int, linesAdded);
    QFETCH(QStringList, messages);

    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().SelectionCount = countBefore;
    w.state().RequestedAmount = amount;

    start(w);

    QCOMPARE(w.ui().lstlottolist->count(), linesAdded);
    QCOMPARE(listed(w).last().number, countBefore + linesAdded);
    QCOMPARE(w.state().SelectionCount, 1000);
    QCOMPARE(w.ui().lblrands->text(), u"R2,500.00"_s);
    QCOMPARE(messageTexts(w), messages);
}

void StartCommandTest::spotOnRun()
{
    TestWindow w;
    QVERIFY(w.open());
    w.ui().lstlottolist->addItems({u"001.  01-02-03-04-05-06"_s, u"002.  07-08-09-10-11-12"_s});
    w.state().SelectionCount = 2;
    choose(w.ui().Optspotonrndlevone);

    start(w);

    QVERIFY(spotOnSets(listed(w)));
    QCOMPARE(w.ui().lblrands->text(), u"R122.50"_s);
    QCOMPARE(w.messages->shown, (QList<ShownMessage>{{Icon::Information, finishedSelection, spotOnDone}}));
}

void StartCommandTest::boxesShowEachSelectionsFinalNumbers()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 30;
    int checked = 0;
    QObject::connect(w.ui().lstlottolist->model(), &QAbstractItemModel::rowsInserted, w.window.get(), [&] {
        for (Position p : AllPositions) {
            if (w.ui().numberBoxes[p]->text() != QString::number(w.state().CurrentNumbers[p]))
                return;
        }
        ++checked;
    });

    start(w);

    QCOMPARE(checked, 30);
}

void StartCommandTest::resetDuringARun()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 10;
    betweenSelections(w, 3, [&w] { QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton); });

    start(w);

    // Three selections, the reset, then the remaining seven numbered from 1 again.
    const QList<ListedSelection> lines = listed(w);
    QCOMPARE(lines.size(), 7);
    QVERIFY(wellFormedRun(lines));
    QCOMPARE(w.ui().lblrands->text(), u"R17.50"_s);
    QCOMPARE(messageTexts(w), QStringList{runDone(10)});
}

void StartCommandTest::amountChangedDuringARun()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 10;
    betweenSelections(w, 4, [&w] {
        w.ui().txtamount->selectAll();
        QTest::keyClicks(w.ui().txtamount, u"25"_s);
    });

    start(w);

    // The bound was fixed at the start; the message shows the amount as it is now.
    QCOMPARE(w.ui().lstlottolist->count(), 10);
    QCOMPARE(messageTexts(w), QStringList{runDone(25)});
}

void StartCommandTest::startDuringARunDoesNothing()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 10;
    betweenSelections(w, 2, [&w] {
        QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
        QTest::keyClick(w.ui().txtamount, Qt::Key_Return);
    });

    start(w);

    QCOMPARE(w.ui().lstlottolist->count(), 10);
    QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(messageTexts(w), QStringList{runDone(10)});
    // Once the run is over, Start works again.
    start(w);
    QCOMPARE(w.ui().lstlottolist->count(), 20);
}

// Counts the timer events that reach an object past every filter installed after this one.
class TimerCounter : public QObject
{
public:
    explicit TimerCounter(QObject* target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Timer ? 1 : 0;
        return false;
    }
};

void StartCommandTest::messageBoxDuringARunLetsTheWindowWork()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 20;
    TimerCounter listTimers(w.ui().lstlottolist);
    bool painting = false;
    int timersWhileShown = -1;
    w.messages->whileShown = [&] {
        if (!w->picker().isRunning())
            return; // the closing message
        // The box's own event loop: the window paints, and the list lays out its new lines once.
        painting = w->updatesEnabled();
        const int before = listTimers.count;
        QTest::qWait(30);
        timersWhileShown = listTimers.count - before;
    };
    betweenSelections(w, 3, [&w] {
        w.ui().txtamount->selectAll();
        QTest::keyClicks(w.ui().txtamount, u"3000000"_s); // refused with a box
    });

    start(w);

    QVERIFY(painting);
    QVERIFY2(timersWhileShown >= 1 && timersWhileShown < 100, qPrintable(QString::number(timersWhileShown)));
    QCOMPARE(w.ui().lstlottolist->count(), 20);
    QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(w.messages->shown.last(), (ShownMessage{Icon::Information, finishedSelection, runDone(10)}));
    QVERIFY(w->updatesEnabled());
}

void StartCommandTest::ownNumbersChosenDuringARun()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    choose(ui.Optmultirnd);
    w.state().RequestedAmount = 6;
    bool unlockedBetween = false;
    betweenSelections(w, 2, [&] {
        choose(ui.optpickmyownnum);
        unlockedBetween = !ui.numberBoxes[L1]->isReadOnly() && !ui.chkinclude->isEnabled();
    });

    start(w);

    QVERIFY(unlockedBetween);
    QCOMPARE(ui.lstlottolist->count(), 6);
    QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(messageTexts(w), QStringList{runDone(6)});
    QVERIFY(ui.numberBoxes[L1]->isReadOnly()); // locked again by the next draw
}

void StartCommandTest::spotOnChosenDuringARunWithIncludeNumbers()
{
    TestWindow w;
    QVERIFY(w.open());
    const MainWindowUi& ui = w.ui();
    choose(ui.Optmultirnd);
    ui.chkinclude->setChecked(true);
    ui.includeBoxes[L2]->setText(u"3"_s);
    ui.includeBoxes[L4]->setText(u"5"_s);
    w.state().RequestedAmount = 8;
    QList<ListedSelection> beforeSpotOnRun;
    betweenSelections(w, 1, [&] { choose(ui.Optspotonrndlevone); });
    w.messages->whileShown = [&] {
        if (beforeSpotOnRun.isEmpty())
            beforeSpotOnRun = listed(w);
    };

    start(w);

    // The rest of the run takes L1 from the counter where it can, and draws it where an include
    // number in force already holds that number.
    QCOMPARE(beforeSpotOnRun.size(), 8);
    QVERIFY(wellFormedRun(beforeSpotOnRun));
    for (qsizetype i = 0; i < beforeSpotOnRun.size(); ++i) {
        const Selection& numbers = beforeSpotOnRun[i].numbers;
        QCOMPARE(numbers[L2], 3);
        QCOMPARE(numbers[L4], 5);
        if (i >= 1 && i + 1 != 3 && i + 1 != 5)
            QCOMPARE(numbers[L1], i + 1);
    }
    // Then the same Start makes the 49 SPOT-ON sets, without the include numbers.
    QCOMPARE(messageTexts(w), (QStringList{runDone(8), spotOnDone}));
    QVERIFY(spotOnSets(listed(w)));
    QCOMPARE(w.state().IncludeNumbers, Selection{});
}

void StartCommandTest::closingTheWindowDuringARun_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("many random selections") << u"Optmultirnd"_s;
    QTest::newRow("SPOT-ON") << u"Optspotonrndlevone"_s;
}

void StartCommandTest::closingTheWindowDuringARun()
{
    QFETCH(QString, option);
    TestWindow w;
    QVERIFY(w.open());
    choose(w->findChild<QRadioButton*>(option));
    w.state().RequestedAmount = 40;
    betweenSelections(w, 5, [&w] { w->close(); });

    start(w);

    QVERIFY(!w->isVisible());
    QCOMPARE(w.ui().lstlottolist->count(), 5);
    QVERIFY(w.messages->shown.isEmpty());
    QVERIFY(!w->picker().isRunning());
}

void StartCommandTest::closingTheWindowDuringARunEndsTheProgram()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 1000;
    betweenSelections(w, 5, [&w] { w->close(); });
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    guard.start(20000);
    QTimer::singleShot(0, w.window.get(), [&w] { start(w); });

    QApplication::exec(); // returns once the last window has closed and the run has unwound

    QVERIFY(!timedOut);
    QCOMPARE(w.ui().lstlottolist->count(), 5);
    QVERIFY(w.messages->shown.isEmpty());
}

QTEST_MAIN(StartCommandTest)
#include "tst_startcommand.moc"
