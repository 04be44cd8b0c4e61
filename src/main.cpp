#include "BuildInfo.h"
#include "gui/app/ApplicationEnd.h"
#include "gui/app/CommandLine.h"
#include "gui/app/NoDisplayExit.h"
#include "gui/app/TerminationSignals.h"
#include "gui/look/Artwork.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/printing/DefaultPrinter.h"

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so they need no display.
    switch (quorelle::commandLineRequest(argc, argv)) {
    case quorelle::CommandLineRequest::ShowVersion:
        std::fputs(quorelle::versionText().c_str(), stdout);
        return 0;
    case quorelle::CommandLineRequest::ShowUsage:
        std::fputs(quorelle::usageText(argc > 0 && argv[0] ? argv[0] : "quorelle").c_str(), stdout);
        return 0;
    case quorelle::CommandLineRequest::OpenWindow:
        break;
    }

    std::unique_ptr<QApplication> application;
    {
        const quorelle::NoDisplayExit noDisplayExit;
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setApplicationName(QString::fromUtf16(quorelle::build::applicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf16(quorelle::build::version));
    QGuiApplication::setDesktopFileName(u"org.example.Quorelle"_s);
    QApplication::setWindowIcon(quorelle::programIcon());

    int exitCode = 0;
    {
        // A session's end, Ctrl+C or a hang-up closes the window as File > Exit does, and what
        // follows the event loop below still runs.
        const quorelle::TerminationSignals terminationSignals;
        quorelle::MainWindow window;
        window.show();
        // Without a window manager nothing activates a new window by itself.
        window.activateWindow();
        exitCode = QApplication::exec();
        // A list still being handed over when the window went is finished without it, for a
        // while; the print system's answer no longer reaches anyone. A worker still waiting for
        // the print system after that touches no Qt and ends with the process.
        quorelle::DefaultPrinter::finishHandOvers(quorelle::DefaultPrinter::timeToFinishAtExit);
    }
    return quorelle::finishApplication(exitCode);
}
