#pragma once

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QSet>
#include <QTimerEvent>
#include <QWidget>

#include <cstdio>

// Says "ready" on standard output once the window is ready, and ends the program. Ready means:
// every widget of the window that can be seen has been painted, the window is active (with
// whatever the program does on activation done), and then the event loop has nothing left to do.
// The same rule for every probe, so that none is ready at its own first paint while its children
// are still to be painted.
class ReadyWatch : public QObject
{
public:
    // With waitForActivated, the window counts as active only once activated() has been called as
    // well: the program's activation work is done.
    explicit ReadyWatch(QWidget* window, bool waitForActivated = false)
        : window_(window)
        , activated_(!waitForActivated)
    {
        // The application sees each event first, whichever widget it is for.
        qApp->installEventFilter(this);
    }

    void activated()
    {
        activated_ = true;
        postCheck();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched == this)
            return false;
        // Anything else delivered while the loop is watched for idleness: it was not idle.
        ++delivered_;
        if (told_)
            return false;
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == window_)
                painted_.insert(widget);
            postCheck();
        } else if (event->type() == QEvent::WindowActivate && watched == window_) {
            postCheck();
        }
        return false;
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != idleWatch_.timerId())
            return;
        // A round of the loop passed with nothing else delivered; two in a row, since whatever
        // was already waiting may be delivered in the same round as the timer, after it.
        quietRounds_ = delivered_ == 0 ? quietRounds_ + 1 : 0;
        delivered_ = 0;
        if (quietRounds_ < 2)
            return;
        if (!allPainted() || !window_->isActiveWindow() || !activated_) {
            // Something undid readiness meanwhile (a new child shown): wait for its paint.
            idleWatch_.stop();
            quietRounds_ = 0;
            return;
        }
        idleWatch_.stop();
        // The moment of readiness, for whoever started the program; then it ends.
        told_ = true;
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }

private:
    bool allPainted() const
    {
        if (!painted_.contains(window_))
            return false;
        const QList<QWidget*> children = window_->findChildren<QWidget*>();
        for (QWidget* child : children) {
            // Only what can be seen gets a paint: not a hidden popup, nor a widget covered or
            // clipped away entirely.
            if (child->window() == window_ && child->isVisible() && !child->visibleRegion().isEmpty() &&
                !painted_.contains(child))
                return false;
        }
        return true;
    }

    // Checked once the events at hand are delivered: a whole pass of painting, or the window's own
    // handling of its activation, comes first.
    void postCheck()
    {
        if (checkPosted_ || idleWatch_.isActive())
            return;
        checkPosted_ = true;
        QMetaObject::invokeMethod(this, &ReadyWatch::check, Qt::QueuedConnection);
    }

    void check()
    {
        checkPosted_ = false;
        if (told_ || idleWatch_.isActive() || !activated_ || !window_->isActiveWindow() || !allPainted())
            return;
        delivered_ = 0;
        quietRounds_ = 0;
        idleWatch_.start(0, this);
    }

    QWidget* window_;
    QSet<const QWidget*> painted_;
    QBasicTimer idleWatch_;
    int delivered_ = 0;
    int quietRounds_ = 0;
    bool activated_;
    bool checkPosted_ = false;
    bool told_ = false;
};
