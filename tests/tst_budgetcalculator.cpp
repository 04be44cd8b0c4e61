#include "calculator/BudgetCalculator.h"
#include "engine/PickerState.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::test;

TEST(BudgetCalculator, BudgetBuysItsCount)
{
    FakeWindow window;
    PickerState state;
    BudgetCalculator calculator(window, state);
    window.calculator = &calculator;
    calculator.budgetKeyReleased();
    EXPECT_EQ(window.count, "10");
    EXPECT_EQ(state.RequestedAmount, 10);
    EXPECT_TRUE(window.messages.empty());
}
