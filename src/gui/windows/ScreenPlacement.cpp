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
    window->installEventFilter(this);
}

void ScreenPlacement::keepOnScreen(QWidget* window)
{
    new ScreenPlacement(window);
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The window manager's frame comes after the window is mapped, with a move.
            if (window_->isVisible() && window_->windowHandle() &&
                window_->windowHandle()->frameMargins() != frame_)
                fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenPlacement::fit()
{
    QWindow* handle = window_->windowHandle();
    frame_ = handle ? handle->frameMargins() : QMargins();
    const QRect frame = window_->geometry() + frame_;
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window_->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint delta(moveInto(frame.left(), frame.right(), area.left(), area.right()),
                       moveInto(frame.top(), frame.bottom(), area.top(), area.bottom()));
    // By the client area, which means the same before and after the frame is known.
    if (!delta.isNull())
        window_->setGeometry(window_->geometry().translated(delta));
}

} // namespace quorelle
