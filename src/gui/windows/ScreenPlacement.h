#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

namespace quorelle {

// Keeps a top-level window, frame and all, on the available area of the screen it opens on: as
// the program places it before it opens, and again when its frame becomes known or changes, which
// under a window manager comes once the window manager has placed it. A window that lies wholly
// on the screen is never moved; one that does not is moved in as little as needed, and one larger
// than the screen keeps its top left corner, where its title bar is, on the screen. Moves the
// user makes later are left alone.
class ScreenPlacement : public QObject
{
    Q_OBJECT

public:
    // Takes window, placed and sized, in where it needs to be, and watches it; the window owns
    // the placement.
    static void keepOnScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenPlacement(QWidget* window);
    void fit();

    QWidget* window_;
    QMargins frame_;
};

} // namespace quorelle
