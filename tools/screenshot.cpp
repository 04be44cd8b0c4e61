// quorelle-screenshot [main|help|about] FILE.png: the main window as it opens, or the Help or
// About window opened from its menu, drawn to FILE.png.
#include "gui/mainwindow/MainWindow.h"
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool named = argc == 3;
    const char* which = named ? argv[1] : "main";
    if ((argc != 2 && argc != 3) || (std::strcmp(which, "main") != 0 && std::strcmp(which, "help") != 0 &&
                                     std::strcmp(which, "about") != 0)) {
        std::fprintf(stderr, "usage: %s [main|help|about] FILE.png\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);

    // Drawn offscreen: the picture needs no display and looks the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorelle::MainWindow window;
    int status = 1;
    bool taken = false;
    QObject::connect(&window, &quorelle::MainWindow::activationSequenceDone, &window, [&] {
        if (taken)
            return;
        taken = true;
        QWidget* subject = &window;
        if (std::strcmp(which, "help") == 0) {
            window.ui().hfile->trigger();
            subject = window.companions().help();
        } else if (std::strcmp(which, "about") == 0) {
            window.ui().about->trigger();
            subject = window.companions().about();
        }
        // Let the posted selection keys and the repaint land before the picture is taken.
        QTimer::singleShot(100, &window, [&, subject] {
            status = subject->grab().save(path) ? 0 : 1;
            if (status != 0)
                std::fprintf(stderr, "could not write %s\n", argv[argc - 1]);
            QApplication::quit();
        });
    });
    window.show();
    window.activateWindow();
    QApplication::exec();
    return status;
}
