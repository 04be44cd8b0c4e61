// The main window's design built plainly (the design floor), started the same way, ending as soon
// as it is ready.
#include "DesignFloorWindow.h"
#include "gui/look/Artwork.h"
#include "ReadyWatch.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quorelle"_s);
    QApplication::setWindowIcon(quorelle::programIcon());
    DesignFloorWindow window;
    ReadyWatch ready(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
