#include "BuildInfo.h"
#include "gui/app/ApplicationEnd.h"
#include "gui/look/Artwork.h"
#include "gui/mainwindow/MainWindow.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf16(quorelle::build::applicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf16(quorelle::build::version));
    QGuiApplication::setDesktopFileName(u"org.example.Quorelle"_s);
    QApplication::setWindowIcon(quorelle::programIcon());

    int exitCode = 0;
    {
        quorelle::MainWindow window;
        window.show();
        // Without a window manager nothing activates a new window by itself.
        window.activateWindow();
        exitCode = QApplication::exec();
    }
    return quorelle::finishApplication(exitCode);
}
