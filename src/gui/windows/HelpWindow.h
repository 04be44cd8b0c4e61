#pragma once

#include <QWidget>

class QLabel;

namespace quorelle {

// frmhelp: a borderless blue window whose pale-yellow label holds the help text and the focus. A
// click on the label, or Escape, closes it; a click on the blue margin does nothing.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    QLabel* label() const { return lblhelp_; }

Q_SIGNALS:
    // The window has closed and deletes itself; the next load makes a new one.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lblhelp_;
};

} // namespace quorelle
