#include "gui/look/DesignColours.h"

#include <QAbstractButton>
#include <QWidget>

namespace quorelle {

void setDesignColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                      QPalette::ColorRole textRole, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, background);
    palette.setColor(textRole, text);
    widget->setPalette(palette);
    if (backgroundRole == QPalette::Window)
        widget->setAutoFillBackground(true);
}

void setClassicIndicator(QAbstractButton* button)
{
    // The style fills the circle or box with the base colour and draws its mark in the text
    // colour; the caption beside it keeps the window text.
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Text, QColor(0, 0, 0));
    }
    button->setPalette(palette);
}

} // namespace quorelle
