#pragma once

#include <QColor>
#include <QPalette>

class QAbstractButton;
class QWidget;

namespace quorelle {

// A background the design fixes always comes with the colour of the text on it: the design's, or
// black where the design leaves it to the system, as the classic desktop's window text is. The
// desktop's palette still gives every other colour, so a dark palette cannot put its light text
// on a light background the design chose. A fixed window background is filled.
void setDesignColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                      QPalette::ColorRole textRole, const QColor& text);

// An option's circle or a check box's box as the classic desktop draws it, white with a black
// mark, whatever the palette: a dark palette's fill is as dark as the window around it, and the
// circle would hardly show. Disabled, it stays as the palette dims it.
void setClassicIndicator(QAbstractButton* button);

} // namespace quorelle
