/*
 * An application-wide event filter sorts key presses by whether a box is open, and passes every
 * event on.
 */
#include "gui/mainwindow/MessageKeyTracker.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quorelle {

MessageKeyTracker::MessageKeyTracker(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MessageKeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A key still held after its box closes repeats outside it; counting the repeat would
        // erase the record.
        if (!key->isAutoRepeat()) {
            if (openBoxes_ > 0)
                pressedInBox_.insert(key->key());
            else
                pressedInBox_.remove(key->key());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorelle
