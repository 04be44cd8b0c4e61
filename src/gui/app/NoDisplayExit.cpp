#include "gui/app/NoDisplayExit.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quorelle {

namespace {

struct Held
{
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category; // Qt's categories and source locations are static strings
    QString message;
};

QtMessageHandler previousHandler = nullptr;
std::vector<Held> held;

void pass(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt's own words on a platform that cannot start are held back: where it cannot, one line of ours
// says all, and where it can they are passed on as they came.
void hold(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.file, context.line, context.function, context.category, message});
        return;
    }
    // The only fatal message while the application is made: no platform plugin could start.
    std::fputs("quorelle: no display could be opened. Start it from a desktop session, or under a "
               "virtual X server: xvfb-run -a quorelle\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

NoDisplayExit::NoDisplayExit()
    : previous_(qInstallMessageHandler(hold))
{
    previousHandler = previous_;
}

NoDisplayExit::~NoDisplayExit()
{
    qInstallMessageHandler(previous_);
    for (const Held& one : held)
        pass(one.type, QMessageLogContext(one.file, one.line, one.function, one.category), one.message);
    held.clear();
    previousHandler = nullptr;
}

} // namespace quorelle
