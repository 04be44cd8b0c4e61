// A run and what it tells assistive tools: its boxes and cost are written once a frame, however
// many handlers run between its selections, and its new lines reach assistive tools once a frame
// too, while the list reads right, row by row, when the run is over.
#include "support/Runs.h"
#include "support/TestWindow.h"

#include <QAccessible>
#ifdef QUORELLE_TOOL_CALLS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#endif
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

void choose(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton);
}

// While a run goes on, from its first line on, counts the frames the window paints (the repaint
// requests that reach it: a run holds the others back), the calls of assistive tools that Qt's
// accessibility bridge answers, and the events that may run a handler, which has the run's latest
// texts written for it: every other event but the window's own layout and painting.
class RunWatch : public QObject
{
public:
    explicit RunWatch(const TestWindow& w)
        : w_(w)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~RunWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    int frames = 0;
    int handlerEvents = 0;
    int toolCalls = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!w_->picker().isRunning() || w_.ui().lstlottolist->count() == 0)
            return false;
        switch (event->type()) {
        case QEvent::UpdateRequest:
            frames += watched == w_.window.get() ? 1 : 0;
            break;
        case QEvent::LayoutRequest:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::UpdateLater:
            break;
        case QEvent::MetaCall:
            if (watched->inherits("QDBusVirtualObject")) {
                ++toolCalls;
                break;
            }
            ++handlerEvents;
            break;
        default:
            ++handlerEvents;
        }
        return false;
    }

private:
    const TestWindow& w_;
};

// The accessibility events sent while it lives, by kind and by the object they are about, as the
// bridge to a screen reader would get them.
class EventCounter
{
public:
    struct Seen
    {
        QAccessible::Event type;
        QObject* object;
        int child;
        QString name; // of the object the event is about, the child where there is one
    };

    EventCounter()
        : previous_(QAccessible::installUpdateHandler(&record))
    {
        current_ = this;
    }
    ~EventCounter()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count(QAccessible::Event type, const QObject* object) const
    {
        int found = 0;
        for (const Seen& event : events)
            found += event.type == type && event.object == object ? 1 : 0;
        return found;
    }

    QList<Seen> of(QAccessible::Event type, const QObject* object) const
    {
        QList<Seen> found;
        for (const Seen& event : events)
            if (event.type == type && event.object == object)
                found << event;
        return found;
    }

    QList<Seen> events;

private:
    static void record(QAccessibleEvent* event)
    {
        Seen seen{event->type(), event->object(), event->child(), QString()};
        if (QAccessibleInterface* iface = event->accessibleInterface())
            seen.name = iface->text(QAccessible::Name);
        if (current_)
            current_->events.append(seen);
    }

    static inline EventCounter* current_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

bool accessibilityListens()
{
    return !qEnvironmentVariableIsEmpty("QUORELLE_ATSPI");
}

// Every row of the list as an assistive tool reads it from the list: as many as its lines, each
// a list item named by its line. Empty when they are.
QString rowsDifferFromLines(const QListWidget* list)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(const_cast<QListWidget*>(list));
    if (table->childCount() != list->count())
        return u"%1 rows for %2 lines"_s.arg(table->childCount()).arg(list->count());
    for (int row = 0; row < list->count(); ++row) {
        QAccessibleInterface* child = table->child(row);
        if (!child || child->role() != QAccessible::ListItem)
            return u"row %1 is no list item"_s.arg(row);
        if (child->text(QAccessible::Name) != list->item(row)->text())
            return u"row %1 reads \"%2\" for \"%3\""_s.arg(row).arg(child->text(QAccessible::Name),
                                                                    list->item(row)->text());
    }
    return QString();
}

#ifdef QUORELLE_TOOL_CALLS
// The accessibility bus, as an assistive tool reaches it: its address from the session's bus.
QDBusConnection accessibilityBus()
{
    const QDBusMessage ask = QDBusMessage::createMethodCall(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s,
                                                            u"org.a11y.Bus"_s, u"GetAddress"_s);
    const QDBusMessage address = QDBusConnection::sessionBus().call(ask);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return QDBusConnection(QString());
    return QDBusConnection::connectToBus(address.arguments().constFirst().toString(), u"assistive tool"_s);
}

// The name of the program's own bridge on the bus: the other connection of this process.
QString bridgeName(const QDBusConnection& bus)
{
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (name.startsWith(u':') && name != bus.baseService() &&
            bus.interface()->servicePid(name).value() == uint(QCoreApplication::applicationPid()))
            return name;
    }
    return QString();
}
#endif

} // namespace

class AccessibleRunsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void aRunWritesItsTextsOnceAFrame_data();
    void aRunWritesItsTextsOnceAFrame();
    void aRunTellsAssistiveToolsOnceAFrame();
    void anAssistiveToolsCallDuringARunWritesNoText();
    void theListReadsRightAfterARun_data();
    void theListReadsRightAfterARun();
    void aListReviewedAfterARunIsReadLineByLine();
};

void AccessibleRunsTest::aRunWritesItsTextsOnceAFrame_data()
{
    QTest::addColumn<int>("handlerAt"); // the selection after which a handler runs; 0: none
    QTest::newRow("with no handler during the run") << 0;
    QTest::newRow("with a handler after the first selection") << 1;
    QTest::newRow("with a handler after selection 10") << 10;
}

// A handler between two selections has the texts written for it; what that write sets off in the
// window (the cost label's new size asks for a layout) is no handler, and has them written no
// more often than the frames show them.
void AccessibleRunsTest::aRunWritesItsTextsOnceAFrame()
{
    QFETCH(int, handlerAt);
    TestWindow w;
    QVERIFY(w.open());
    choose(w.ui().Optmultirnd);
    w.state().RequestedAmount = 300;
    std::map<QLineEdit*, int> writes;
    for (QLineEdit* box : w.ui().numberBoxes) {
        QObject::connect(box, &QLineEdit::textChanged, w.window.get(), [&w, &writes, box] {
            if (w->picker().isRunning())
                ++writes[box];
        });
    }
    bool handled = false;
    if (handlerAt > 0)
        betweenSelections(w, handlerAt, [&handled] { handled = true; });
    RunWatch watch(w);

    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);

    QCOMPARE(w.ui().lstlottolist->count(), 300);
    QCOMPARE(handled, handlerAt > 0);
    QVERIFY(watch.handlerEvents >= (handlerAt > 0 ? 1 : 0));
    for (QLineEdit* box : w.ui().numberBoxes) {
        QVERIFY2(writes[box] <= watch.frames + watch.handlerEvents,
                 qPrintable(
                     u"%1 written %2 times in %3 frames, with %4 events for handlers"_s.arg(box->objectName())
                         .arg(writes[box])
                         .arg(watch.frames)
                         .arg(watch.handlerEvents)));
    }
}

// What a run sends to assistive tools comes once a frame, not once a selection: the boxes' texts,
// the cost, and the list's new lines, the newest line standing for all added since the last.
void AccessibleRunsTest::aRunTellsAssistiveToolsOnceAFrame()
{
    TestWindow w;
    QVERIFY(w.open());
    if (!accessibilityListens())
        QSKIP("no assistive tool listens: Qt reports no change (run under with_atspi.sh)");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    const MainWindowUi& ui = w.ui();
    choose(ui.Optmultirnd);
    w.state().RequestedAmount = 1000;
    RunWatch watch(w);
    EventCounter events;

    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);

    QCOMPARE(ui.lstlottolist->count(), 1000);
    // Once more at the end, when the run is over and the window shows where it stopped.
    const int most = watch.frames + watch.handlerEvents + 1;
    const auto atMostOnceAFrame = [&watch, most](int sent, const QObject* object, const char* what) {
        return sent <= most
                   ? QString()
                   : u"%1 sent %2 %3 in %4 frames, with %5 events for handlers"_s.arg(object->objectName())
                         .arg(sent)
                         .arg(QLatin1StringView(what))
                         .arg(watch.frames)
                         .arg(watch.handlerEvents);
    };
    for (QLineEdit* box : ui.numberBoxes) {
        const int texts = events.count(QAccessible::TextUpdated, box) +
                          events.count(QAccessible::TextInserted, box) +
                          events.count(QAccessible::TextRemoved, box);
        QString fault = atMostOnceAFrame(texts, box, "text changes");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = atMostOnceAFrame(events.count(QAccessible::TextCaretMoved, box), box, "caret moves");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QString fault =
        atMostOnceAFrame(events.count(QAccessible::NameChanged, ui.lblrands), ui.lblrands, "name changes");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QList<EventCounter::Seen> rows = events.of(QAccessible::ObjectCreated, ui.lstlottolist);
    fault = atMostOnceAFrame(int(rows.size()), ui.lstlottolist, "new rows");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The last told is the last line.
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().child, 999);
    QCOMPARE(rows.last().name, ui.lstlottolist->item(999)->text());
}

// A tool asks for a box's text in the middle of a run: it reads what the last frame shows. Had its
// call the texts written, the write would be reported to the tool, which would ask again.
void AccessibleRunsTest::anAssistiveToolsCallDuringARunWritesNoText()
{
#ifndef QUORELLE_TOOL_CALLS
    QSKIP("no accessibility bus to call on this platform");
#else
    TestWindow w;
    QVERIFY(w.open());
    if (!accessibilityListens())
        QSKIP("no accessibility bus (run under with_atspi.sh)");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    const MainWindowUi& ui = w.ui();
    const QDBusConnection tool = accessibilityBus();
    QVERIFY(tool.isConnected());
    const QString bridge = bridgeName(tool);
    QVERIFY(!bridge.isEmpty());
    QLineEdit* box = ui.numberBoxes[L1];
    const QString path = u"/org/a11y/atspi/accessible/"_s +
                         QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box)));
    choose(ui.Optmultirnd);
    w.state().RequestedAmount = 1000;
    int writes = 0;
    QObject::connect(box, &QLineEdit::textChanged, w.window.get(), [&w, &writes] {
        if (w->picker().isRunning())
            ++writes;
    });
    std::optional<QDBusPendingCall> call;
    betweenSelections(w, 2, [&] {
        QDBusMessage getText =
            QDBusMessage::createMethodCall(bridge, path, u"org.a11y.atspi.Text"_s, u"GetText"_s);
        getText << 0 << -1;
        call = tool.asyncCall(getText);
    });
    RunWatch watch(w);

    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);

    QCOMPARE(ui.lstlottolist->count(), 1000);
    QVERIFY(call);
    QTRY_VERIFY(call->isFinished());
    const QDBusPendingReply<QString> text = *call;
    QVERIFY2(text.isValid(), qPrintable(text.error().message()));
    QVERIFY(!text.value().isEmpty());
    if (watch.toolCalls == 0)
        QSKIP("the tool's call was answered after the run");
    QVERIFY2(writes <= watch.frames + watch.handlerEvents,
             qPrintable(u"L1 written %1 times in %2 frames, with %3 events for handlers and %4 tool calls"_s
                            .arg(writes)
                            .arg(watch.frames)
                            .arg(watch.handlerEvents)
                            .arg(watch.toolCalls)));
#endif
}

void AccessibleRunsTest::theListReadsRightAfterARun_data()
{
    QTest::addColumn<QStringList>("steps"); // "one": a Start of one selection; "run N"; "new": File > New
    QTest::newRow("a run of 1000") << QStringList{u"run 1000"_s};
    QTest::newRow("a run after single selections") << QStringList{u"one"_s, u"one"_s, u"run 300"_s};
    QTest::newRow("a single selection after a run") << QStringList{u"run 300"_s, u"one"_s};
    QTest::newRow("a run after New") << QStringList{u"run 300"_s, u"new"_s, u"run 40"_s};
    QTest::newRow("two runs") << QStringList{u"run 300"_s, u"run 200"_s};
}

// An assistive tool reading the list after the run finds every line as a row, in order.
void AccessibleRunsTest::theListReadsRightAfterARun()
{
    QFETCH(QStringList, steps);
    TestWindow w;
    QVERIFY(w.open());
    if (!accessibilityListens())
        QSKIP("no assistive tool listens: Qt keeps no rows up to date (run under with_atspi.sh)");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    const MainWindowUi& ui = w.ui();
    // A tool that has read the list's rows before: Qt keeps those rows' objects, and moves them
    // at each insertion.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(ui.lstlottolist);
    int lines = 0;
    for (const QString& step : steps) {
        QVERIFY(rowsDifferFromLines(ui.lstlottolist).isEmpty());
        if (step == u"one") {
            choose(ui.optrnd);
            ++lines;
        } else if (step == u"new") {
            ui.newItem->trigger();
            lines = 0;
        } else {
            choose(ui.Optmultirnd);
            const int amount = step.mid(4).toInt();
            w.state().RequestedAmount = amount;
            lines += amount;
        }
        if (step != u"new")
            QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
        QCOMPARE(ui.lstlottolist->count(), lines);
        const QString fault = rowsDifferFromLines(ui.lstlottolist);
        QVERIFY2(fault.isEmpty(), qPrintable(step + u": "_s + fault));
        if (lines > 0)
            QCOMPARE(table->child(lines - 1)->text(QAccessible::Name),
                     ui.lstlottolist->item(lines - 1)->text());
    }
}

// After a run the user goes to the list and moves along it by arrows: each row the focus reaches
// is told with its own line.
void AccessibleRunsTest::aListReviewedAfterARunIsReadLineByLine()
{
    TestWindow w;
    QVERIFY(w.open());
    if (!accessibilityListens())
        QSKIP("no assistive tool listens: Qt reports no focus (run under with_atspi.sh)");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    const MainWindowUi& ui = w.ui();
    choose(ui.Optmultirnd);
    w.state().RequestedAmount = 300;
    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
    QCOMPARE(ui.lstlottolist->count(), 300);

    QListWidget* list = ui.lstlottolist;
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    EventCounter events;
    // -1: wherever the key takes it.
    const QList<std::pair<Qt::Key, int>> moves{{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 299},
                                               {Qt::Key_Up, 298}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1},
                                               {Qt::Key_Down, -1}};
    for (const auto& [key, expected] : moves) {
        const qsizetype before = events.of(QAccessible::Focus, list).size();
        QTest::keyClick(list, key);
        const QList<EventCounter::Seen> focus = events.of(QAccessible::Focus, list);
        QVERIFY(focus.size() > before);
        const int row = list->currentRow();
        if (expected >= 0)
            QCOMPARE(row, expected);
        QCOMPARE(focus.last().child, row);
        QCOMPARE(focus.last().name, list->item(row)->text());
    }
}

QTEST_MAIN(AccessibleRunsTest)
#include "tst_accessibleruns.moc"
