/*
 * Ends the process directly on Wayland; elsewhere returns the code unchanged.
 */
#include "gui/app/ApplicationEnd.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace quorelle {

int finishApplication(int exitCode)
{
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        // _Exit runs no destructors or exit handlers, so buffered output is written first.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

} // namespace quorelle
