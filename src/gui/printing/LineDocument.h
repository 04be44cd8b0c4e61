#pragma once

#include "gui/printing/MediaLayout.h"
#include "list/LinePrinter.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace quorelle {

// The document of lines as PDF in memory, on the printer's media where it is known; empty where it
// could not be made. The window's thread only.
QByteArray makePdf(const std::vector<std::string>& lines, const MediaLayout& media, const QString& title);

// Prints the lines on the default printer through Qt alone, where libcups is not there to ask.
// The window's thread only, as Qt's printing expects; it waits as long as the print system takes.
LinePrinter::Answer printWithQt(const std::vector<std::string>& lines, const QString& title);

} // namespace quorelle
