#pragma once

#include "list/LinePrinter.h"

#include <QString>

#include <string>
#include <vector>

namespace quorelle {

// Prints the lines on the default printer through Qt alone, where libcups is not there to ask.
// The window's thread only, as Qt's printing expects; it waits as long as the print system takes.
LinePrinter::Answer printWithQt(const std::vector<std::string>& lines, const QString& title);

} // namespace quorelle
