#pragma once

#include "numbers/Currency.h"

#include <QString>

#include <optional>

class QLocale;

namespace quorelle {

struct Affordable
{
    Currency selections; // how many selections the budget buys
    QString caption;     // that count as the count label and the amount field show it
};

// The budget divided by SelectionPrice, passed through text and back as the count label shows it.
// No value when the budget text is not a number or the count lies outside the currency range.
std::optional<Affordable> affordableSelections(const QString& budgetText, const QLocale& locale);

} // namespace quorelle
