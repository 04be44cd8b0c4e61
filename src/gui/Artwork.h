#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quorelle {

// Pictures drawn by the program itself, so it needs no image files or image plugins.

// The program's icon: a money bag with a dollar sign.
QIcon programIcon();
QPixmap programPicture(int size);
// The same picture as an image, which needs no display: for the icon files that get installed.
QImage programImage(int size);

// A printer, for the Print button.
QIcon printerIcon();

} // namespace quorelle
