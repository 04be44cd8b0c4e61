// A run of 1000 drawn selections in the real window, on the real clock and the program's own
// random values (only the message boxes are scripted), against the strict floor in the same
// window: per selection six box writes, the cost label set and sized to its text, one list line
// and one event pass, with painting and the list's relayout held back throughout, and one repaint
// at the end.
#include "engine/FixedSequenceRandom.h"
#include "engine/SystemClock.h"
#include "Goals.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/MainWindowUi.h"
#include "gui/text/QtText.h"
#include "list/SelectionLine.h"
#include "Median.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingPrinter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

constexpr int selections = 1000;

// The main window as the program makes it, but for message boxes that are recorded, not shown.
struct RealClockWindow
{
    std::unique_ptr<MainWindow> window;

    RealClockWindow()
        : window(std::make_unique<MainWindow>(MainWindowServices{
              std::make_unique<SystemClock>(), std::make_unique<FixedSequenceRandom>(),
              std::make_unique<RecordingMessageBox>(), std::make_unique<RecordingPrinter>()}))
    {}

    const MainWindowUi& ui() const { return window->ui(); }

    // Opens the window as the program does and waits for its first activation sequence.
    [[nodiscard]] bool open() const
    {
        QSignalSpy activations(window.get(), &MainWindow::activationSequenceDone);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) && (!activations.isEmpty() || activations.wait());
    }
};

// Notes when anything in the main window is painted: a frame may repaint only a part of it.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* window)
        : window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        clock.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            paints.push_back(clock.nsecsElapsed());
        return false;
    }

    QElapsedTimer clock;
    std::vector<qint64> paints;

private:
    QWidget* window_;
};

// Holds back the list's timers: its delayed relayout after every line added.
class TimerHold : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

// The texts of a run, made before the clock starts: the floor pays only for the widgets.
struct RunTexts
{
    std::vector<std::array<QString, PositionCount>> boxes;
    std::vector<QString> costs;
    std::vector<QString> lines;
};

RunTexts runTexts()
{
    RunTexts texts;
    FixedSequenceRandom random;
    const NumberLocale locale = numberLocale();
    for (int i = 1; i <= selections; ++i) {
        Selection numbers{};
        std::array<QString, PositionCount> boxes;
        for (std::size_t p = 0; p < PositionCount; ++p) {
            numbers[p] = std::int16_t(1 + int(random.next() * 49));
            boxes[p] = QString::number(numbers[p]);
        }
        texts.boxes.push_back(boxes);
        texts.costs.push_back(qtext(costCaption(i, locale)));
        texts.lines.push_back(qtext(selectionLineText(i, numbers)));
    }
    return texts;
}

double floorMilliseconds(const RealClockWindow& w, const RunTexts& texts)
{
    const MainWindowUi& ui = w.ui();
    QListWidget* list = ui.lstlottolist;
    list->clear();
    QCoreApplication::processEvents();
    TimerHold hold;
    QElapsedTimer timer;
    timer.start();
    w.window->setUpdatesEnabled(false);
    list->installEventFilter(&hold);
    for (int i = 0; i < selections; ++i) {
        QCoreApplication::processEvents();
        for (std::size_t p = 0; p < PositionCount; ++p)
            ui.numberBoxes[p]->setText(texts.boxes[i][p]);
        setAutoSizedText(ui.lblrands, texts.costs[i]);
        list->addItem(texts.lines[i]);
    }
    list->removeEventFilter(&hold);
    w.window->setUpdatesEnabled(true);
    QCoreApplication::processEvents(); // the one repaint: list and cost on screen
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Run
{
    double milliseconds = 0;
    double lateOverEarly = 0;
    double longestPaintGapMs = 0;
};

Run programRun(const RealClockWindow& w)
{
    QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
    QTest::mouseClick(w.ui().Optmultirnd, Qt::LeftButton);
    w.window->pickerState().RequestedAmount = selections;
    QCoreApplication::processEvents();

    Run run;
    std::vector<qint64> added;
    added.reserve(selections);
    QElapsedTimer timer;
    const QMetaObject::Connection counting =
        QObject::connect(w.ui().lstlottolist->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&] { added.push_back(timer.nsecsElapsed()); });
    PaintWatch watch(w.window.get());
    timer.start();
    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
    QCoreApplication::processEvents(); // the final repaint: list and cost on screen
    run.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(counting);

    if (added.size() == selections) {
        // Selections 2 to 101 against 901 to 1000, each by the median time of its selections: a
        // frame (a repaint once every 16 ms, whose cost is in the run's time) lands in one window
        // or the other by chance of the run's pace, and would decide a sum.
        const auto medianInterval = [&added](std::size_t first, std::size_t last) {
            std::vector<double> intervals;
            for (std::size_t i = first; i <= last; ++i)
                intervals.push_back(double(added[i] - added[i - 1]));
            return bench::median(std::move(intervals));
        };
        run.lateOverEarly = medianInterval(900, 999) / medianInterval(1, 100);
    }
    qint64 longest = 0;
    qint64 previous = 0;
    for (qint64 paint : watch.paints) {
        longest = std::max(longest, paint - previous);
        previous = paint;
    }
    run.longestPaintGapMs = double(longest) / 1e6;
    return run;
}

void thousandSelectionRun(benchmark::State& state)
{
    const RunTexts texts = runTexts();
    std::vector<double> floors;
    std::vector<double> runs;
    std::vector<double> ratios;
    std::vector<double> lateOverEarly;
    double longestGapMs = 0;
    int turn = 0;
    // The clock's second decides how many values each number draws (the second, or a fallback at
    // second 0): a run late in a minute draws up to 59 values a number, early in it a few.
    const int firstSecond = SystemClock().secondOfMinute();
    for (auto _ : state) {
        RealClockWindow w;
        if (!w.open()) {
            state.SkipWithError("the window did not open");
            return;
        }
        // In turns which goes first, so that neither always meets the warmer window.
        double floorMs = 0;
        Run run;
        if (turn++ % 2 == 0) {
            floorMs = floorMilliseconds(w, texts);
            run = programRun(w);
        } else {
            run = programRun(w);
            floorMs = floorMilliseconds(w, texts);
        }
        floors.push_back(floorMs);
        runs.push_back(run.milliseconds);
        ratios.push_back(run.milliseconds / floorMs);
        lateOverEarly.push_back(run.lateOverEarly);
        longestGapMs = std::max(longestGapMs, run.longestPaintGapMs);
    }
    // Medians over the iterations: a stray slow one on a busy machine does not decide a figure.
    const char* name = "thousandSelectionRun";
    state.counters["clock_second"] = firstSecond;
    state.counters["floor_ms"] = bench::median(floors);
    state.counters["run_ms"] = bench::median(runs);
    bench::reportAgainstGoal(state, name, "ratio_to_floor", bench::median(ratios), 1.3);
    bench::reportAgainstGoal(state, name, "late_over_early", bench::median(lateOverEarly), 1.1);
    bench::reportAgainstGoal(state, name, "longest_paint_gap_ms", longestGapMs, 50);
}

} // namespace

BENCHMARK(thousandSelectionRun)->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return bench::runBenchmarks(argc, argv);
}
