// A bare Qt main window with a menu, started the same way, ending as soon as it is ready.
#include "ReadyWatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    ReadyWatch ready(&window);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(435, 420);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
