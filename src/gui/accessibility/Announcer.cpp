#include "gui/accessibility/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace quorelle {

namespace {

void dropEvent(QAccessibleEvent*)
{}

// Sets the description without the change event that some Qt versions send with it: the caller
// says when the change is told.
void give(QWidget* widget, const QString& description)
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&dropEvent);
    widget->setAccessibleDescription(description);
    QAccessible::installUpdateHandler(previous);
}

} // namespace

Announcer::Announcer(QWidget* window)
    : QObject(window)
    , window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void Announcer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    // A later result replaces one not yet spoken.
    pending_ = text;
    sendWhenFocused();
}

void Announcer::sendWhenFocused()
{
    if (pending_.isEmpty())
        return;
    // A menu that is closing still has the screen reader's attention: the focus comes back after.
    if (QApplication::activePopupWidget()) {
        QTimer::singleShot(50, this, &Announcer::sendWhenFocused);
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window_ && window_->isActiveWindow())
        sendTo(focused);
    // Otherwise it is spoken where the focus lands when the window is active again.
}

void Announcer::focusChanged(QWidget* now)
{
    if (now && now->window() == window_)
        sendWhenFocused();
}

void Announcer::sendTo(QWidget* focused)
{
    const QString text = std::exchange(pending_, QString());
    const QString own = focused->accessibleDescription();
    give(focused, text);
    QAccessibleEvent change(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&change);
    give(focused, own);
    // An empty description is not spoken, and its change brings the screen reader's copy up to
    // date; one of the control's own would be spoken after the result, so it comes back unsaid.
    if (own.isEmpty())
        QAccessible::updateAccessibility(&change);
}

} // namespace quorelle
