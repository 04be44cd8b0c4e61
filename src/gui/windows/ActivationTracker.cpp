/*
 * Filters the events of the main window and its companions and turns some activations into
 * activated(). The main window's first activation counts; a later one counts only after a
 * companion was activated or hidden, which sets a flag that the counted activation clears. Events
 * are observed and passed on, never swallowed.
 */
#include "gui/windows/ActivationTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quorelle {

ActivationTracker::ActivationTracker(QWidget* mainWindow)
    : QObject(mainWindow)
    , mainWindow_(mainWindow)
{
    mainWindow_->installEventFilter(this);
}

void ActivationTracker::addCompanion(QWidget* window)
{
    // A deleted window leaves a null QPointer behind; dropping those keeps the list from growing
    // with every reload.
    companions_.removeAll(nullptr);
    if (!companions_.contains(window)) {
        companions_.append(window);
        window->installEventFilter(this);
    }
}

void ActivationTracker::stop()
{
    stopped_ = true;
}

bool ActivationTracker::isCompanion(const QObject* object) const
{
    for (const QPointer<QWidget>& companion : companions_) {
        if (companion == object)
            return true;
    }
    return false;
}

bool ActivationTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (stopped_)
        return false;

    if (watched == mainWindow_) {
        if (event->type() == QEvent::WindowActivate && (!opened_ || returningFromCompanion_)) {
            opened_ = true;
            returningFromCompanion_ = false;
            Q_EMIT activated();
        }
    } else if (isCompanion(watched)) {
        if (event->type() == QEvent::WindowActivate) {
            returningFromCompanion_ = true;
        } else if (event->type() == QEvent::Hide) {
            auto* companion = static_cast<QWidget*>(watched);
            const QWidget* active = QApplication::activeWindow();
            if (mainWindow_->isVisible() && (active == companion || active == nullptr)) {
                // Set before activateWindow(), because the activation it asks for may arrive
                // during the call and would not count without the flag.
                returningFromCompanion_ = true;
                mainWindow_->activateWindow();
            }
        }
    }
    return false;
}

} // namespace quorelle
