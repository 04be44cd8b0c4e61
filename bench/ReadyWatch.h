#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Ends the program once its window is ready: painted for the first time and active, with
// whatever the program does on activation done.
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
        if (painted_ && activated_)
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    }

    bool painted_ = false;
    bool activated_ = false;
};
