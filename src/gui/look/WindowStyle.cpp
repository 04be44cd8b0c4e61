#include "gui/look/WindowStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVariant>

#include <algorithm>

namespace quorelle {

namespace {

constexpr char captionGapProperty[] = "quorelleCaptionGap";
const QColor designGreen(0, 255, 0);

bool isItemView(const QWidget* widget)
{
    // The parent is tested too, because an item view paints its lines on a viewport that is its
    // child. A null widget gives false.
    return qobject_cast<const QAbstractItemView*>(widget) ||
           (widget && qobject_cast<const QAbstractItemView*>(widget->parentWidget()));
}

// A button that shows only a picture takes from its margins the room the picture needs, inside
// its frame: the Windows style's frame and theme margins can leave the printer button a pixel
// less than its picture.
QRect pictureRoom(const QStyleOption* option, QRect contents, QRect button)
{
    const auto* push = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!push || !push->text.isEmpty() || push->icon.isNull())
        return contents;
    const QRect inside = button.adjusted(1, 1, -1, -1);
    const int wider = std::max(0, push->iconSize.width() - contents.width());
    const int taller = std::max(0, push->iconSize.height() - contents.height());
    // An odd pixel goes to the right or bottom: a 16-pixel picture in 15 pixels of contents moves
    // the left edge by 0 and the right by 1. The intersection keeps the result off the button's
    // outermost pixel.
    return contents.adjusted(-wider / 2, -taller / 2, wider - wider / 2, taller - taller / 2) & inside;
}

// The Windows style starts a pulse on a default button as it draws it: an animation, a child of
// the button, that repaints it about 30 times a second for as long as it is shown. The design's
// buttons stand still, so the pulse goes as soon as it has given its first frame, which is the
// default button's still look; the next paint starts one again, and it goes the same way.
void endPulse(const QWidget* button)
{
    const QObjectList children = button->children();
    for (QObject* child : children) {
        if (child->inherits("QWindowsVistaPulse"))
            delete child;
    }
}

void drawCurrentLineMark(QPainter* painter, QRect line)
{
    painter->save();
    painter->setPen(QPen(designGreen, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both are cut by
    // one to stay within the line.
    painter->drawRect(line.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

WindowStyle::WindowStyle(QObject* parent)
{
    setParent(parent);
}

void WindowStyle::fitCaption(QWidget* radioButton, const QList<QWidget*>& aligned)
{
    const auto* button = qobject_cast<QAbstractButton*>(radioButton);
    // Asked of the base style, not of this one, so a gap narrowed by an earlier call is not
    // measured again. The button needs its final width, font and text by now.
    const int gap = baseStyle()->pixelMetric(PM_RadioButtonLabelSpacing, nullptr, radioButton);
    const int room =
        button->width() - baseStyle()->pixelMetric(PM_ExclusiveIndicatorWidth, nullptr, radioButton) - gap;
    const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    const int shortfall = needed - room;
    if (shortfall <= 0)
        return;
    for (QWidget* option : aligned + QList<QWidget*>{radioButton}) {
        // At least one pixel stays: a gap of 6 with a shortfall of 2 becomes 4, with a shortfall
        // of 9 it becomes 1.
        option->setProperty(captionGapProperty, std::max(1, gap - shortfall));
        // Set after the property, so that the style change lays the option out with the new gap.
        // The widget does not take ownership of the style.
        option->setStyle(this);
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && isItemView(widget)) {
        // The current line's outline: green on the black list, as the lines are.
        drawCurrentLineMark(painter, option->rect);
        currentLineMarked_ = true;
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && widget) {
        QStyleOptionButton label = *button;
        label.rect = pictureRoom(option, option->rect, widget->rect());
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    if (element == CE_ItemViewItem)
        currentLineMarked_ = false;
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButtonBevel && button && widget &&
        (button->features & QStyleOptionButton::DefaultButton))
        endPulse(widget);
    const bool focused = option->state & State_HasFocus;
    if (element == CE_ItemViewItem && focused && !currentLineMarked_ && isItemView(widget)) {
        // Windows' style marks the current line in its own way, without a focus outline.
        drawCurrentLineMark(painter, option->rect);
    } else if (element == CE_ShapedFrame && focused && isItemView(widget)) {
        // The list's frame turns green while it has the focus, empty or not.
        const int width = std::max(1, pixelMetric(PM_DefaultFrameWidth, option, widget));
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(designGreen);
        const QRect outer = option->rect;
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter->drawRect(QRect(outer.left(), outer.top(), outer.width(), width));
        painter->drawRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width));
        painter->drawRect(QRect(outer.left(), inner.top(), width, inner.height()));
        painter->drawRect(QRect(inner.right() + 1, inner.top(), width, inner.height()));
        painter->restore();
    } else if (element == CE_PushButton && focused && qobject_cast<const QPushButton*>(widget)) {
        // A dotted mark inside the button, which the default button's frame does not have.
        const QRect mark = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -2, -2);
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(mark);
        painter->restore();
    }
}

QRect WindowStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_PushButtonContents)
        return pictureRoom(option, rect, option->rect);
    return rect;
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_RadioButtonLabelSpacing && widget) {
        const QVariant gap = widget->property(captionGapProperty);
        if (gap.isValid())
            return gap.toInt();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace quorelle
