#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quorelle {

// Speaks a result that appears away from the focus. Linux screen readers ignore changes of
// objects the user is not on, but speak a notification that appears: the window holds a
// notification that draws nothing, takes no focus or click, and shows again with each text. While no control
// of the window has the focus (a message box has just closed and the window is not active again yet), the
// text waits for the focus to come back, so that it is heard after what the focus says.
class Announcer final : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);

private:
    void focusChanged(QWidget* now);
    void sendWhenFocused();
    void showNotice();

    QWidget* window_;
    QWidget* notice_;
    QString pending_;
};

} // namespace quorelle
