#include "gui/mainwindow/HeldTexts.h"

#include "gui/mainwindow/MainWindowUi.h"
#include "gui/text/QtText.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace quorelle {

HeldTexts::HeldTexts(const std::array<QLineEdit*, PositionCount>& boxes, QLabel& cost)
    : boxes_(boxes)
    , cost_(cost)
{}

void HeldTexts::setBoxText(Position position, const std::string& text)
{
    if (!holding_) {
        boxTexts_[position].reset();
        boxes_[position]->setText(qtext(text));
        return;
    }
    boxTexts_[position] = text;
    anyNoted_ = true;
}

void HeldTexts::setCostText(const std::string& text)
{
    if (!holding_) {
        costText_.reset();
        setAutoSizedText(&cost_, qtext(text));
        return;
    }
    costText_ = text;
    anyNoted_ = true;
}

void HeldTexts::hold()
{
    holding_ = true;
}

void HeldTexts::writeAtOnce()
{
    holding_ = false;
}

void HeldTexts::apply()
{
    if (!anyNoted_)
        return;
    anyNoted_ = false;
    // A write sends events of its own (a resize, the input method's queries), which may apply
    // again from inside it: each text is taken before it is written.
    for (Position p : AllPositions) {
        if (std::optional<std::string> text = std::exchange(boxTexts_[p], std::nullopt))
            boxes_[p]->setText(qtext(*text));
    }
    if (std::optional<std::string> text = std::exchange(costText_, std::nullopt))
        setAutoSizedText(&cost_, qtext(*text));
}

void HeldTexts::release()
{
    writeAtOnce();
    apply();
}

} // namespace quorelle
