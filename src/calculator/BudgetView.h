#pragma once

#include "numbers/NumberLocale.h"

#include <string>

namespace quorelle {

// The budget line and the amount field as the calculator sees them.
class BudgetView
{
public:
    virtual ~BudgetView() = default;

    virtual std::string budgetText() const = 0;
    virtual std::string amountText() const = 0;
    // Writing the amount runs the calculator's amountChanged at once, nested in the write.
    virtual void setAmountText(const std::string& text) = 0;
    // The count label, with "selection/s." placed after it.
    virtual std::string countCaption() const = 0;
    virtual void setCountCaption(const std::string& caption) = 0;
    virtual void setCostCaption(const std::string& caption) = 0;
    virtual NumberLocale numberLocale() const = 0;
};

} // namespace quorelle
