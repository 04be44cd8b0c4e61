#include "gui/printing/LineDocument.h"

#include "gui/text/QtText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace quorelle {

namespace {

using Outcome = LinePrinter::Outcome;

bool paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QFontMetricsF metrics(painter.font(), &device);
    const qreal pageHeight = device.height(); // the printable area, in the painter's units
    qreal top = 0;
    for (const std::string& line : lines) {
        // A line that would cross the page's end starts the next page instead.
        if (top > 0 && top + metrics.height() > pageHeight) {
            if (!device.newPage()) {
                painter.end();
                return false;
            }
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), qtext(line));
        top += metrics.lineSpacing();
    }
    return painter.end();
}

// The resolution a printer set up for the screen gets, so the text is laid out as Qt's printing
// lays it out: the font's size in the painter's units and the line breaks follow from it.
int screenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

QByteArray makePdf(const std::vector<std::string>& lines, const MediaLayout& media, const QString& title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(screenResolution());
        // Without the printer's media, the page Qt's own PDF output takes.
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Point);
        if (media.known()) {
            constexpr qreal perMillimetre = 100;
            layout = QPageLayout(QPageSize(QSizeF(media.width / perMillimetre, media.length / perMillimetre),
                                           QPageSize::Millimeter),
                                 QPageLayout::Portrait,
                                 QMarginsF(media.left / perMillimetre, media.top / perMillimetre,
                                           media.right / perMillimetre, media.bottom / perMillimetre),
                                 QPageLayout::Millimeter);
        }
        writer.setPageLayout(layout);
        painted = paintLines(writer, lines);
    }
    if (!painted)
        return {};
    return pdf;
}

LinePrinter::Answer printWithQt(const std::vector<std::string>& lines, const QString& title)
{
    // Without a printer Qt falls back to PDF output that goes nowhere and reports nothing.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {Outcome::NoPrinter, {}, {}};
    QPrinter printer(target);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {Outcome::NoPrinter, {}, {}};
    printer.setDocName(title);
    const bool painted = paintLines(printer, lines);
    const std::string name = utf8(target.printerName());
    if (!painted || printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, name, {}};
    return {Outcome::Printed, name, {}};
}

} // namespace quorelle
