#include "gui/RunPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace quorelle {

RunPacer::RunPacer(QWidget& window, QObject& list)
    : QObject(&window)
    , window_(window)
{
    runOver_.setSingleShot(true);
    runOver_.setInterval(0);
    connect(&runOver_, &QTimer::timeout, this, &RunPacer::release);
    // The list lays itself out again from a zero timer after every line added, over all its
    // lines; once a frame is enough while nothing paints.
    list.installEventFilter(this);
}

bool RunPacer::eventFilter(QObject*, QEvent* event)
{
    return listTimersHeld_ && event->type() == QEvent::Timer;
}

void RunPacer::hold()
{
    holding_ = true;
    listTimersHeld_ = true;
    window_.setUpdatesEnabled(false);
}

void RunPacer::release()
{
    runOver_.stop();
    holding_ = false;
    listTimersHeld_ = false;
    window_.setUpdatesEnabled(true); // one full repaint with the run's state
}

void RunPacer::betweenSelections()
{
    runOver_.stop();
    if (!holding_) {
        hold();
        sinceRepaint_.start();
    }
    const bool frame = sinceRepaint_.elapsed() >= frameMilliseconds;
    if (frame) {
        listTimersHeld_ = false;
        window_.setUpdatesEnabled(true); // schedules a repaint of the whole window
        sinceRepaint_.restart();
    }
    inPass_ = true;
    QCoreApplication::processEvents();
    inPass_ = false;
    if (holding_ && frame) {
        window_.setUpdatesEnabled(false);
        listTimersHeld_ = true;
    }
    if (holding_)
        runOver_.start();
}

void RunPacer::whileReleased(const std::function<void()>& nestedLoop)
{
    // A nested event loop would otherwise run with painting off and the list's timers blocked:
    // the window would not repaint, and the list's pending layout timer would fire without end.
    if (!holding_) {
        nestedLoop();
        return;
    }
    release();
    // The box opens over the window: what is under it must be the run's state as it stands now,
    // not the last frame the run let through.
    window_.repaint();
    nestedLoop();
    if (inPass_)
        hold(); // the run goes on after this pass
}

} // namespace quorelle
