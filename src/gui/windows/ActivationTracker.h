#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace quorelle {

// Tells when the main window becomes the program's active window in the sense of its activation
// sequence: when it first opens, and when the user comes back to it from one of the program's own
// companion windows. Switching to another program and back, or closing a message box, does not
// count.
//
// Window managers differ (and offscreen or without one, nothing is activated when a window
// closes), so the return from a companion that closes is made explicit here.
class ActivationTracker : public QObject
{
    Q_OBJECT

public:
    explicit ActivationTracker(QWidget* mainWindow);

    void addCompanion(QWidget* window);

    // From now on nothing counts: the main window is closing.
    void stop();

Q_SIGNALS:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isCompanion(const QObject* object) const;

    QWidget* mainWindow_;
    QList<QPointer<QWidget>> companions_;
    bool opened_ = false;
    bool returningFromCompanion_ = false;
    bool stopped_ = false;
};

} // namespace quorelle
