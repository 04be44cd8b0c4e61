#include "gui/look/DesignFont.h"

#include "gui/look/CarriedFonts.h"

#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// Only the families that are installed: asking for missing ones makes every font request look
// for substitutes, which costs more at start-up than all the rest of the window. A family counts
// only in a face that scales: a bitmap face of the same name (Windows' own "MS Sans Serif") has a
// few fixed pixel sizes, draws the design's sizes small and cuts its captions.
QStringList installed(const QStringList& families)
{
    // Fonts the program brings count as installed.
    loadCarriedFonts();
    // Each family looked up by its own name in the font database: neither a list of every
    // installed family nor the platform's aliases for the name (as QFontDatabase::hasFamily would
    // ask for).
    QStringList found;
    for (const QString& family : families) {
        if (!QFontDatabase::writingSystems(family).isEmpty() && QFontDatabase::isSmoothlyScalable(family))
            found << family;
    }
    return found;
}

QFont font(const QStringList& families, qreal points, bool bold, bool underline)
{
    QFont result;
    if (!families.isEmpty())
        result.setFamilies(families);
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(points);
    result.setBold(bold);
    result.setUnderline(underline);
    return result;
}

} // namespace

QFont designFont(qreal points, bool bold, bool underline)
{
    // The platform's usual sans-serif is wider than the design allows for; these are not.
    // Looked up once: the installed fonts do not change while the program runs.
    static const QStringList families =
        installed({u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"Arial"_s});
    return font(families, points, bold, underline);
}

QFont arialFont(qreal points, bool bold)
{
    static const QStringList families = installed({u"Arial"_s, u"Liberation Sans"_s});
    return font(families, points, bold, false);
}

} // namespace quorelle
