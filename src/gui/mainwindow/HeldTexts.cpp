#include "gui/mainwindow/HeldTexts.h"

#include "gui/accessibility/AccessibleEvents.h"
#include "gui/mainwindow/MainWindowUi.h"
#include "gui/text/QtText.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace quorelle {

HeldTexts::HeldTexts(const std::array<QLineEdit*, PositionCount>& boxes, QLabel& cost,
                     QAbstractItemView& list)
    : boxes_(boxes)
    , cost_(cost)
    , list_(list)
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

void HeldTexts::lineAdded()
{
    linesAdded_ = true;
    if (!holding_) {
        announceNewLines();
        return;
    }
    anyNoted_ = true;
}

void HeldTexts::announceNewLines()
{
    // The newest row stands for every line added since the last one told. A report of a row makes
    // Qt keep an object for it, which it updates at every later insertion, so one per line would
    // make a run slow down as the list grows; a screen reader reads the rows from the list itself
    // (Qt marks the list as managing its rows and the rows as transient, never to be cached).
    if (!std::exchange(linesAdded_, false))
        return;
    const int rows = list_.model()->rowCount();
    if (rows > 0)
        announceNewRow(&list_, rows - 1);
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
    announceNewLines();
}

void HeldTexts::release()
{
    writeAtOnce();
    apply();
}

} // namespace quorelle
