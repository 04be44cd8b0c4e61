#include "gui/Artwork.h"

#include <QEvent>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <utility>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

// Both pictures are drawn on a 64 x 64 grid and scaled to the size asked for. The painter
// already works in device-independent pixels of a canvas with a ratio.
template <typename Canvas, typename Paint>
Canvas drawOn(Canvas canvas, Paint paint)
{
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = canvas.deviceIndependentSize();
    painter.scale(size.width() / 64.0, size.height() / 64.0);
    paint(painter);
    painter.end();
    return canvas;
}

template <typename Paint>
QPixmap drawPicture(int size, qreal devicePixelRatio, Paint paint)
{
    const int pixels = qCeil(size * devicePixelRatio);
    QPixmap canvas(pixels, pixels);
    canvas.setDevicePixelRatio(devicePixelRatio);
    return drawOn(std::move(canvas), paint);
}

void paintMoneyBag(QPainter& painter)
{
    const QColor sack(0xC8, 0x8E, 0x3A);
    const QColor outline(0x6B, 0x42, 0x12);

    QPainterPath body;
    body.moveTo(25, 20);
    body.cubicTo(8, 30, 4, 58, 20, 61);
    body.lineTo(44, 61);
    body.cubicTo(60, 58, 56, 30, 39, 20);
    body.closeSubpath();

    QPainterPath top;
    top.moveTo(24, 17);
    top.cubicTo(18, 10, 20, 3, 26, 7);
    top.cubicTo(29, 2, 35, 2, 38, 7);
    top.cubicTo(44, 3, 46, 10, 40, 17);
    top.closeSubpath();

    painter.setPen(QPen(outline, 2.2));
    painter.setBrush(sack);
    painter.drawPath(top);
    painter.drawPath(body);

    // The cord tying the neck.
    painter.setBrush(QColor(0x8B, 0x1E, 0x1E));
    painter.drawRoundedRect(QRectF(22, 16, 20, 5), 2.5, 2.5);

    // The dollar sign, drawn as strokes so that the picture needs no font.
    QPainterPath dollar;
    dollar.moveTo(40, 33);
    dollar.cubicTo(38, 28, 26, 28, 26, 35);
    dollar.cubicTo(26, 41, 40, 40, 40, 47);
    dollar.cubicTo(40, 54, 27, 54, 25, 49);
    dollar.moveTo(32.5, 26);
    dollar.lineTo(32.5, 56);
    painter.setPen(QPen(QColor(0x1F, 0x6B, 0x1F), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(dollar);
}

void paintPrinter(QPainter& painter)
{
    const QPen outline(QColor(0x30, 0x30, 0x30), 2);
    painter.setPen(outline);

    // The sheet being fed in at the back.
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(18, 6, 28, 22));

    // The body.
    painter.setBrush(QColor(0x9A, 0xA0, 0xA6));
    painter.drawRoundedRect(QRectF(6, 24, 52, 24), 4, 4);

    // The printed sheet coming out in front, with lines of print on it.
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(16, 40, 32, 18));
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.5));
    for (int y : {46, 51})
        painter.drawLine(QLineF(20, y, 44, y));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0xC0, 0x20));
    painter.drawEllipse(QRectF(48, 29, 5, 5));
}

// Draws its picture at whatever size is asked for, when it is asked for: nothing is drawn up front.
class PaintedIconEngine final : public QIconEngine
{
public:
    explicit PaintedIconEngine(void (*painter)(QPainter&))
        : paint_(painter)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 64.0, rect.height() / 64.0);
        paint_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Kept by size: the window system asks for the same sizes again (X11 when the window is
        // made and again when its icon is set), and drawing the paths is the dear part.
        const int side = qMin(size.width(), size.height());
        auto drawn = drawn_.constFind(side);
        if (drawn == drawn_.cend())
            drawn = drawn_.insert(side, drawPicture(side, 1.0, paint_));
        return *drawn;
    }

    QIconEngine* clone() const override
    {
        auto* copy = new PaintedIconEngine(paint_);
        copy->drawn_ = drawn_;
        return copy;
    }

private:
    void (*paint_)(QPainter&);
    QHash<int, QPixmap> drawn_;
};

// Draws a label's picture again before it is painted at a ratio other than the one it was drawn
// for: the window has moved to another screen, or the screen's scale has changed.
class RatioKeeper final : public QObject
{
public:
    RatioKeeper(QLabel* label, int size)
        : QObject(label)
        , label_(label)
        , size_(size)
    {
        draw();
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Paint &&
            !qFuzzyCompare(label_->pixmap().devicePixelRatio(), label_->devicePixelRatio()))
            draw();
        return false;
    }

private:
    void draw() { label_->setPixmap(drawPicture(size_, label_->devicePixelRatio(), paintMoneyBag)); }

    QLabel* label_;
    int size_;
};

} // namespace

void showProgramPicture(QLabel* label, int size)
{
    new RatioKeeper(label, size);
}

QImage programImage(int size)
{
    return drawOn(QImage(size, size, QImage::Format_ARGB32_Premultiplied), paintMoneyBag);
}

QIcon programIcon()
{
    return QIcon(new PaintedIconEngine(paintMoneyBag));
}

QIcon printerIcon()
{
    return QIcon(new PaintedIconEngine(paintPrinter));
}

} // namespace quorelle
