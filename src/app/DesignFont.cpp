#include "app/DesignFont.h"

using namespace Qt::StringLiterals;

namespace quorelle {

QFont designFont(qreal points, bool bold, bool underline)
{
    QFont font;
    // The platform's usual sans-serif is wider than the design allows for; these are not.
    font.setFamilies({u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"Arial"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace quorelle
