// A run of 1000 drawn selections in the real window, against the floor: the widget work no run can
// avoid, with the window's painting held back and one full repaint at the end.
#include "support/TestWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

constexpr int selections = 1000;

// Notes when the main window is painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* window)
    {
        window->installEventFilter(this);
        clock.start();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint)
            paints.push_back(clock.nsecsElapsed());
        return false;
    }

    QElapsedTimer clock;
    std::vector<qint64> paints;
};

double floorMilliseconds(TestWindow& w)
{
    const MainWindowUi& ui = w.ui();
    QStringList prepared;
    for (int i = 1; i <= selections; ++i)
        prepared << u"%1.  01-02-03-04-05-06"_s.arg(i, 3, 10, QChar(u'0'));
    QElapsedTimer timer;
    timer.start();
    w->setUpdatesEnabled(false);
    for (int i = 0; i < selections; ++i) {
        QCoreApplication::processEvents();
        for (QLineEdit* box : ui.numberBoxes)
            box->setText(QString::number(10 + i % 40));
        ui.lblrands->setText(u"R2.50"_s);
        ui.lstlottolist->addItem(prepared[i]);
    }
    w->setUpdatesEnabled(true);
    w->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

void thousandSelectionRun(benchmark::State& state)
{
    double floorMs = 0;
    double runMs = 0;
    double lateOverEarly = 0;
    double longestGapMs = 0;
    for (auto _ : state) {
        TestWindow w;
        if (!w.open()) {
            state.SkipWithError("the window did not open");
            return;
        }
        floorMs += floorMilliseconds(w);
        QTest::mouseClick(w.ui().cmdreset, Qt::LeftButton);
        QTest::mouseClick(w.ui().Optmultirnd, Qt::LeftButton);
        w.state().RequestedAmount = selections;

        std::vector<qint64> added;
        added.reserve(selections);
        QElapsedTimer timer;
        QObject::connect(w.ui().lstlottolist->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&] { added.push_back(timer.nsecsElapsed()); });
        PaintWatch watch(w.window.get());
        timer.start();
        QTest::mouseClick(w.ui().cmdstart, Qt::LeftButton);
        QCoreApplication::processEvents(); // the final repaint: list and cost on screen
        runMs += double(timer.nsecsElapsed()) / 1e6;

        if (added.size() == selections) {
            // Selections 2 to 101 against 901 to 1000.
            lateOverEarly += double(added[999] - added[899]) / double(added[100] - added[0]);
        }
        qint64 longest = 0;
        qint64 previous = 0;
        for (qint64 paint : watch.paints) {
            longest = std::max(longest, paint - previous);
            previous = paint;
        }
        longestGapMs = std::max(longestGapMs, double(longest) / 1e6);
    }
    const auto n = double(state.iterations());
    state.counters["floor_ms"] = floorMs / n;
    state.counters["run_ms"] = runMs / n;
    state.counters["ratio_to_floor"] = runMs / floorMs;    // goal: at most 2
    state.counters["late_over_early"] = lateOverEarly / n; // goal: at most 1.5
    state.counters["longest_paint_gap_ms"] = longestGapMs; // goal: at most 50
}

} // namespace

BENCHMARK(thousandSelectionRun)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
