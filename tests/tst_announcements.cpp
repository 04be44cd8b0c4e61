/*
 * Checks, for a set of user actions, what a window announces to assistive tools through Qt's
 * accessibility events. Each data row supplies a step that prepares the window, the step under
 * test, a function that gives the expected text, and the number of message boxes the step opens.
 * The test opens a fresh window, prepares it, and only then installs a recorder as Qt's
 * accessibility update handler, so announcements sent during preparation do not count. The
 * expected text is worked out after the action, because it is mostly read from the window's own
 * labels and list. All rows are skipped unless QUORELLE_ATSPI is set.
 */
#include "support/TestWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// The notifications that appear while it lives, with their text as the bridge to a screen reader
// reads it when the event is sent.
class NotificationRecorder
{
public:
    struct Given
    {
        // Not owned; the test compares it with the focus widget and asks Qt for its accessible
        // interface.
        QObject* object;
        QString text;
    };

    // Members are set up in declaration order, so the list exists before the handler is installed.
    // Events arriving before current_ is set are dropped by the null check in record().
    NotificationRecorder()
        : previous_(QAccessible::installUpdateHandler(&record))
    {
        current_ = &given;
    }
    ~NotificationRecorder()
    {
        // Puts back the handler that was there before, so recorders must end in the reverse order
        // of their creation.
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    // A copy would restore the handler and clear current_ a second time, while the other object
    // might still be recording.
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    // Keeps order and duplicates: a result announced twice gives two entries and so differs from
    // the one-entry list the test expects.
    QStringList spoken() const
    {
        QStringList texts;
        for (const Given& g : given)
            texts << g.text;
        return texts;
    }

    QList<Given> given;

private:
    // Qt takes a plain function pointer here, so this is static and finds its recorder through
    // current_. It does not pass events on to the previous handler.
    static void record(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::ObjectShow || !current_)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        // The name is read during the event, so a later change to the object does not alter what
        // was recorded.
        if (iface && iface->role() == QAccessible::Notification)
            current_->append({event->object(), iface->text(QAccessible::Name)});
    }

    // One pointer for the whole program, hence one recorder at a time.
    static inline QList<Given>* current_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

using Step = std::function<void(const TestWindow&)>;

void pressStart(const TestWindow& w)
{
    w.ui().cmdstart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ui().cmdstart, Qt::Key_Space);
}

void oneRandom(const TestWindow& w)
{
    QTest::mouseClick(w.ui().optrnd, Qt::LeftButton);
}

// The last line and the cost, as the window shows them.
QString lastLineAndCost(const TestWindow& w)
{
    // Needs at least one line in the list, since item(-1) gives null. A last line "A" with a cost
    // of "R5.00" gives "A. R5.00".
    const QListWidget* list = w.ui().lstlottolist;
    return list->item(list->count() - 1)->text() + u". "_s + w.ui().lblrands->text();
}

// Ignores the window; the parameter is there so that it fits the same column as the other
// expectations.
QString emptyList(const TestWindow&)
{
    return u"Selections empty. R0.00"_s;
}

QString count(const TestWindow& w)
{
    return u"I can get "_s + w.ui().lblrandtosets->text() + u" selection/s."_s;
}

QString nothing(const TestWindow&)
{
    return QString();
}

} // namespace

class AnnouncementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps number text built from the default locale independent of the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt sends no accessibility event while no assistive tool listens.
        if (qEnvironmentVariableIsEmpty("QUORELLE_ATSPI"))
            QSKIP("no assistive tool listens: Qt sends no accessibility event (run under with_atspi.sh)");
        // Activation can come some time after the program starts, so this runs the event loop for
        // up to ten seconds until it does.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }
    void resultIsSpokenOnceWhereTheFocusIs_data();
    void resultIsSpokenOnceWhereTheFocusIs();
};

void AnnouncementTest::resultIsSpokenOnceWhereTheFocusIs_data()
{
    // Qt Test checks the type of each streamed value against its column, so the rows wrap
    // functions and lambdas explicitly in the std::function type.
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("action");
    QTest::addColumn<std::function<QString(const TestWindow&)>>("expected");
    QTest::addColumn<int>("boxes");

    QTest::newRow("Start adds one line") << Step(oneRandom) << Step(pressStart)
                                         << std::function<QString(const TestWindow&)>(lastLineAndCost) << 0;
    QTest::newRow("a run of ten is spoken once, after its closing message") << Step([](const TestWindow& w) {
        QTest::mouseClick(w.ui().Optmultirnd, Qt::LeftButton);
        // setText replaces the whole text and emits textChanged but not textEdited, unlike typing.
        w.ui().txtamount->setText(u"10"_s);
    }) << Step(pressStart) << std::function<QString(const TestWindow&)>(lastLineAndCost)
                                                                            << 1;
    QTest::newRow("SPOT-ON after a selection") << Step([](const TestWindow& w) {
        oneRandom(w);
        pressStart(w);
        QTest::mouseClick(w.ui().Optspotonrndlevone, Qt::LeftButton);
    }) << Step(pressStart) << std::function<QString(const TestWindow&)>(lastLineAndCost)
                                               << 1;
    QTest::newRow("Reset") << Step([](const TestWindow& w) {
        oneRandom(w);
        pressStart(w);
    }) << Step([](const TestWindow& w) {
        w.ui().cmdreset->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.ui().cmdreset, Qt::Key_Space);
    }) << std::function<QString(const TestWindow&)>(emptyList)
                           << 0;
    QTest::newRow("File > New") << Step([](const TestWindow& w) {
        oneRandom(w);
        pressStart(w);
    }) << Step([](const TestWindow& w) { w.ui().newItem->trigger(); })
                                << std::function<QString(const TestWindow&)>(emptyList) << 0;
    QTest::newRow("a budget typed") << Step([](const TestWindow& w) {
        QLineEdit* budget = w.ui().txtrandtosets;
        budget->setFocus(Qt::TabFocusReason);
        // With everything selected, the key typed next replaces the old budget instead of adding
        // to it: the text becomes "1".
        budget->selectAll();
    }) << Step([](const TestWindow& w) { QTest::keyClick(w.ui().txtrandtosets, Qt::Key_1); })
                                    << std::function<QString(const TestWindow&)>(count) << 0;
    QTest::newRow("a key that leaves the budget as it is")
        << Step([](const TestWindow& w) { w.ui().txtrandtosets->setFocus(Qt::TabFocusReason); })
        << Step([](const TestWindow& w) { QTest::keyClick(w.ui().txtrandtosets, Qt::Key_Left); })
        << std::function<QString(const TestWindow&)>(nothing) << 0;
    QTest::newRow("a refused budget: only its box") << Step([](const TestWindow& w) {
        QLineEdit* budget = w.ui().txtrandtosets;
        budget->setFocus(Qt::TabFocusReason);
        budget->selectAll();
    }) << Step([](const TestWindow& w) { QTest::keyClick(w.ui().txtrandtosets, Qt::Key_X); })
                                                    << std::function<QString(const TestWindow&)>(nothing)
                                                    << 1;
    QTest::newRow("a refused Start: only its box") << Step([](const TestWindow&) {}) << Step(pressStart)
                                                   << std::function<QString(const TestWindow&)>(nothing) << 1;
}

void AnnouncementTest::resultIsSpokenOnceWhereTheFocusIs()
{
    QFETCH(Step, before);
    QFETCH(Step, action);
    QFETCH(std::function<QString(const TestWindow&)>, expected);
    QFETCH(int, boxes);

    TestWindow w;
    QVERIFY(w.open());
    before(w);
    // Taken after the preparation, so that only boxes opened by the action count: 2 before and 3
    // after would give 1.
    const qsizetype shownBefore = w.messages->shown.size();
    const int linesBefore = w.ui().lstlottolist->count();
    // Declared after the window, so it is destroyed first and the old handler is back before the
    // window goes.
    NotificationRecorder recorder;
    action(w);
    QCOMPARE(w.messages->shown.size() - shownBefore, boxes);

    const QString text = expected(w);
    // A result waits for the window to be active with a focus, which a busy window system may give
    // a moment later.
    if (text.isEmpty())
        QCOMPARE(recorder.spoken(), QStringList());
    else
        QTRY_COMPARE(recorder.spoken(), QStringList{text});
    // The focus stays where it was: the notification takes none. Nor does it take a place on the
    // screen, where a review of the screen would read it as a line of its own.
    for (const NotificationRecorder::Given& given : recorder.given) {
        // Also holds when no widget has the focus, as focusWidget() is then null.
        QVERIFY(QApplication::focusWidget() != given.object);
        QVERIFY(QAccessible::queryAccessibleInterface(given.object)->rect().isEmpty());
    }
    // Spoken once, whatever the number of lines: a run of ten adds ten.
    if (qstrcmp(QTest::currentDataTag(), "a run of ten is spoken once, after its closing message") == 0)
        QCOMPARE(w.ui().lstlottolist->count() - linesBefore, 10);
}

QTEST_MAIN(AnnouncementTest)
#include "tst_announcements.moc"
