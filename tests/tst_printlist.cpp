/*
 * Checks what printing does to the list and the window when the list comes from a real Picker. The
 * picker writes its selections into a FakeWindow, print() hands window.lines to ListPrinting, and
 * a recording printer keeps each document and answers before it returns. Because of that immediate
 * answer no hand-over is left open between two prints. The cases cover an empty list, a full
 * print, printer failures and a print in the middle of a run.
 */
#include "engine/Picker.h"
#include "list/LinePrinter.h"
#include "list/ListPrinting.h"
#include "support/FakeWindow.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;

namespace {

using Document = std::vector<std::string>;

// Keeps every document it is handed and answers with the outcome set.
class RecordingLinePrinter final : public LinePrinter
{
public:
    void printDocument(std::vector<std::string> lines, Completion done) override
    {
        documents.push_back(std::move(lines));
        // The printer's name and the reason stay empty, so the boxes expected here carry neither.
        done({outcome, {}, {}});
    }

    Outcome outcome = Outcome::Printed;
    std::vector<Document> documents;
};

// The window's message boxes: both of its views show them the same way.
MessageBox& boxesOf(FakeWindow& window)
{
    return static_cast<PickerView&>(window);
}

// A window with the picker behind it and a recording printer in place of the default one.
class PrintListTest : public testing::Test
{
protected:
    // Selections as the user makes them: one random selection each Start.
    void makeSelections(int count)
    {
        // No option button is clicked in these tests, so the mode is set on the window by hand and
        // the picker is then told of the choice.
        window.mode = SelectionMode::OneRandomSelection;
        picker.chooseOneRandomSelection();
        for (int i = 0; i < count; ++i)
            picker.start();
    }

    void print() { printing.printList(window.lines); }

    FakeWindow window;
    ScriptedRandom random;
    ScriptedClock clock;
    // The picker and the printing object are built from the members declared above them, so this
    // order has to stay.
    Picker picker{window, random, clock};
    RecordingLinePrinter printer;
    ListPrinting printing{printer, boxesOf(window)};
};

TEST(PrintList, EmptyListIsRefused)
{
    FakeWindow window;
    struct NoPrinter : LinePrinter
    {
        void printDocument(std::vector<std::string>, Completion done) override { done({}); }
    } printer;
    // A temporary will do, since the refusal is shown before printList returns.
    ListPrinting(printer, static_cast<PickerView&>(window)).printList({});
    EXPECT_EQ(window.messages, (std::vector{refusal("No Print Work", "Their is no selections to print.")}));
}

TEST_F(PrintListTest, EmptyListNeverReachesThePrinter)
{
    const ShownMessage noWork = refusal("No Print Work", "Their is no selections to print.");
    print();
    EXPECT_EQ(window.messages, std::vector{noWork});

    // A list emptied by a reset is as empty.
    makeSelections(2);
    // The reset empties the list after it had two lines, so the refusal must follow the list as it
    // is now and not whether anything was ever selected.
    picker.ResetPicker();
    print();

    EXPECT_EQ(window.messages, (std::vector{noWork, noWork}));
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(PrintListTest, ListPrintsAsOneDocument)
{
    makeSelections(3);
    // Copies taken before printing, to show afterwards that a print changes neither the list, the
    // counter, the cost nor the number boxes.
    const Document listed = window.lines;
    ASSERT_EQ(listed.size(), 3u);
    const std::string cost = window.cost;
    const BoxTexts numbers = window.numberBoxes;

    print();
    // The second print sends the whole list again as a document of its own; printing does not use
    // the lines up.
    print();

    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(printer.documents, (std::vector{listed, listed}));
    EXPECT_EQ(window.lines, listed);
    EXPECT_EQ(picker.state().SelectionCount, 3);
    EXPECT_EQ(window.cost, cost);
    EXPECT_EQ(window.numberBoxes, numbers);
}

TEST(PrintList, PrinterProblemsAreReported)
{
    struct Row
    {
        std::string name;
        LinePrinter::Outcome outcome;
        ShownMessage message;
    };
    const std::vector<Row> rows{
        {"no default printer", LinePrinter::Outcome::NoPrinter,
         refusal("No Printer", "There is no default printer.")},
        {"the printer fails", LinePrinter::Outcome::Failed,
         refusal("Print Error", "The selections could not be printed.")},
    };
    // Each row gets its own window and printer, so exactly one box and one document are expected
    // every time.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeWindow window;
        window.lines = {"001.  05-12-23-34-45-49"};
        RecordingLinePrinter printer;
        printer.outcome = row.outcome;

        ListPrinting(printer, boxesOf(window)).printList(window.lines);

        EXPECT_EQ(printer.documents, std::vector<Document>{window.lines}); // one attempt, with the list
        EXPECT_EQ(window.messages, std::vector{row.message});
        EXPECT_EQ(window.lines, std::vector<std::string>{"001.  05-12-23-34-45-49"});
    }
}

TEST_F(PrintListTest, PrintingDuringARunTakesTheListAsItStands)
{
    window.mode = SelectionMode::ManyRandomSelections;
    picker.chooseManyRandomSelections();
    picker.state().RequestedAmount = 10;
    Document atPrint;
    // Called between two selections of the run. Returning false lets the run go on, which is why
    // ten lines are reached in the end.
    window.onBetween = [&] {
        // The second condition keeps this to a single print, should the hook be called again while
        // four lines are listed.
        if (window.lines.size() == 4 && atPrint.empty()) {
            atPrint = window.lines;
            print();
        }
        return false;
    };

    picker.start();

    ASSERT_EQ(atPrint.size(), 4u);
    EXPECT_EQ(printer.documents, std::vector<Document>{atPrint});
    // An ASSERT, because begin() + 4 below would run past the end of a shorter list.
    ASSERT_EQ(window.lines.size(), 10u);
    EXPECT_EQ(Document(window.lines.begin(), window.lines.begin() + 4), atPrint);
    // The closing notice is the only box: the print in mid-run succeeded silently, and the run
    // still counted all ten selections.
    EXPECT_EQ(window.messages,
              (std::vector{notice("Finished Selection", "Lotto sellected 10 sets for you.")}));
}

} // namespace
