#include "gui/look/Artwork.h"

#include <QEvent>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <map>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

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

// One of the pictures, with every size it has been drawn at so far. A picture looks the same at
// the same number of device pixels whatever the ratio, so that number is the key. Drawing the
// paths is the dear part, and the same sizes are asked for again and again by every icon and
// label showing the picture. Kept as images, which may outlive the application, unlike pixmaps.
class Picture
{
public:
    explicit Picture(void (*painter)(QPainter&))
        : paint_(painter)
    {}

    // Drawn on a 64 x 64 grid, scaled to fill `size` from the painter's origin.
    void paint(QPainter& painter, QSizeF size) const
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size.width() / 64.0, size.height() / 64.0);
        paint_(painter);
        painter.restore();
    }

    QImage image(int pixels)
    {
        auto drawn = drawn_.find(pixels);
        if (drawn == drawn_.end()) {
            QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            paint(painter, canvas.size());
            painter.end();
            drawn = drawn_.emplace(pixels, canvas).first;
        }
        return drawn->second;
    }

    // At size device-independent pixels on a screen of the ratio given.
    QPixmap pixmap(int size, qreal devicePixelRatio)
    {
        QPixmap result = QPixmap::fromImage(image(qCeil(size * devicePixelRatio)));
        result.setDevicePixelRatio(devicePixelRatio);
        return result;
    }

private:
    void (*paint_)(QPainter&);
    std::map<int, QImage> drawn_;
};

Picture& moneyBag()
{
    static Picture picture(paintMoneyBag);
    return picture;
}

Picture& printer()
{
    static Picture picture(paintPrinter);
    return picture;
}

// Draws its picture at whatever size is asked for, when it is asked for: nothing is drawn up front.
class PaintedIconEngine final : public QIconEngine
{
public:
    explicit PaintedIconEngine(Picture& picture)
        : picture_(picture)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        picture_.paint(*painter, rect.size());
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return picture_.pixmap(qMin(size.width(), size.height()), 1.0);
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(picture_); }

private:
    Picture& picture_;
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
    void draw() { label_->setPixmap(moneyBag().pixmap(size_, label_->devicePixelRatio())); }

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
    return moneyBag().image(size);
}

QIcon programIcon()
{
    return QIcon(new PaintedIconEngine(moneyBag()));
}

QIcon printerIcon()
{
    return QIcon(new PaintedIconEngine(printer()));
}

} // namespace quorelle
