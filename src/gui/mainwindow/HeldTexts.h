#pragma once

#include "numbers/Position.h"

#include <array>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace quorelle {

// The texts of the number boxes and the cost label, which a run writes at every selection: each
// write lays the text out again, though only a frame now and then shows one. While held, a write
// only notes the text; the latest noted are written when applied.
class HeldTexts
{
public:
    HeldTexts(const std::array<QLineEdit*, PositionCount>& boxes, QLabel& cost);

    void setBoxText(Position position, const std::string& text);
    void setCostText(const std::string& text);

    // Writes only note their texts from now on.
    void hold();
    // Writes are written at once from now on, each in place of the text noted for its control;
    // the others noted wait to be applied.
    void writeAtOnce();
    // Writes the texts noted, if any.
    void apply();
    // Writes at once from now on, and applies.
    void release();

private:
    std::array<QLineEdit*, PositionCount> boxes_;
    QLabel& cost_;
    std::array<std::optional<std::string>, PositionCount> boxTexts_;
    std::optional<std::string> costText_;
    bool holding_ = false;
    bool anyNoted_ = false;
};

} // namespace quorelle
