#include "list/LinePrinter.h"
#include "list/PrintList.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::test;

TEST(PrintList, EmptyListIsRefused)
{
    FakeWindow window;
    struct NoPrinter : LinePrinter
    {
        Outcome printDocument(const std::vector<std::string>&) override { return Outcome::Printed; }
    } printer;
    PrintList({}, printer, static_cast<PickerView&>(window));
    EXPECT_EQ(window.messages, (std::vector{refusal("No Print Work", "Their is no selections to print.")}));
}
