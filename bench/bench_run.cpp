// A run of 1000 drawn selections in the real window, on the real clock and the program's own
// random values (only the message boxes are scripted), against the floor of what is seen in the
// same window: per selection one list line and one event pass, with painting and the list's
// relayout held back but for a frame once every 16 ms and one at the end; at each of those the
// boxes and the cost are written once and what changed is painted. The floor also takes as many
// random values and clock reads as the run did, the cheapest way there is.
//
// And the program's message box, opened over the window and closed once it has been painted,
// against the floor of the same box with its pictures made beforehand; and the clock reads of a
// run against as many reads of the system clock itself.
#include "engine/FixedSequenceRandom.h"
#include "engine/SystemClock.h"
#include "Goals.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/MainWindowUi.h"
#include "gui/mainwindow/QtMessageBox.h"
#include "gui/text/QtText.h"
#include "list/SelectionLine.h"
#include "Median.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingPrinter.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

constexpr int selections = 1000;
constexpr qint64 frameMilliseconds = 16;

// Counts the reads of the clock it stands for.
class CountingClock final : public Clock
{
public:
    int secondOfMinute() override
    {
        ++reads;
        return clock_.secondOfMinute();
    }

    std::uint64_t reads = 0;

private:
    SystemClock clock_;
};

// The main window as the program makes it, but for message boxes that are recorded, not shown.
struct RealClockWindow
{
    CountingClock* clock = new CountingClock;
    FixedSequenceRandom* random = new FixedSequenceRandom;
    std::unique_ptr<MainWindow> window;

    RealClockWindow()
        : window(std::make_unique<MainWindow>(MainWindowServices{
              std::unique_ptr<Clock>(clock), std::unique_ptr<RandomSource>(random),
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

// Holds back the window's repaints and the list's timers (its delayed relayout after every line
// added) between frames, as a run does.
class FrameHold : public QObject
{
public:
    FrameHold(QWidget& window, QObject& list)
        : window_(window)
        , list_(list)
    {
        window.installEventFilter(this);
        list.installEventFilter(this);
    }

    ~FrameHold() override
    {
        window_.removeEventFilter(this);
        list_.removeEventFilter(this);
    }

    bool listTimersHeld = true;
    bool repaintsHeld = true;

    // Paints what changed since the last frame.
    void paintChanges()
    {
        repaintsHeld = false;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window_, &request);
        repaintsHeld = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &list_)
            return listTimersHeld && event->type() == QEvent::Timer;
        return repaintsHeld && event->type() == QEvent::UpdateRequest;
    }

private:
    QWidget& window_;
    QObject& list_;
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

// What a run's draws took from its sources.
struct Draws
{
    std::uint64_t values = 0;
    std::uint64_t clockReads = 0;
};

// The floor of what the run shows, less its draws: the frames the run's pace gives, each with
// the latest boxes and cost written once, and only what changed painted.
double shownFloorMilliseconds(const RealClockWindow& w, const RunTexts& texts)
{
    const MainWindowUi& ui = w.ui();
    QListWidget* list = ui.lstlottolist;
    list->clear();
    QCoreApplication::processEvents();
    const auto showSelection = [&ui, &texts](int i) {
        for (std::size_t p = 0; p < PositionCount; ++p)
            ui.numberBoxes[p]->setText(texts.boxes[std::size_t(i)][p]);
        setAutoSizedText(ui.lblrands, texts.costs[std::size_t(i)]);
    };
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    {
        FrameHold hold(*w.window, *list);
        for (int i = 0; i < selections; ++i) {
            const bool frame = sinceFrame.elapsed() >= frameMilliseconds;
            if (frame) {
                hold.listTimersHeld = false;
                sinceFrame.restart();
            }
            QCoreApplication::processEvents();
            if (frame) {
                if (i > 0)
                    showSelection(i - 1);
                hold.paintChanges();
                hold.listTimersHeld = true;
            }
            list->addItem(texts.lines[std::size_t(i)]);
        }
        showSelection(selections - 1);
    }
    // The request held back was never answered, and the window asks for no other until one is.
    QCoreApplication::postEvent(w.window.get(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    QCoreApplication::processEvents(); // the list's new lines laid out, then what changed painted
    return double(timer.nsecsElapsed()) / 1e6;
}

// The floor of the run's draws: as many values, taken the cheapest way there is, and as many
// reads of the same kind of clock through the same interface.
double drawsOnceMilliseconds(const Draws& draws)
{
    FixedSequenceRandom random;
    SystemClock systemClock;
    Clock& clock = systemClock;
    QElapsedTimer timer;
    timer.start();
    std::uint64_t bits = 0;
    for (std::uint64_t i = 0; i < draws.values; ++i)
        bits ^= random.nextBits();
    long long seconds = 0;
    for (std::uint64_t i = 0; i < draws.clockReads; ++i)
        seconds += clock.secondOfMinute();
    benchmark::DoNotOptimize(bits);
    benchmark::DoNotOptimize(seconds);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The least of three: a floor is the cheapest it can be done, and on a shared machine the same
// loop now and then takes several times as long.
double drawsFloorMilliseconds(const Draws& draws)
{
    return std::min(
        {drawsOnceMilliseconds(draws), drawsOnceMilliseconds(draws), drawsOnceMilliseconds(draws)});
}

struct Run
{
    int startSecond = 0;
    double milliseconds = 0;
    double lateOverEarly = 0;
    double longestPaintGapMs = 0;
    Draws draws;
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
    const std::uint64_t valuesBefore = w.random->taken();
    const std::uint64_t readsBefore = w.clock->reads;
    run.startSecond = SystemClock().secondOfMinute();
    timer.start();
    QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
    QCoreApplication::processEvents(); // the list's last lines laid out and painted
    run.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QObject::disconnect(counting);
    run.draws = {w.random->taken() - valuesBefore, w.clock->reads - readsBefore};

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

// The second of the minute decides how many values each number draws: a few early in a minute,
// up to 59 late in it. Half the runs start early (seconds 0 to 19), half late (40 to 59).
constexpr int iterations = 8;
enum class Part
{
    Early,
    Middle,
    Late
};

Part partOf(int second)
{
    return second < 20 ? Part::Early : second < 40 ? Part::Middle : Part::Late;
}

// Waits until the clock stands early or late in the minute, in a part that still wants runs and
// not in its last second, so that the run starts in it. QUORELLE_BENCH_ANY_SECOND=1 starts at
// once, as CI's brief run does.
void waitForAPartWanting(int earlyRuns, int lateRuns)
{
    if (qEnvironmentVariableIntValue("QUORELLE_BENCH_ANY_SECOND") == 1)
        return;
    SystemClock clock;
    for (;;) {
        const int second = clock.secondOfMinute();
        const Part part = partOf(second);
        const bool wanted = (part == Part::Early && earlyRuns < iterations / 2) ||
                            (part == Part::Late && lateRuns < iterations / 2);
        if (wanted && second % 20 != 19)
            return;
        QThread::msleep(100);
    }
}

void thousandSelectionRun(benchmark::State& state)
{
    const RunTexts texts = runTexts();
    std::vector<double> floors;
    std::vector<double> runs;
    std::vector<double> ratios;
    std::vector<double> earlyRatios;
    std::vector<double> lateRatios;
    std::vector<double> lateOverEarly;
    double longestGapMs = 0;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        waitForAPartWanting(int(earlyRatios.size()), int(lateRatios.size()));
        state.ResumeTiming();
        RealClockWindow w;
        if (!w.open()) {
            state.SkipWithError("the window did not open");
            return;
        }
        // In turns which goes first, so that neither always meets the warmer window. The draws'
        // floor needs the run's counts, and no window.
        double shownMs = 0;
        Run run;
        if (turn++ % 2 == 0) {
            shownMs = shownFloorMilliseconds(w, texts);
            run = programRun(w);
        } else {
            run = programRun(w);
            shownMs = shownFloorMilliseconds(w, texts);
        }
        const double floorMs = shownMs + drawsFloorMilliseconds(run.draws);
        const double ratio = run.milliseconds / floorMs;
        const Part part = partOf(run.startSecond);
        const char* partName = part == Part::Early ? "early" : part == Part::Late ? "late" : "middle";
        std::printf("run %d: starts at second %2d (%s), run %.2f ms, floor %.2f ms (draws: %llu values, "
                    "%llu clock reads), ratio %.2f\n",
                    turn, run.startSecond, partName, run.milliseconds, floorMs,
                    static_cast<unsigned long long>(run.draws.values),
                    static_cast<unsigned long long>(run.draws.clockReads), ratio);
        floors.push_back(floorMs);
        runs.push_back(run.milliseconds);
        ratios.push_back(ratio);
        if (part == Part::Early)
            earlyRatios.push_back(ratio);
        else if (part == Part::Late)
            lateRatios.push_back(ratio);
        lateOverEarly.push_back(run.lateOverEarly);
        longestGapMs = std::max(longestGapMs, run.longestPaintGapMs);
    }
    std::fflush(stdout);
    // Medians over the iterations: a stray slow one on a busy machine does not decide a figure.
    const char* name = "thousandSelectionRun";
    constexpr double ratioGoal = 3;
    state.counters["floor_ms"] = bench::median(floors);
    state.counters["run_ms"] = bench::median(runs);
    bench::reportAgainstGoal(state, name, "ratio_to_floor", bench::median(ratios), ratioGoal);
    // A part of the minute that no run started in has no figure.
    if (!earlyRatios.empty())
        bench::reportAgainstGoal(state, name, "ratio_early_seconds", bench::median(earlyRatios), ratioGoal);
    if (!lateRatios.empty())
        bench::reportAgainstGoal(state, name, "ratio_late_seconds", bench::median(lateRatios), ratioGoal);
    bench::reportAgainstGoal(state, name, "late_over_early", bench::median(lateOverEarly), 1.1);
    bench::reportAgainstGoal(state, name, "longest_paint_gap_ms", longestGapMs, 50);
}

// Answers each message box once it has been painted: as soon as a user could see it. A box that
// is never painted is closed after a while and counted, so that the benchmark ends.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxAnswerer() override { QCoreApplication::instance()->removeEventFilter(this); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    int answered = 0;
    int unpainted = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            QTimer::singleShot(10'000, box, [this, box] {
                ++unpainted;
                box->reject();
            });
        } else if (box && event->type() == QEvent::Paint && box != answering_) {
            answering_ = box;
            ++answered;
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QMessageBox> answering_;
};

// What a box shows, made before the clock starts: the information picture at the window's pixel
// ratio and the OK button's caption and picture, as the application's style gives them.
struct BoxPictures
{
    QPixmap picture;
    QString okText;
    QIcon okIcon;
};

BoxPictures boxPictures(QWidget* window)
{
    QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    BoxPictures pictures;
    pictures.picture = style->standardIcon(QStyle::SP_MessageBoxInformation)
                           .pixmap(QSize(size, size), window->devicePixelRatio());
    const QDialogButtonBox buttons(QDialogButtonBox::Ok);
    pictures.okText = buttons.button(QDialogButtonBox::Ok)->text();
    if (style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons))
        pictures.okIcon = style->standardIcon(QStyle::SP_DialogOkButton);
    return pictures;
}

const QString boxTitle = u"Quorelle"_s;
const QString boxText = u"Lotto only accepts whole numbers from 1 to 49."_s;

double programBoxMilliseconds(QtMessageBox& messages)
{
    QElapsedTimer timer;
    timer.start();
    messages.showMessage(MessageIcon::Information, utf8(boxTitle), utf8(boxText));
    return double(timer.nsecsElapsed()) / 1e6;
}

// The floor: the same box, as wide, with its pictures ready.
double readyBoxMilliseconds(QWidget* window, const BoxPictures& pictures)
{
    QElapsedTimer timer;
    timer.start();
    QMessageBox box(window);
    box.setWindowTitle(boxTitle);
    box.setText(boxText);
    box.setIconPixmap(pictures.picture);
    box.addButton(new QPushButton(pictures.okIcon, pictures.okText), QMessageBox::AcceptRole);
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
    buttons->setMinimumWidth(QtMessageBox::widthForTitle(boxTitle) - margins.left() - margins.right());
    box.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}

void messageBox(benchmark::State& state)
{
    // Measured with accessibility off: with it on, every box is also told to assistive tools.
    QAccessible::setActive(false);
    RealClockWindow w;
    if (!w.open()) {
        state.SkipWithError("the window did not open");
        return;
    }
    QtMessageBox messages(w.window.get());
    const BoxPictures pictures = boxPictures(w.window.get());
    BoxAnswerer answerer;
    // The first of each makes what any box needs once in a process (fonts, the style's own).
    programBoxMilliseconds(messages);
    readyBoxMilliseconds(w.window.get(), pictures);

    std::vector<double> boxes;
    std::vector<double> floors;
    std::vector<double> ratios;
    int turn = 0;
    for (auto _ : state) {
        // In turns which goes first, as in the run.
        double boxMs = 0;
        double floorMs = 0;
        if (turn++ % 2 == 0) {
            boxMs = programBoxMilliseconds(messages);
            floorMs = readyBoxMilliseconds(w.window.get(), pictures);
        } else {
            floorMs = readyBoxMilliseconds(w.window.get(), pictures);
            boxMs = programBoxMilliseconds(messages);
        }
        boxes.push_back(boxMs);
        floors.push_back(floorMs);
        ratios.push_back(boxMs / floorMs);
    }
    if (answerer.unpainted > 0 || answerer.answered != 2 * (turn + 1)) {
        state.SkipWithError("a box was not painted before it closed");
        return;
    }
    const char* name = "messageBox";
    state.counters["box_ms"] = bench::median(boxes);
    state.counters["floor_ms"] = bench::median(floors);
    bench::reportAgainstGoal(state, name, "ratio_to_floor", bench::median(ratios), 1.2);
}

// The second of the minute read from the system clock at every call, through the same interface.
class SystemClockRead final : public Clock
{
public:
    int secondOfMinute() override
    {
        using namespace std::chrono;
        const auto seconds = floor<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
        return int(((seconds % 60) + 60) % 60);
    }
};

template <typename ClockType>
double readsNanoseconds(int reads)
{
    ClockType made;
    Clock& clock = made;
    QElapsedTimer timer;
    timer.start();
    long long sum = 0;
    for (int i = 0; i < reads; ++i)
        sum += clock.secondOfMinute();
    benchmark::DoNotOptimize(sum);
    return double(timer.nsecsElapsed()) / reads;
}

// As many reads as the longest runs take (a run late in a minute), each on a clock made for them,
// as each window has its own.
void clockReads(benchmark::State& state)
{
    constexpr int reads = 18'000;
    std::vector<double> clockNs;
    std::vector<double> systemNs;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double clock = readsNanoseconds<SystemClock>(reads);
        const double system = readsNanoseconds<SystemClockRead>(reads);
        clockNs.push_back(clock);
        systemNs.push_back(system);
        ratios.push_back(clock / system);
    }
    state.counters["read_ns"] = bench::median(clockNs);
    state.counters["system_clock_read_ns"] = bench::median(systemNs);
    bench::reportAgainstGoal(state, "clockReads", "ratio_to_system_clock", bench::median(ratios), 0.75);
}

} // namespace

BENCHMARK(thousandSelectionRun)->Unit(benchmark::kMillisecond)->Iterations(iterations);
BENCHMARK(messageBox)->Unit(benchmark::kMillisecond)->Iterations(41);
BENCHMARK(clockReads)->Unit(benchmark::kMicrosecond)->Iterations(101);

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return bench::runBenchmarks(argc, argv);
}
