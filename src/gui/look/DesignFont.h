#pragma once

#include <QFont>

namespace quorelle {

// The windows' design font, "MS Sans Serif", or a font of its measures, or the platform's
// sans-serif where neither is installed; only faces that scale.
QFont designFont(qreal points, bool bold = false, bool underline = false);

// "Arial", or a font of its measures, or the platform's sans-serif.
QFont arialFont(qreal points, bool bold = false);

} // namespace quorelle
