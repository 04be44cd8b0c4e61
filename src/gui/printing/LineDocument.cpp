#include "gui/printing/LineDocument.h"

#include "gui/text/QtText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

namespace quorelle {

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

namespace {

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

} // namespace quorelle
