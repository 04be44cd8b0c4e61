// quorelle-screenshot FILE.png: the main window as it opens, drawn to FILE.png.
#include "app/MainWindow.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    // Drawn offscreen: the picture needs no display and looks the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorelle::MainWindow window;
    const QString path = QString::fromLocal8Bit(argv[1]);
    int status = 1;
    QObject::connect(&window, &quorelle::MainWindow::activationSequenceDone, &window, [&] {
        // Let the posted selection keys and the repaint land before the picture is taken.
        QTimer::singleShot(100, &window, [&] {
            status = window.grab().save(path) ? 0 : 1;
            if (status != 0)
                std::fprintf(stderr, "could not write %s\n", argv[1]);
            QApplication::quit();
        });
    });
    window.show();
    window.activateWindow();
    QApplication::exec();
    return status;
}
