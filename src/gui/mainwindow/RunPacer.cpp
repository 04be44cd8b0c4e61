#include "gui/mainwindow/RunPacer.h"

#include "gui/mainwindow/HeldTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace quorelle {

namespace {

// A call of an assistive tool, which Qt's accessibility bridge answers: the bridge's object
// answers for a whole tree of paths on the accessibility bus.
bool isAssistiveToolCall(const QObject* receiver, const QEvent* event)
{
    return event->type() == QEvent::MetaCall && receiver->inherits("QDBusVirtualObject");
}

bool isLayoutOrPainting(QEvent::Type type)
{
    switch (type) {
    case QEvent::LayoutRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        return true;
    default:
        return false;
    }
}

} // namespace

RunPacer::RunPacer(QWidget& window, QObject& list, HeldTexts& texts)
    : QObject(&window)
    , window_(window)
    , list_(list)
    , texts_(texts)
{
    runOver_.setSingleShot(true);
    runOver_.setInterval(0);
    connect(&runOver_, &QTimer::timeout, this, &RunPacer::release);
}

bool RunPacer::eventFilter(QObject* watched, QEvent* event)
{
    // The list lays itself out again from a zero timer after every line added, over all its
    // lines; once a frame is enough while nothing paints. Widgets mark what they change as usual,
    // and the window asks to repaint it with an update request; held back, the requests leave
    // those regions marked until the next frame.
    if (watched == &list_ && listTimersHeld_ && event->type() == QEvent::Timer)
        return true;
    if (watched == &window_ && repaintsHeld_ && event->type() == QEvent::UpdateRequest)
        return true;
    // Every event delivered anywhere comes here first while a run holds: whatever handles it (a
    // handler between two selections, a message box) reads the latest texts. Not the window's own
    // layout and painting, which run no handler: a write of the cost label asks its parent for a
    // layout, and applying before that request would write the texts again at every pass, once it
    // had happened once. Nor an assistive tool's call, which reads what the last frame shows: each
    // write is reported to the tools, which ask again, so a screen reader's calls would have the
    // texts written far more often than the frames show them.
    if (!isLayoutOrPainting(event->type()) && !isAssistiveToolCall(watched, event))
        texts_.apply();
    return false;
}

void RunPacer::hold()
{
    holding_ = true;
    listTimersHeld_ = true;
    repaintsHeld_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void RunPacer::release()
{
    runOver_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    holding_ = false;
    listTimersHeld_ = false;
    repaintsHeld_ = false;
    texts_.release();
    // A request held back was never answered, and the window asks for no other until one is.
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void RunPacer::paintChanges()
{
    texts_.apply();
    const bool held = repaintsHeld_;
    repaintsHeld_ = false;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window_, &request);
    repaintsHeld_ = held;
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
        sinceRepaint_.restart();
    }
    // What the window's handlers write in the pass is written at once, as they may read it back;
    // the run's own writes are held.
    texts_.writeAtOnce();
    inPass_ = true;
    QCoreApplication::processEvents();
    inPass_ = false;
    if (holding_)
        texts_.hold();
    if (holding_ && frame) {
        paintChanges(); // with the list's new lines laid out in the pass
        listTimersHeld_ = true;
    }
    if (holding_)
        runOver_.start();
}

void RunPacer::runEnded()
{
    if (holding_)
        release();
}

void RunPacer::whileReleased(const std::function<void()>& nestedLoop)
{
    // A nested event loop would otherwise run with repaints held and the list's timers blocked:
    // the window would not repaint, and the list's pending layout timer would fire without end.
    if (!holding_) {
        nestedLoop();
        return;
    }
    release();
    // The box opens over the window: what is under it must be the run's state as it stands now,
    // not the last frame the run let through.
    paintChanges();
    nestedLoop();
    if (inPass_)
        hold(); // the run goes on after this pass
}

} // namespace quorelle
