#pragma once

#include "gui/printing/MediaLayout.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace quorelle {

// The document of lines as PDF in memory, on the printer's media where it is known; empty where it
// could not be made. The window's thread only.
QByteArray makePdf(const std::vector<std::string>& lines, const MediaLayout& media, const QString& title);

// Paints the lines one under the other from the top of the printable area, a line that would cross
// a page's end starting the next page; false where the device failed.
bool paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines);

} // namespace quorelle
