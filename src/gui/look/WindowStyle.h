#pragma once

#include <QProxyStyle>

namespace quorelle {

// The platform's style with the main window's few departures: a focus mark in the design's green
// on the black list (the platform draws a dark one, and none at all on an empty list), a dotted
// focus mark inside a focused button (the platform's is the default button's frame), room for the
// whole picture of a button that shows only one, and a narrower gap between an option's circle and
// its caption where the designed box is too narrow for the caption. A default button stands still
// where the platform's style would pulse it.
class WindowStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit WindowStyle(QObject* parent);

    // Narrows the gap between circle and caption of a radio button whose caption does not fit its
    // box, as far as needed and as the gap allows, and the same for the options aligned with it.
    void fitCaption(QWidget* radioButton, const QList<QWidget*>& aligned);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    // Whether the platform's style drew the current line's outline while it drew the line.
    mutable bool currentLineMarked_ = false;
};

} // namespace quorelle
