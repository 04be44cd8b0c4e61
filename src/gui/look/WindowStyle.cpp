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
    return qobject_cast<const QAbstractItemView*>(widget) ||
           (widget && qobject_cast<const QAbstractItemView*>(widget->parentWidget()));
}

} // namespace

WindowStyle::WindowStyle(QObject* parent)
{
    setParent(parent);
}

void WindowStyle::fitCaption(QWidget* radioButton, const QList<QWidget*>& aligned)
{
    const auto* button = qobject_cast<QAbstractButton*>(radioButton);
    const int gap = baseStyle()->pixelMetric(PM_RadioButtonLabelSpacing, nullptr, radioButton);
    const int room =
        button->width() - baseStyle()->pixelMetric(PM_ExclusiveIndicatorWidth, nullptr, radioButton) - gap;
    const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    const int shortfall = needed - room;
    if (shortfall <= 0)
        return;
    for (QWidget* option : aligned + QList<QWidget*>{radioButton}) {
        option->setProperty(captionGapProperty, std::max(1, gap - shortfall));
        option->setStyle(this);
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && isItemView(widget)) {
        // The current line's outline: green on the black list, as the lines are.
        painter->save();
        painter->setPen(QPen(designGreen, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const bool focused = option->state & State_HasFocus;
    if (element == CE_ShapedFrame && focused && isItemView(widget)) {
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
