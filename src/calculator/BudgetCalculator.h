#pragma once

#include <string>

namespace quorelle {

class BudgetView;
class MessageBox;
struct PickerState;

// The budget field, the count it buys, and the amount field of the multi-selection mode.
class BudgetCalculator
{
public:
    BudgetCalculator(BudgetView& view, MessageBox& messages, PickerState& state);

    // The count for the budget as it stands, shown; no checks and no copy into the amount field.
    // A budget that cannot be counted leaves everything as it was.
    void RecomputeAffordable();

    // A key typed into the budget field has been released.
    void budgetKeyReleased();
    // The amount field's text has changed, by the user or by the program.
    void amountChanged(const std::string& text);

    static constexpr double BudgetMaximum = 2'000'000;
    static constexpr double AmountMaximum = 2'000'000;

private:
    void refuse(const std::string& title, const std::string& text);

    BudgetView& view_;
    MessageBox& messages_;
    PickerState& state_;
};

} // namespace quorelle
