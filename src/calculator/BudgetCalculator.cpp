/*
 * Turns the budget text into the number of selections it buys and keeps the requested amount
 * within its limits. A released key in the budget field is checked first, then the count goes to
 * the state and the label, and from the label into the amount field, whose change handling stores
 * the requested amount. Nothing is cached between calls: the texts are read from the view each
 * time.
 */
#include "calculator/BudgetCalculator.h"

#include "calculator/Affordable.h"
#include "calculator/BudgetView.h"
#include "engine/PickerState.h"
#include "numbers/MessageBox.h"
#include "numbers/NumberText.h"
#include "numbers/RequestedAmount.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace quorelle {

BudgetCalculator::BudgetCalculator(BudgetView& view, MessageBox& messages, PickerState& state)
    : view_(view)
    , messages_(messages)
    , state_(state)
{}

void BudgetCalculator::RecomputeAffordable()
{
    const std::optional<Affordable> result = affordableSelections(view_.budgetText(), view_.numberLocale());
    if (!result)
        return;
    state_.AffordableSelections = result->selections;
    view_.setCountCaption(result->caption);
}

void BudgetCalculator::budgetKeyReleased()
{
    const std::string text = view_.budgetText();
    const NumberLocale locale = view_.numberLocale();
    const std::optional<double> budget = toDoubleStrict(text, locale);
    // A budget of exactly 2,000,000 passes; at 2.5 a selection it buys 800,000, well under
    // AmountMaximum.
    if (budget && *budget > BudgetMaximum) {
        refuse("Maximum Allowed", "R2000,000 is the maximum.");
        return;
    }
    if (text.empty()) {
        refuse("Not a valid number", "You must enter a value.");
        return;
    }
    // Not a number, or a count beyond the currency range: the box says what it takes.
    if (!budget || !affordableSelections(text, locale)) {
        // The example follows the locale, so a decimal comma gives "12,50".
        refuse("Not a valid number",
               "The budget must be a number, such as 25 or 12" + locale.decimalPoint + "50.");
        return;
    }

    // A budget of 25 gives 25 / 2.5, so the label reads "10" and that text is what the amount
    // field gets.
    RecomputeAffordable();

    // The amount's own handling runs for every copy, also when the text stays the same.
    const std::string count = view_.countCaption();
    if (view_.amountText() == count)
        amountChanged(count);
    else
        view_.setAmountText(count);
}

void BudgetCalculator::amountChanged(const std::string& text)
{
    view_.setCostCaption("R0.00");
    const double amount = requestedAmount(text);
    const bool tooMany = amount > AmountMaximum;
    // Compared as doubles, because converting a value outside the 32-bit range to an integer is
    // undefined.
    const bool tooFew = amount < double(std::numeric_limits<std::int32_t>::min());
    if (tooMany || tooFew) {
        if (tooMany)
            refuse("Maximum Selections", "2,000,000 is the maximum selections");
        else
            refuse("Minimum Selections", "-2,147,483,648 is the minimum selections");
        state_.RequestedAmount = 10;
        // This write re-enters amountChanged with "10", which lies within both limits, so the
        // nesting ends there.
        view_.setAmountText("10");
        // Without this return the refused amount would go on to the cast below.
        return;
    }
    state_.RequestedAmount = static_cast<std::int32_t>(amount);
}

void BudgetCalculator::refuse(const std::string& title, const std::string& text)
{
    messages_.showMessage(MessageIcon::Error, title, text);
}

} // namespace quorelle
