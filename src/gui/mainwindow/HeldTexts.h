#pragma once

#include "numbers/Position.h"

#include <array>
#include <optional>
#include <string>

class QAbstractItemView;
class QLabel;
class QLineEdit;

namespace quorelle {

// The texts of the number boxes and the cost label, which a run writes at every selection: each
// write lays the text out again, though only a frame now and then shows one. While held, a write
// only notes the text; the latest noted are written when applied. So are the list's new lines
// told to assistive tools: at once, or when applied, as one new row for all added since.
class HeldTexts
{
public:
    HeldTexts(const std::array<QLineEdit*, PositionCount>& boxes, QLabel& cost, QAbstractItemView& list);

    void setBoxText(Position position, const std::string& text);
    void setCostText(const std::string& text);
    // A line has just been added at the end of the list.
    void lineAdded();

    // Writes only note their texts from now on.
    void hold();
    // Writes are written at once from now on, each in place of the text noted for its control;
    // the others noted wait to be applied.
    void writeAtOnce();
    // Writes the texts noted, if any, and tells of the list's new lines.
    void apply();
    // Writes at once from now on, and applies.
    void release();

private:
    void announceNewLines();

    std::array<QLineEdit*, PositionCount> boxes_;
    QLabel& cost_;
    QAbstractItemView& list_;
    std::array<std::optional<std::string>, PositionCount> boxTexts_;
    std::optional<std::string> costText_;
    bool linesAdded_ = false;
    bool holding_ = false;
    bool anyNoted_ = false;
};

} // namespace quorelle
