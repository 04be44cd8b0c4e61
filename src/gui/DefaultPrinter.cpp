#include "gui/DefaultPrinter.h"

#include "gui/QtText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace quorelle {

LinePrinter::Outcome DefaultPrinter::printDocument(const std::vector<std::string>& lines)
{
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return Outcome::NoPrinter;
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return Outcome::NoPrinter;

    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::Failed;
    const QFontMetricsF metrics(painter.font(), &printer);
    const qreal pageHeight = printer.height(); // the printable area, in the painter's units
    qreal top = 0;
    for (const std::string& line : lines) {
        // A line that would cross the page's end starts the next page instead.
        if (top > 0 && top + metrics.height() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return Outcome::Failed;
            }
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), qtext(line));
        top += metrics.lineSpacing();
    }
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error ? Outcome::Printed : Outcome::Failed;
}

} // namespace quorelle
