#include "gui/text/QtText.h"
#include "list/SelectionLine.h"
#include "support/Runs.h"
#include "support/SelectionChecks.h"
#include "support/TestWindow.h"
#include "support/Wine.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

using Icon = MessageIcon;

const QString valueNotAllowed = u"Value not allowed"_s;
const QString finishedSelection = u"Finished Selection"_s;

const QString higherThan49 = u"Lotto do not except numbers higher than 49."_s;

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

// What the boxes and the cost label say, read through the widgets or as an assistive tool reads them.
struct Shown
{
    QStringList boxes;
    QString cost;

    friend bool operator==(const Shown&, const Shown&) = default;
};

char* toString(const Shown& shown)
{
    return QTest::toString(shown.boxes.join(u' ') + u" / "_s + shown.cost);
}

Shown shownByWidgets(const TestWindow& w)
{
    Shown shown;
    for (QLineEdit* box : w.ui().numberBoxes)
        shown.boxes << box->text();
    shown.cost = w.ui().lblrands->text();
    return shown;
}

Shown shownToAssistiveTools(const TestWindow& w)
{
    Shown shown;
    for (QLineEdit* box : w.ui().numberBoxes)
        shown.boxes << QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value);
    shown.cost = QAccessible::queryAccessibleInterface(w.ui().lblrands)->text(QAccessible::Name);
    return shown;
}

// The boxes and cost of the n-th line of the list, as the window writes them.
Shown shownForLine(const TestWindow& w, int n)
{
    const ListedSelection line = parseLine(w.ui().lstlottolist->item(n - 1)->text());
    Shown shown;
    for (qint16 number : line.numbers)
        shown.boxes << QString::number(number);
    shown.cost = qtext(costCaption(line.number, numberLocale()));
    return shown;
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

    void includeRowUnticked();
    void includeNumbersFixTheirPositions();

    void resetDuringARun();
    void messageBoxDuringARunLetsTheWindowWork();
    void aRunShowsItsProgressOnceAFrame();
    void finishedRunIsOnScreenBeforeItsClosingMessage_data();
    void finishedRunIsOnScreenBeforeItsClosingMessage();
    void closingTheWindowDuringARun_data();
    void closingTheWindowDuringARun();
    void handlersDuringARunReadTheLatestSelection_data();
    void handlersDuringARunReadTheLatestSelection();
    void writesOfAHandlerDuringARunShowAtOnce();
    void aRunEndsShowingItsLastSelection_data();
    void aRunEndsShowingItsLastSelection();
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
    // The rules are the core's; these rows show the window reads the six boxes in order and shows
    // its refusals.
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
    QTest::newRow("six good numbers") << good << QString() << QString() << u"001.  05-12-23-34-45-49"_s;
    QTest::newRow("50 in a box") << with(L3, u"50"_s) << valueNotAllowed << higherThan49 << QString();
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

void StartCommandTest::includeRowUnticked()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().optrnd);
    w->DisableIncludeRow(); // as a return from the Help window leaves it
    w.ui().includeBoxes[L3]->setText(u"12"_s);
    w.state().IncludeNumbers = {0, 0, 12, 0, 0, 0}; // left from an earlier Start
    w.clock->script({1});
    w.random->script({valueFor(1), valueFor(2), valueFor(3), valueFor(4), valueFor(5), valueFor(6)});

    start(w);

    QCOMPARE(w.ui().includeBoxes[L3]->text(), u"00"_s);
    QCOMPARE(w.state().IncludeNumbers, Selection{});
    QCOMPARE(w.state().CurrentNumbers, (Selection{6, 5, 4, 3, 2, 1}));
    // The selection enables the row again, unticked, and is listed with the boxes locked.
    QVERIFY(w.ui().chkinclude->isEnabled());
    QVERIFY(!w.ui().chkinclude->isChecked());
    QVERIFY(w.messages->shown.isEmpty());
    QCOMPARE(lines(w.ui().lstlottolist), QStringList{u"001.  06-05-04-03-02-01"_s});
    for (QLineEdit* box : w.ui().numberBoxes)
        QVERIFY(box->isReadOnly());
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

// Counts the events of one type that reach an object past every filter installed after this one.
class EventCounter : public QObject
{
public:
    EventCounter(QObject* target, QEvent::Type type)
        : type_(type)
    {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};

void StartCommandTest::messageBoxDuringARunLetsTheWindowWork()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 20;
    EventCounter listTimers(w.ui().lstlottolist, QEvent::Timer);
    EventCounter costPaints(w.ui().lblrands, QEvent::Paint);
    int paintsWhileShown = -1;
    int timersWhileShown = -1;
    int passesWhileShown = -1;
    w.messages->whileShown = [&] {
        if (!w->picker().isRunning())
            return; // the closing message
        // The box's own event loop, until the window has nothing left to handle: it paints, and
        // the list lays out its new lines once, its timer then at rest.
        const int timersBefore = listTimers.count;
        const int paintsBefore = costPaints.count;
        w.ui().lblrands->update();
        QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
        passesWhileShown = 0;
        while (passesWhileShown < 1000 && loop->processEvents(QEventLoop::AllEvents))
            ++passesWhileShown;
        timersWhileShown = listTimers.count - timersBefore;
        paintsWhileShown = costPaints.count - paintsBefore;
    };
    betweenSelections(w, 3, [&w] {
        w.ui().txtamount->selectAll();
        QTest::keyClicks(w.ui().txtamount, u"3000000"_s); // refused with a box
    });

    start(w);

    QVERIFY2(passesWhileShown >= 0 && passesWhileShown < 1000,
             "the window's events end while the box is open");
    QVERIFY2(paintsWhileShown >= 1, "the window paints while the box is open");
    QVERIFY2(timersWhileShown >= 1 && timersWhileShown < 100, qPrintable(QString::number(timersWhileShown)));
    QCOMPARE(w.ui().lstlottolist->count(), 20);
    QVERIFY(wellFormedRun(listed(w)));
    QCOMPARE(w.messages->shown.last(), (ShownMessage{Icon::Information, finishedSelection, runDone(10)}));
    const int paintsAfterTheRun = costPaints.count;
    w.ui().lblrands->update();
    QTRY_VERIFY(costPaints.count > paintsAfterTheRun);
}

// Painting on every pass would cost more than the selections; never painting would leave the
// window frozen until the end of a long run.
void StartCommandTest::aRunShowsItsProgressOnceAFrame()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 300;
    EventCounter costPaints(w.ui().lblrands, QEvent::Paint);
    int paintsAtTheSecond = -1;
    int paintsAtTheHundredth = -1;
    int paintsAfterTheStall = -1;
    betweenSelections(w, 2, [&] { paintsAtTheSecond = costPaints.count; });
    betweenSelections(w, 102, [&] {
        paintsAtTheHundredth = costPaints.count;
        QThread::msleep(40); // a stall: a frame is due at the next pass
    });
    betweenSelections(w, 104, [&] { paintsAfterTheStall = costPaints.count; });

    start(w);

    QVERIFY(paintsAtTheSecond >= 0 && paintsAfterTheStall >= 0);
    QVERIFY2(paintsAtTheHundredth - paintsAtTheSecond < 50,
             qPrintable(QString::number(paintsAtTheHundredth - paintsAtTheSecond)));
    QVERIFY2(paintsAfterTheStall > paintsAtTheHundredth, "the frame after the stall paints the cost");
    QCOMPARE(w.ui().lstlottolist->count(), 300);
}

void StartCommandTest::finishedRunIsOnScreenBeforeItsClosingMessage_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("many random selections") << u"Optmultirnd"_s;
    QTest::newRow("SPOT-ON") << u"Optspotonrndlevone"_s;
}

// What the window system shows while the closing message is open: the run's last frame would
// show an earlier cost and earlier numbers there.
void StartCommandTest::finishedRunIsOnScreenBeforeItsClosingMessage()
{
    QFETCH(QString, option);
    if (QGuiApplication::platformName() == u"windows"_s && runsUnderWine())
        QSKIP("Under wine a line edit's themed frame has a white inner edge on the screen and none in the "
              "widget's own picture, so the two copies of every number box differ however current they are");
    TestWindow w;
    QVERIFY(w.open());
    choose(w->findChild<QRadioButton*>(option));
    w.state().RequestedAmount = 1000;
    QList<QWidget*> shown{w.ui().lblrands};
    for (QLineEdit* box : w.ui().numberBoxes)
        shown << box;
    QStringList differing;
    w.messages->whileShown = [&] {
        QScreen* screen = w->screen();
        for (QWidget* widget : shown) {
            const QPoint at = widget->mapTo(w.window.get(), QPoint(0, 0));
            const QImage onScreen =
                screen->grabWindow(w->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
            const QImage fresh = widget->grab().toImage();
            if (onScreen.convertToFormat(QImage::Format_RGB32) != fresh.convertToFormat(QImage::Format_RGB32))
                differing << widget->objectName();
        }
    };

    start(w);

    QCOMPARE(w.messages->shown.size(), 1);
    QCOMPARE(differing, QStringList());
}

void StartCommandTest::closingTheWindowDuringARun_data()
{
    // Both runs stop alike in the core; the window's close reaches them the same way.
    QTest::addColumn<QString>("option");
    QTest::newRow("many random selections") << u"Optmultirnd"_s;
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

void StartCommandTest::handlersDuringARunReadTheLatestSelection_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("a timer") << u"timer"_s;
    QTest::newRow("a posted event") << u"posted event"_s;
    QTest::newRow("an accessibility query") << u"accessibility query"_s;
    QTest::newRow("a press on Reset, before it resets") << u"Reset pressed"_s;
    QTest::newRow("a click on an option") << u"option clicked"_s;
    QTest::newRow("a message box opened mid-run") << u"message box"_s;
}

// Whatever runs between two selections sees the selection last listed, though the run paints its
// boxes and cost only once a frame.
void StartCommandTest::handlersDuringARunReadTheLatestSelection()
{
    QFETCH(QString, way);
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 40;
    constexpr int at = 23;
    // The line the look comes after, as the list holds it then (before a reset clears it).
    std::optional<Shown> listed;
    betweenSelections(w, at, [&] { listed = shownForLine(w, at); });
    std::optional<Shown> seen;
    int listedWhenSeen = -1;
    const auto look = [&] {
        listedWhenSeen = w.ui().lstlottolist->count();
        seen = way == u"accessibility query" ? shownToAssistiveTools(w) : shownByWidgets(w);
    };
    if (way == u"posted event") {
        auto added = std::make_shared<int>(0);
        QObject::connect(w.ui().lstlottolist->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&, added] {
                             if (++*added == at)
                                 QMetaObject::invokeMethod(w.window.get(), look, Qt::QueuedConnection);
                         });
    } else if (way == u"Reset pressed") {
        QObject::connect(w.ui().cmdreset, &QPushButton::pressed, w.window.get(), look);
        betweenSelections(w, at, [&w] { QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton); });
    } else if (way == u"option clicked") {
        QObject::connect(w.ui().Optmultirnd, &QRadioButton::clicked, w.window.get(), look);
        betweenSelections(w, at, [&w] { choose(w.ui().Optmultirnd); });
    } else if (way == u"message box") {
        w.messages->whileShown = [&] {
            if (w->picker().isRunning())
                look();
        };
        betweenSelections(w, at, [&w] {
            w.ui().txtrandtosets->selectAll();
            QTest::keyClick(w.ui().txtrandtosets, Qt::Key_Delete); // an empty budget: refused with a box
        });
    } else {
        betweenSelections(w, at, look);
    }

    start(w);

    QVERIFY(seen && listed);
    QCOMPARE(listedWhenSeen, at);
    QCOMPARE(*seen, *listed);
}

// A handler between two selections reads back what it has just written.
void StartCommandTest::writesOfAHandlerDuringARunShowAtOnce()
{
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 30;
    std::optional<Shown> afterReset;
    betweenSelections(w, 12, [&] {
        QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
        afterReset = shownByWidgets(w);
    });

    start(w);

    QVERIFY(afterReset);
    const Shown zeros{QStringList(6, u"00"_s), u"R0.00"_s};
    QCOMPARE(*afterReset, zeros);
    QCOMPARE(w.ui().lstlottolist->count(), 18);
    QCOMPARE(shownByWidgets(w), shownForLine(w, 18));
}

void StartCommandTest::aRunEndsShowingItsLastSelection_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("closeAfter"); // the window is closed after this selection; 0: never
    QTest::addColumn<int>("lines");

    const QString many = u"Optmultirnd"_s;
    QTest::newRow("a run of one") << many << 1 << 0 << 1;
    QTest::newRow("a run of two") << many << 2 << 0 << 2;
    QTest::newRow("a run of 1000") << many << 1000 << 0 << 1000;
    QTest::newRow("a run stopped by the full list") << many << 1200 << 0 << 1000;
    QTest::newRow("SPOT-ON") << u"Optspotonrndlevone"_s << 0 << 0 << 49;
    QTest::newRow("a run whose window closes after selection 7") << many << 300 << 7 << 7;
}

// What the window shows after a run, and under its closing message, is the last line's.
void StartCommandTest::aRunEndsShowingItsLastSelection()
{
    QFETCH(QString, option);
    QFETCH(int, amount);
    QFETCH(int, closeAfter);
    QFETCH(int, lines);
    TestWindow w;
    QVERIFY(w.open());
    choose(w->findChild<QRadioButton*>(option));
    w.state().RequestedAmount = amount;
    std::optional<Shown> underTheMessage;
    w.messages->whileShown = [&] {
        underTheMessage = shownByWidgets(w);
    };
    if (closeAfter > 0)
        betweenSelections(w, closeAfter, [&w] { w->close(); });

    start(w);

    QCOMPARE(w.ui().lstlottolist->count(), lines);
    Shown last = shownForLine(w, lines);
    if (option == u"Optspotonrndlevone")
        last.boxes[0] = u"00"_s; // the counter stands at L1 in the list only
    QCOMPARE(shownByWidgets(w), last);
    QCOMPARE(shownToAssistiveTools(w), last);
    if (closeAfter == 0) {
        QVERIFY(underTheMessage);
        QCOMPARE(*underTheMessage, last);
    }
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
