#include "gui/printing/LineDocument.h"

#include "gui/text/QtText.h"
#include "list/PageLines.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

namespace quorelle {

Painting paintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Painting::Failed;
    const QFontMetricsF metrics(painter.font(), &device);
    // The printable area, in the painter's units.
    const PageLines pageLines(
        device.width(), device.height(), metrics.lineSpacing(),
        [&metrics](const std::string& text) { return metrics.horizontalAdvance(qtext(text)); });
    const std::optional<std::vector<PageLines::Page>> pages = pageLines.pagesOf(lines);
    if (!pages) {
        painter.end();
        return Painting::NoRoom;
    }
    bool first = true;
    for (const PageLines::Page& page : *pages) {
        if (!first && !device.newPage()) {
            painter.end();
            return Painting::Failed;
        }
        first = false;
        qreal top = 0;
        for (const std::string& line : page) {
            painter.drawText(QPointF(0, top + metrics.ascent()), qtext(line));
            top += metrics.lineSpacing();
        }
    }
    return painter.end() ? Painting::Done : Painting::Failed;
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

QByteArray makePdf(const std::vector<std::string>& lines, const MediaLayout& media, const QString& title,
                   Painting& painting)
{
    painting = Painting::Failed;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(screenResolution());
        // Without the printer's media, the page Qt's own PDF output takes.
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Point);
        if (media.known()) {
            if (media.left + media.right >= media.width || media.top + media.bottom >= media.length) {
                painting = Painting::NoRoom;
                return {};
            }
            constexpr qreal perMillimetre = 100;
            layout = QPageLayout(QPageSize(QSizeF(media.width / perMillimetre, media.length / perMillimetre),
                                           QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait,
                                 QMarginsF(media.left / perMillimetre, media.top / perMillimetre,
                                           media.right / perMillimetre, media.bottom / perMillimetre),
                                 QPageLayout::Millimeter);
        }
        // Margins that leave no printable area are refused, and the page would stay A4.
        if (!writer.setPageLayout(layout) || layout.paintRectPoints().isEmpty()) {
            painting = Painting::NoRoom;
            return {};
        }
        painting = paintLines(writer, lines);
    }
    if (painting != Painting::Done)
        return {};
    return pdf;
}

} // namespace quorelle
