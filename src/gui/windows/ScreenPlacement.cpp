#include "gui/windows/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quorelle {

namespace {

// How far to move an extent that runs from first to last (inclusive) into the area from low to
// high: not at all when it lies inside, else to the nearer edge; the low edge wins when it does
// not fit.
int moveInto(int first, int last, int low, int high)
{
    int delta = 0;
    if (last > high)
        delta = high - last;
    if (first + delta < low)
        delta = low - first;
    return delta;
}

} // namespace

ScreenPlacement::ScreenPlacement(QWidget* window)
    : QObject(window)
    , window_(window)
{
    // A window the program places is moved at once, before the platform window exists, so that it
    // is made where it stays: a move between its creation and its mapping can race with the window
    // manager. One the platform places has no place of its own until it is shown.
    if (window->testAttribute(Qt::WA_Moved))
        fit();
    window->installEventFilter(this);
}

void ScreenPlacement::keepOnScreen(QWidget* window)
{
    new ScreenPlacement(window);
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The frame becomes known once the window exists, and under a window manager once it is
    // mapped, with a move.
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        window_->isVisible() && window_->windowHandle() && window_->windowHandle()->frameMargins() != frame_)
        fit();
    return QObject::eventFilter(watched, event);
}

void ScreenPlacement::fit()
{
    QWindow* handle = window_->windowHandle();
    frame_ = handle ? handle->frameMargins() : QMargins();
    // By the frame's position, which is the window's position until the platform has placed the
    // client area inside the frame.
    const QRect frame(window_->pos(), (window_->geometry() + frame_).size());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window_->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint delta(moveInto(frame.left(), frame.right(), area.left(), area.right()),
                       moveInto(frame.top(), frame.bottom(), area.top(), area.bottom()));
    if (!delta.isNull())
        window_->move(frame.topLeft() + delta);
}

} // namespace quorelle
