#include "list/LinePrinter.h"
#include "list/ListPrinting.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::test;

TEST(PrintList, EmptyListIsRefused)
{
    FakeWindow window;
    struct NoPrinter : LinePrinter
    {
        void printDocument(std::vector<std::string>, Completion done) override { done({}); }
    } printer;
    ListPrinting(printer, static_cast<PickerView&>(window)).printList({});
    EXPECT_EQ(window.messages, (std::vector{refusal("No Print Work", "Their is no selections to print.")}));
}
