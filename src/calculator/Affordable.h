#pragma once

#include "numbers/Currency.h"
#include "numbers/NumberLocale.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorelle {

struct Affordable
{
    Currency selections; // how many selections the budget buys
    std::string caption; // that count as the count label and the amount field show it
};

// The budget divided by SelectionPrice, passed through text and back as the count label shows it.
// No value when the budget text is not a number or the count lies outside the currency range.
std::optional<Affordable> affordableSelections(std::string_view budgetText, const NumberLocale& locale);

} // namespace quorelle
