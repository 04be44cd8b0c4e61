#pragma once

#include <QWidget>

namespace quorelle {

// frmabout: a fixed window without title bar showing the title, the version, a logo and the
// maker's notices. OK, or any key that produces a character, closes it.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    AboutWindow();

Q_SIGNALS:
    // The window has closed and deletes itself; the next load makes a new one.
    void unloaded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool producesCharacter(const QKeyEvent* event);

    bool sized_ = false;
};

} // namespace quorelle
