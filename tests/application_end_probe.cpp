// Shows a window, leaves its event loop and ends as the program does: exit status 3, after
// printing "ending" without a newline (it shows only if the output is flushed) and, if the
// application is torn down, "torn down" after it.
#include "gui/app/ApplicationEnd.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

struct TeardownMark
{
    ~TeardownMark() { std::fputs(" torn down", stdout); }
};

} // namespace

int main(int argc, char* argv[])
{
    const TeardownMark mark; // destroyed after the application, if main returns
    QApplication app(argc, argv);
    {
        QWidget window;
        window.show();
        QTimer::singleShot(100, &app, &QCoreApplication::quit);
        QApplication::exec();
    }
    std::fputs("ending", stdout);
    return quorelle::finishApplication(3);
}
