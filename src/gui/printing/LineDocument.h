#pragma once

#include "gui/printing/MediaLayout.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace quorelle {

enum class Painting
{
    Done,
    NoRoom, // the printable area cannot hold a line
    Failed, // the device failed
};

// Paints the lines one under the other from the top of the printable area, a line too wide for it
// broken after its dashes and a line that would cross a page's end starting the next page.
Painting paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines);

// The document of lines as PDF in memory, on the paper given where it is known; empty where it
// could not be made, and then painting says why. The window's thread only.
QByteArray makePdf(const std::vector<std::string>& lines, const MediaLayout& media, const QString& title,
                   Painting& painting);

} // namespace quorelle
