#pragma once

#include "numbers/Currency.h"
#include "numbers/NumberLocale.h"
#include "numbers/Selection.h"

#include <string>

namespace quorelle {

// The price of one selection, in the currency the labels write as "R".
inline constexpr double SelectionPrice = 2.5;

// "042.  07-03-49-18-26-01": the selection's number, a point and two blanks, then the six numbers
// in position order, each at least two digits, joined by hyphens.
std::string selectionLineText(int selectionCount, const Selection& numbers);

// The cost of selectionCount selections at SelectionPrice each.
Currency runningCost(int selectionCount);

// The caption of the cost label: "R" and the cost in the pattern "###,###.00".
std::string costCaption(int selectionCount, const NumberLocale& locale);

} // namespace quorelle
