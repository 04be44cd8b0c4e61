// Starts like the program does and ends as soon as the main window is ready: every control
// painted, its activation sequence done, and nothing left to do.
#include "gui/look/Artwork.h"
#include "gui/mainwindow/MainWindow.h"
#include "ReadyWatch.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quorelle"_s);
    QApplication::setWindowIcon(quorelle::programIcon());
    quorelle::MainWindow window;
    ReadyWatch ready(&window, true);
    QObject::connect(&window, &quorelle::MainWindow::activationSequenceDone, &window,
                     [&ready] { ready.activated(); });
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
