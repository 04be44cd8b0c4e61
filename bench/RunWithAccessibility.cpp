// A run of 1000 drawn selections in the real window with the desktop's accessibility on (a private
// D-Bus session whose accessibility bus has org.a11y.Status.IsEnabled true, no screen reader
// attached), against the same run with it off; how a selection late in the run compares with one
// early in it; and how many accessibility events the run sends to assistive tools.
//
// Qt's bridge to assistive tools comes on with the session and never goes off, so each side runs
// in a process of its own (this program again, in the child mode below), on the same kind of X
// server, in turns.
#include "engine/FixedSequenceRandom.h"
#include "engine/SystemClock.h"
#include "Goals.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/MainWindowUi.h"
#include "Median.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingPrinter.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

constexpr int selections = 1000;
// Runs of each side, in turns of this many runs a process.
constexpr int turns = 4;
constexpr int runsATurn = 2;

// Set in a child: "on" where the accessibility bus is expected, "off" where it is not.
const char* const childVariable = "QUORELLE_BENCH_ACCESSIBILITY_CHILD";
const char* const childBenchmark = "accessibleRunChild";
// What a child prints for its parent, one line each.
const QByteArray runLine = "quorelle-accessible-run:";
const QByteArray eventsLine = "quorelle-accessible-events:";
const QByteArray failedLine = "quorelle-accessible-failed:";

// How many signals Qt 6.4's bridge sends an assistive tool that listens to every event, for an
// event: Qt's reports of a list's model changes, of moves and of most others stay in the program.
int atspiSignals(const QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return 1;
    case QAccessible::TextUpdated: { // the text removed, then the text inserted
        const auto* update = static_cast<const QAccessibleTextUpdateEvent*>(event);
        return (update->textRemoved().isEmpty() ? 0 : 1) + (update->textInserted().isEmpty() ? 0 : 1);
    }
    case QAccessible::Focus: // the focus leaving the last object, coming to this one, and the focus
        return 3;
    case QAccessible::StateChanged: {
        const QAccessible::State changed =
            static_cast<const QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.checked || changed.focused)
            return 1;
        return changed.active || changed.disabled ? 2 : 0;
    }
    default:
        return 0;
    }
}

// The accessibility events sent while it lives: those Qt makes, and the signals they become.
class EventCount
{
public:
    EventCount()
        : previous_(QAccessible::installUpdateHandler(&count))
    {
        current_ = this;
    }
    ~EventCount()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;

    int events = 0;
    int signals = 0;

private:
    static void count(QAccessibleEvent* event)
    {
        if (!current_)
            return;
        ++current_->events;
        current_->signals += atspiSignals(event);
    }

    static inline EventCount* current_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

struct ChildRun
{
    int startSecond = 0;
    double milliseconds = 0;
    double lateOverEarly = 0;
};

// An empty list, and the mode that draws 1000 selections at a Start.
void prepareRun(MainWindow& window)
{
    const MainWindowUi& ui = window.ui();
    QTest::mouseClick(ui.cmdreset, Qt::LeftButton);
    QTest::mouseClick(ui.Optmultirnd, Qt::LeftButton);
    window.pickerState().RequestedAmount = selections;
    QCoreApplication::processEvents();
}

// The run of 1000, from the click on Start to the last lines painted.
ChildRun run(MainWindow& window)
{
    const MainWindowUi& ui = window.ui();
    ChildRun run;
    std::vector<qint64> added;
    added.reserve(selections);
    QElapsedTimer timer;
    const QMetaObject::Connection counting =
        QObject::connect(ui.lstlottolist->model(), &QAbstractItemModel::rowsInserted, &window,
                         [&] { added.push_back(timer.nsecsElapsed()); });
    run.startSecond = SystemClock().secondOfMinute();
    timer.start();
    QTest::mouseClick(ui.cmdstart, Qt::LeftButton);
    QCoreApplication::processEvents();
    run.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(counting);
    if (added.size() == selections) {
        // Each window by the median time of its selections, as the run without accessibility is
        // measured: a frame lands in one window or the other by chance of the run's pace.
        const auto medianInterval = [&added](std::size_t first, std::size_t last) {
            std::vector<double> intervals;
            for (std::size_t i = first; i <= last; ++i)
                intervals.push_back(double(added[i] - added[i - 1]));
            return bench::median(std::move(intervals));
        };
        run.lateOverEarly = medianInterval(900, 999) / medianInterval(1, 100);
    }
    return run;
}

// The child: runs in the window as the program makes it (only the message boxes and the printer
// are recorded), says what it measured on its output, and with accessibility on counts the events
// of one more run.
void accessibleRunChild(benchmark::State& state)
{
    const bool on = qgetenv(childVariable) == "on";
    for (auto _ : state) {
        MainWindow window(MainWindowServices{
            std::make_unique<SystemClock>(), std::make_unique<FixedSequenceRandom>(),
            std::make_unique<RecordingMessageBox>(), std::make_unique<RecordingPrinter>()});
        QSignalSpy activations(&window, &MainWindow::activationSequenceDone);
        window.show();
        window.activateWindow();
        const auto fail = [&state](const char* fault) {
            std::printf("%s %s\n", failedLine.constData(), fault);
            std::fflush(stdout);
            state.SkipWithError(fault);
        };
        if (!QTest::qWaitForWindowActive(&window) || (activations.isEmpty() && !activations.wait())) {
            fail("the window did not open");
            return;
        }
        // The bridge comes on once it has reached the accessibility bus.
        if (!QTest::qWaitFor([on] { return QAccessible::isActive() == on; }, on ? 10000 : 0)) {
            fail(on ? "accessibility is not on" : "accessibility is on");
            return;
        }
        for (int i = 0; i < runsATurn; ++i) {
            prepareRun(window);
            const ChildRun measured = run(window);
            std::printf("%s %d %.4f %.4f\n", runLine.constData(), measured.startSecond, measured.milliseconds,
                        measured.lateOverEarly);
        }
        if (on) {
            // Counted apart: counting takes the bridge's place, which would then send nothing.
            prepareRun(window);
            EventCount count;
            run(window);
            std::printf("%s %d %d\n", eventsLine.constData(), count.signals, count.events);
        }
    }
    std::fflush(stdout);
}

struct Turn
{
    QList<ChildRun> runs;
    int signals = -1;
    int events = -1;
    QString fault; // empty when the turn ran
    bool skipped = false;
};

// Runs the child in a private D-Bus session, with the accessibility bus or without, on this X
// server or, from another platform, on a private Xvfb of its own.
Turn runChild(bool on)
{
    QStringList arguments{QStringLiteral(QUORELLE_BENCH_WITH_ACCESSIBILITY), on ? u"on"_s : u"off"_s};
    if (QGuiApplication::platformName() != u"xcb")
        arguments << u"bash"_s << QStringLiteral(QUORELLE_BENCH_WITH_XVFB);
    arguments << QCoreApplication::applicationFilePath()
              << u"--benchmark_filter=^%1/"_s.arg(QLatin1StringView(childBenchmark));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), on ? u"on"_s : u"off"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    child.setProcessEnvironment(environment);
    child.start(u"bash"_s, arguments);
    Turn turn;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        turn.fault = u"the child did not end"_s;
        return turn;
    }
    if (child.exitCode() == 77) {
        turn.skipped = true;
        turn.fault = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        return turn;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.first() == runLine && words.size() == 4)
            turn.runs.append({words[1].toInt(), words[2].toDouble(), words[3].toDouble()});
        else if (words.first() == eventsLine && words.size() == 3) {
            turn.signals = words[1].toInt();
            turn.events = words[2].toInt();
        } else if (words.first() == failedLine)
            turn.fault = QString::fromLocal8Bit(line.mid(failedLine.size())).trimmed();
    }
    if (turn.fault.isEmpty() && (turn.runs.size() != runsATurn || (on && turn.signals < 0)))
        turn.fault = u"the child said nothing of its runs (status %1): %2"_s.arg(child.exitCode())
                         .arg(QString::fromLocal8Bit(child.readAllStandardError()).right(400));
    return turn;
}

// A turn's runs start in the same minute, not in its last seconds: how many values a selection
// draws grows with the second, and falls back at the minute's turn.
void waitForRoomInTheMinute()
{
    if (qEnvironmentVariableIntValue("QUORELLE_BENCH_ANY_SECOND") == 1)
        return;
    SystemClock clock;
    while (clock.secondOfMinute() >= 50)
        QThread::msleep(100);
}

void thousandSelectionRunWithAccessibility(benchmark::State& state)
{
    std::vector<double> offMs;
    std::vector<double> onMs;
    std::vector<double> onLateOverEarly;
    std::vector<double> offLateOverEarly;
    std::vector<double> signals;
    std::vector<double> events;
    for (auto _ : state) {
        for (int t = 0; t < turns; ++t) {
            waitForRoomInTheMinute();
            // In turns which side goes first.
            const bool onFirst = t % 2 == 1;
            const Turn first = runChild(onFirst);
            const Turn second = runChild(!onFirst);
            for (const Turn* turn : {&first, &second}) {
                if (turn->skipped) {
                    state.SkipWithError(qPrintable(u"skipped: "_s + turn->fault));
                    return;
                }
                if (!turn->fault.isEmpty()) {
                    state.SkipWithError(qPrintable(turn->fault));
                    return;
                }
            }
            const Turn& on = onFirst ? first : second;
            const Turn& off = onFirst ? second : first;
            for (const ChildRun& run : on.runs) {
                std::printf("accessibility on:  starts at second %2d, run %.2f ms, late over early %.2f\n",
                            run.startSecond, run.milliseconds, run.lateOverEarly);
                onMs.push_back(run.milliseconds);
                onLateOverEarly.push_back(run.lateOverEarly);
            }
            for (const ChildRun& run : off.runs) {
                std::printf("accessibility off: starts at second %2d, run %.2f ms, late over early %.2f\n",
                            run.startSecond, run.milliseconds, run.lateOverEarly);
                offMs.push_back(run.milliseconds);
                offLateOverEarly.push_back(run.lateOverEarly);
            }
            std::printf("accessibility on:  a run sent %d signals to assistive tools, of %d events\n",
                        on.signals, on.events);
            signals.push_back(on.signals);
            events.push_back(on.events);
        }
    }
    std::fflush(stdout);
    const char* name = "thousandSelectionRunWithAccessibility";
    state.counters["run_ms_accessibility_off"] = bench::median(offMs);
    state.counters["run_ms_accessibility_on"] = bench::median(onMs);
    state.counters["late_over_early_accessibility_off"] = bench::median(offLateOverEarly);
    state.counters["events_in_the_program"] = bench::median(events);
    bench::reportAgainstGoal(state, name, "on_over_off", bench::median(onMs) / bench::median(offMs), 1.5);
    bench::reportAgainstGoal(state, name, "late_over_early", bench::median(onLateOverEarly), 1.5);
    bench::reportAgainstGoal(state, name, "events_to_tools", bench::median(signals), 300);
}

// The child mode only measures, for its parent; the parent's benchmark is registered otherwise.
[[maybe_unused]] const bool registered = [] {
    if (qEnvironmentVariableIsSet(childVariable))
        benchmark::RegisterBenchmark(childBenchmark, &accessibleRunChild)->Iterations(1);
    else
        benchmark::RegisterBenchmark("thousandSelectionRunWithAccessibility",
                                     &thousandSelectionRunWithAccessibility)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

} // namespace
