// A bare Qt main window with a menu, started the same way, ending as soon as it is painted and
// active.
#include "ReadyWatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

class BareWindow : public QMainWindow
{
public:
    ReadyWatch* ready = nullptr;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && ready)
            ready->activated();
        return QMainWindow::event(event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    ReadyWatch ready(&window);
    window.ready = &ready;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(435, 420);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
