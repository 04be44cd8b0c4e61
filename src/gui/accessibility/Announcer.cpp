#include "gui/accessibility/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace quorelle {

namespace {

const QString noticeName = QStringLiteral("announcement");

// The notice is a notification to assistive tools. It draws nothing, so it has no place on the
// screen either: a review of the screen would read the last result as a line of its own.
class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {}

    QRect rect() const override { return {}; }
};

QAccessibleInterface* noticeAccessible(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->objectName() == noticeName)
        return new NoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* window)
    : QObject(window)
    , window_(window)
    , notice_(new QWidget(window))
{
    static const bool installed = [] {
        QAccessible::installFactory(&noticeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    notice_->setObjectName(noticeName);
    notice_->setGeometry(0, 0, 1, 1);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setAccessibleName(QStringLiteral("Results")); // until the first is spoken
    notice_->hide();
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
        showNotice();
    // Otherwise it is spoken where the focus lands when the window is active again.
}

void Announcer::focusChanged(QWidget* now)
{
    if (now && now->window() == window_)
        sendWhenFocused();
}

void Announcer::showNotice()
{
    // A notification that appears is spoken wherever the focus is.
    notice_->hide();
    notice_->setAccessibleName(std::exchange(pending_, QString()));
    notice_->show();
}

} // namespace quorelle
