#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QLabel;

namespace quorelle {

// Pictures drawn by the program itself, so it needs no image files or image plugins.

// The program's icon: a money bag with a dollar sign.
QIcon programIcon();
// Shows the picture on the label, sharp at the ratio of whatever screen the label is on: size is
// in device-independent pixels.
void showProgramPicture(QLabel* label, int size);
// The same picture as an image, which needs no display: for the icon files that get installed.
QImage programImage(int size);

// A printer, for the Print button.
QIcon printerIcon();

} // namespace quorelle
