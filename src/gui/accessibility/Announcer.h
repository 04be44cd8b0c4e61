#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quorelle {

// Speaks a result that appears away from the focus. Linux screen readers ignore changes of
// objects the user is not on, but present a new accessible description of the focused control:
// the text is given to that control for the length of one description change and then quietly
// taken back, so reading the control later finds it as it was. While no control of the window
// has the focus (a message box has just closed and the window is not active again yet), the text
// waits for the focus to come back.
class Announcer final : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);

private:
    void focusChanged(QWidget* now);
    void sendWhenFocused();
    void sendTo(QWidget* focused);

    QWidget* window_;
    QString pending_;
};

} // namespace quorelle
