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

// The descriptions given while it lives, as the bridge to a screen reader reads them when the
// change is sent, with the object they were given to.
class DescriptionRecorder
{
public:
    struct Given
    {
        QObject* object;
        QString text;
    };

    DescriptionRecorder()
        : previous_(QAccessible::installUpdateHandler(&record))
    {
        current_ = &given;
    }
    ~DescriptionRecorder()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    DescriptionRecorder(const DescriptionRecorder&) = delete;
    DescriptionRecorder& operator=(const DescriptionRecorder&) = delete;

    // The texts a screen reader speaks: an empty description is not spoken.
    QStringList spoken() const
    {
        QStringList texts;
        for (const Given& g : given)
            if (!g.text.isEmpty())
                texts << g.text;
        return texts;
    }

    QList<Given> given;

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::DescriptionChanged || !current_)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        current_->append({event->object(), iface ? iface->text(QAccessible::Description) : QString()});
    }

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
    const QListWidget* list = w.ui().lstlottolist;
    return list->item(list->count() - 1)->text() + u". "_s + w.ui().lblrands->text();
}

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
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt sends no accessibility event while no assistive tool listens.
        if (qEnvironmentVariableIsEmpty("QUORELLE_ATSPI"))
            QSKIP("no assistive tool listens: Qt sends no accessibility event (run under with_atspi.sh)");
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }
    void resultIsSpokenOnceWhereTheFocusIs_data();
    void resultIsSpokenOnceWhereTheFocusIs();
    void descriptionOfItsOwnComesBackUnspoken();
};

void AnnouncementTest::resultIsSpokenOnceWhereTheFocusIs_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("action");
    QTest::addColumn<std::function<QString(const TestWindow&)>>("expected");
    QTest::addColumn<int>("boxes");

    QTest::newRow("Start adds one line") << Step(oneRandom) << Step(pressStart)
                                         << std::function<QString(const TestWindow&)>(lastLineAndCost) << 0;
    QTest::newRow("a run of ten is spoken once, after its closing message") << Step([](const TestWindow& w) {
        QTest::mouseClick(w.ui().Optmultirnd, Qt::LeftButton);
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
    const qsizetype shownBefore = w.messages->shown.size();
    const int linesBefore = w.ui().lstlottolist->count();
    DescriptionRecorder recorder;
    action(w);
    QCOMPARE(w.messages->shown.size() - shownBefore, boxes);

    const QString text = expected(w);
    QCOMPARE(recorder.spoken(), text.isEmpty() ? QStringList() : QStringList{text});
    for (const DescriptionRecorder::Given& given : recorder.given)
        QCOMPARE(given.object, QApplication::focusWidget());
    // Spoken once, whatever the number of lines: a run of ten adds ten.
    if (qstrcmp(QTest::currentDataTag(), "a run of ten is spoken once, after its closing message") == 0)
        QCOMPARE(w.ui().lstlottolist->count() - linesBefore, 10);
    // The focused control reads as it did before.
    QVERIFY(QApplication::focusWidget()->accessibleDescription().isEmpty());
}

void AnnouncementTest::descriptionOfItsOwnComesBackUnspoken()
{
    TestWindow w;
    QVERIFY(w.open());
    oneRandom(w);
    w.ui().cmdstart->setAccessibleDescription(u"Adds a selection"_s);
    DescriptionRecorder recorder;
    pressStart(w);
    QCOMPARE(recorder.spoken(), QStringList{lastLineAndCost(w)});
    QCOMPARE(w.ui().cmdstart->accessibleDescription(), u"Adds a selection"_s);
}

QTEST_MAIN(AnnouncementTest)
#include "tst_announcements.moc"
