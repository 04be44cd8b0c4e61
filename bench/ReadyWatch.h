#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

// Says "ready" on standard output once the window is ready, painted for the first time and active
// with whatever the program does on activation done, and ends the program.
class ReadyWatch : public QObject
{
public:
    explicit ReadyWatch(QWidget* window) { window->installEventFilter(this); }

    // The program's own activation work is done (for a bare window: it was activated).
    void activated()
    {
        activated_ = true;
        finishWhenReady();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted_ = true;
            finishWhenReady();
        }
        return false;
    }

private:
    void finishWhenReady()
    {
        if (!painted_ || !activated_ || told_)
            return;
        // The moment of readiness, for whoever started the program; then it ends.
        told_ = true;
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }

    bool painted_ = false;
    bool activated_ = false;
    bool told_ = false;
};
