/*
 * Tests the list's print command with a fake printer and a fake window. printList hands the lines
 * to the printer as one document, and the callback that goes with it brings back one or more
 * answers, which end in message boxes or in a text for a screen reader. The tests decide when that
 * callback runs: later, before printDocument returns, or while a box is still open. They then
 * compare the recorded boxes, announcements and documents, and handingOver(), which stays true
 * until a final answer. The last group lets a Picker with scripted random numbers fill the list
 * first.
 */
#include "engine/Picker.h"
#include "list/LinePrinter.h"
#include "list/ListPrinting.h"
#include "support/FakeWindow.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace quorelle;
using namespace quorelle::test;

namespace {

using Outcome = LinePrinter::Outcome;
using Lines = std::vector<std::string>;

// Keeps each document and its callback; the test answers when it likes, or, given an answer
// beforehand, the printer answers each document at once, before printDocument returns.
class HeldPrinter final : public LinePrinter
{
public:
    // The document and its callback are stored before any answer is given, so a test finds them at
    // the same index however early the answer comes. With answerAtOnce set, the callback runs
    // inside this call, and the caller must have its own state ready before it hands a document
    // over.
    void printDocument(Lines lines, Completion done) override
    {
        documents.push_back(std::move(lines));
        callbacks.push_back(std::move(done));
        if (answerAtOnce)
            callbacks.back()(*answerAtOnce);
    }

    // Runs the stored callback of the document with this index, counted from 0 in the order of
    // printing. The callback is kept afterwards, so a test can answer one document twice or answer
    // an old one late. An index that was not printed makes at() throw, which fails the test.
    void answer(std::size_t document, const Answer& answer) { callbacks.at(document)(answer); }

    std::vector<Lines> documents;
    std::vector<Completion> callbacks;
    std::optional<Answer> answerAtOnce;
};

const Lines twoLines{"001.  01-02-03-04-05-06", "002.  07-08-09-10-11-12"};
const ShownMessage noWork = refusal("No Print Work", "Their is no selections to print.");
const ShownMessage busy = refusal("Print Busy", "The list is still being sent to the printer, so it was not "
                                                "sent again. Print again once that has finished.");
const ShownMessage noAnswer = refusal("Print Error", "The list was not printed: the print system did not "
                                                     "answer in time. Check that it is running, then print "
                                                     "again.");

// The list's Print, telling the fake window's message boxes, on a printer that holds its answers.
struct ListPrintingTest : testing::Test
{
    // The order of these members matters: printing is constructed from the printer and the window,
    // so both are declared before it and are destroyed after it. The one window fills two of its
    // parameters and records boxes as well as announcements.
    FakeWindow window;
    HeldPrinter printer;
    ListPrinting printing{printer, window, window};
};

// The same with the picker making the window's list, as the user does, and a printer that takes
// every document at once.
struct PrintingSelectionsTest : ListPrintingTest
{
    // Set before the test body runs, so a print here is over when printList returns and the next
    // one does not meet a busy printer.
    PrintingSelectionsTest() { printer.answerAtOnce = LinePrinter::Answer{Outcome::Printed, "office", ""}; }

    // One random selection each Start.
    void makeSelections(int count)
    {
        // The mode is given to the fake window as well as to the picker before the first Start.
        // After that each start() adds one line, so makeSelections(3) leaves three lines in
        // window.lines.
        window.mode = SelectionMode::OneRandomSelection;
        picker.chooseOneRandomSelection();
        for (int i = 0; i < count; ++i)
            picker.start();
    }

    void print() { printing.printList(window.lines); }

    ScriptedRandom random;
    ScriptedClock clock;
    Picker picker{window, window, random, clock};
};

} // namespace

// Nine answers, each given in two ways, make eighteen passes, and the timing must not change the
// result. The table fixes which answers open a box, how its text is built from the printer's name
// and the reason, and that success is only spoken.
TEST(ListPrinting, EachAnswerGetsItsBox)
{
    struct Row
    {
        const char* name;
        LinePrinter::Answer answer;
        std::vector<ShownMessage> shown;
        std::vector<std::string> spoken = {}; // what a screen reader is told besides the boxes
    };
    // The message ends with exactly one full stop: "... is not accepting jobs." keeps its own,
    // while "... does not exist" gets one added. An empty printer name drops the words "for the
    // printer", and an empty reason drops the colon and what follows it.
    const Row rows[] = {
        {"taken", {Outcome::Printed, "office", ""}, {}, {"The list was printed."}},
        {"no default printer",
         {Outcome::NoPrinter, "", ""},
         {refusal("No Printer", "There is no default printer.")}},
        {"refused with the print system's reason",
         {Outcome::Refused, "office", "Destination \"office\" is not accepting jobs."},
         {refusal("Print Error", "The list was not printed: the print system refused the job for the printer "
                                 "\"office\": Destination \"office\" is not accepting jobs.")}},
        {"refused without a full stop, before the printer is known",
         {Outcome::Refused, "", "The printer or class does not exist"},
         {refusal("Print Error",
                  "The list was not printed: the print system refused the job: The printer or class does "
                  "not exist.")}},
        {"refused without a reason",
         {Outcome::Refused, "office", ""},
         {refusal("Print Error", "The list was not printed: the print system refused the job for the printer "
                                 "\"office\".")}},
        {"no answer in time", {Outcome::NoAnswer, "", ""}, {noAnswer}},
        {"the connection broke before the answer",
         {Outcome::Cut, "office", ""},
         {refusal("Print Error", "The list was not printed: the connection to the print system broke off "
                                 "before it answered. Check that it is running, then print again.")}},
        {"the paper has no room for a line",
         {Outcome::NoRoom, "label", ""},
         {refusal("Print Error",
                  "The list was not printed: the paper of the printer \"label\" leaves no room "
                  "to print a line on. Choose other paper for it, then print again.")}},
        {"the document could not be made",
         {Outcome::Failed, "office", ""},
         {refusal("Print Error", "The selections could not be printed.")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The printer answers later, or before it returns from taking the document.
        for (const bool atOnce : {false, true}) {
            SCOPED_TRACE(atOnce ? "answered at once" : "answered later");
            FakeWindow window;
            HeldPrinter printer;
            ListPrinting printing(printer, window, window);
            if (atOnce)
                printer.answerAtOnce = row.answer;

            printing.printList(twoLines);
            if (!atOnce) {
                EXPECT_TRUE(printing.handingOver());
                EXPECT_TRUE(window.messages.empty()); // nothing is said before the printer answers
                EXPECT_TRUE(window.announced.empty());
                printer.answer(0, row.answer);
            }
            EXPECT_EQ(window.announced, row.spoken);

            EXPECT_FALSE(printing.handingOver());
            EXPECT_EQ(window.messages, row.shown);
            EXPECT_EQ(printer.documents, std::vector<Lines>{twoLines}); // one attempt, with the list
        }
    }
}

// Unconfirmed is an answer, but not the final one: it opens its box and leaves the hand-over
// running. The same callback is then called a second time with the outcome, and only that ends the
// hand-over.
TEST(ListPrinting, AnUnconfirmedDocumentStaysUnderWayUntilItsAnswerIsTold)
{
    const ShownMessage unconfirmed = notice(
        "Print Not Confirmed", "The list may not have been printed: the print system took it but has not "
                               "answered yet. Quorelle will tell you when it does, so do not print it "
                               "again before then.");
    struct Row
    {
        const char* name;
        LinePrinter::Answer late;
        ShownMessage told;
    };
    const Row rows[] = {
        {"printed after all",
         {Outcome::Printed, "office", ""},
         notice("Printed", "The print system has answered: the list was printed.")},
        {"refused after all",
         {Outcome::Refused, "office", "Out of paper."},
         refusal("Print Error", "The list was not printed: the print system refused the job for the printer "
                                "\"office\": Out of paper.")},
        {"never answered",
         {Outcome::NeverAnswered, "office", ""},
         refusal("Print Error", "The print system never answered, so it is not known whether the list was "
                                "printed. Look at the printer's queue before printing again.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeWindow window;
        HeldPrinter printer;
        ListPrinting printing(printer, window, window);

        printing.printList(twoLines);
        printer.answer(0, {Outcome::Unconfirmed, "office", ""});
        EXPECT_EQ(window.messages, std::vector{unconfirmed});
        EXPECT_TRUE(printing.handingOver());
        printing.printList(twoLines); // a second copy could follow the first
        EXPECT_EQ(window.messages, (std::vector{unconfirmed, busy}));

        // Index 0 again: the late answer comes through the callback that already brought
        // Unconfirmed. Here even success is told in a box, as the first box promised word of it,
        // whereas an ordinary success is only spoken.
        printer.answer(0, row.late);
        EXPECT_FALSE(printing.handingOver());
        EXPECT_EQ(window.messages, (std::vector{unconfirmed, busy, row.told}));
        EXPECT_TRUE(window.announced.empty()); // the late answer's box tells it
        EXPECT_EQ(printer.documents.size(), 1u);

        // The next document that prints at once shows no box, as before, and is spoken.
        printing.printList(twoLines);
        printer.answer(1, {Outcome::Printed, "office", ""});
        EXPECT_EQ(window.messages.size(), 3u);
        EXPECT_EQ(window.announced, std::vector<std::string>{"The list was printed."});
    }
}

// The check for an empty list comes before the check for a document under way, so the second empty
// print shows the no-work box and not the busy one.
TEST_F(ListPrintingTest, EmptyListIsRefusedWhetherOrNotADocumentIsUnderWay)
{
    printing.printList({});
    EXPECT_EQ(window.messages, std::vector{noWork});
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_FALSE(printing.handingOver());

    printing.printList(twoLines);
    printing.printList({});
    EXPECT_EQ(window.messages, (std::vector{noWork, noWork}));
    EXPECT_EQ(printer.documents.size(), 1u);
    EXPECT_TRUE(printing.handingOver()); // the refusal leaves the document under way alone
}

TEST_F(ListPrintingTest, SecondPrintWhileOneIsHandedOverIsRefusedUntilTheAnswer)
{
    // A local list that grows after the first print: the first document must still hold two lines,
    // and the print after the answer must carry all three.
    Lines lines = twoLines;
    printing.printList(lines);
    lines.push_back("003.  13-14-15-16-17-18"); // the list grows after Print
    printing.printList(lines);
    printing.printList(lines);

    EXPECT_EQ(window.messages, (std::vector{busy, busy}));
    EXPECT_EQ(printer.documents, std::vector<Lines>{twoLines}); // the lines as they were at Print

    printer.answer(0, {Outcome::Printed, "office", ""});
    printing.printList(lines);
    EXPECT_EQ(printer.documents, (std::vector<Lines>{twoLines, lines}));
    EXPECT_EQ(window.messages.size(), 2u);
}

// Boxes are nested here: the second printList opens the busy box, and whileShown answers document
// 0 from inside it, as an event loop running under a modal box would. A final answer must close
// the open boxes of the hand-over and then show its own, if it has one.
TEST(ListPrinting, BoxesOfTheHandOverCloseWhenItsFinalAnswerComes)
{
    const ShownMessage unconfirmed = notice(
        "Print Not Confirmed", "The list may not have been printed: the print system took it but has not "
                               "answered yet. Quorelle will tell you when it does, so do not print it "
                               "again before then.");
    const ShownMessage printedLate =
        notice("Printed", "The print system has answered: the list was printed.");
    struct Row
    {
        const char* name;
        bool unconfirmedFirst;          // the "Print Not Confirmed" box opens over the busy box
        LinePrinter::Answer final;      // arriving while the innermost box is open
        std::vector<ShownMessage> told; // every box, in order
        std::vector<ShownMessage> closed;
        std::vector<std::string> spoken;
    };
    const Row rows[] = {
        {"printed while busy",
         false,
         {Outcome::Printed, "office", ""},
         {busy},
         {busy},
         {"The list was printed."}},
        {"no answer while busy", false, {Outcome::NoAnswer, "", ""}, {busy, noAnswer}, {busy}, {}},
        {"printed after all while both are open",
         true,
         {Outcome::Printed, "office", ""},
         {busy, unconfirmed, printedLate},
         {busy, unconfirmed},
         {}},
        {"never answered while both are open",
         true,
         {Outcome::NeverAnswered, "office", ""},
         {busy, unconfirmed,
          refusal("Print Error", "The print system never answered, so it is not known whether the list was "
                                 "printed. Look at the printer's queue before printing again.")},
         {busy, unconfirmed},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeWindow window;
        HeldPrinter printer;
        ListPrinting printing(printer, window, window);
        std::vector<ShownMessage> closedBeforeTheAnswer;
        // Called for each box while it counts as open, also from within itself. In the row
        // "printed after all while both are open" the busy box brings Unconfirmed, whose box
        // brings Printed. Both boxes are closed, and the box "Printed" reaches the last branch,
        // which notes what had been closed by then.
        window.whileShown = [&](const ShownMessage& shown) {
            if (shown == busy && row.unconfirmedFirst)
                printer.answer(0, {Outcome::Unconfirmed, "office", ""});
            else if (shown == busy || shown == unconfirmed)
                printer.answer(0, row.final);
            else
                closedBeforeTheAnswer = window.closed;
        };

        printing.printList(twoLines);
        printing.printList(twoLines);

        EXPECT_FALSE(printing.handingOver());
        EXPECT_EQ(window.messages, row.told);
        EXPECT_EQ(window.closed, row.closed);
        // Three rows end in a box of their own, one more than was closed. In "printed while busy"
        // the success is only spoken, so the last branch above did not run and there is nothing to
        // compare.
        if (row.told.size() > row.closed.size()) { // the answer's own box opened after the closing
            EXPECT_EQ(closedBeforeTheAnswer, row.closed);
        }
        EXPECT_EQ(window.announced, row.spoken);
    }
}

// Without whileShown a box is over as soon as it was shown, so the busy and the unconfirmed box
// are gone when the final answer comes, and closed stays empty. A box has to be forgotten when it
// returns, or a later final answer would try to close it.
TEST_F(ListPrintingTest, ABoxTheUserHasClosedIsNotClosedAgain)
{
    printing.printList(twoLines);
    printing.printList(twoLines);
    printer.answer(0, {Outcome::Unconfirmed, "office", ""});
    printer.answer(0, {Outcome::NoAnswer, "", ""});
    EXPECT_EQ(window.messages.size(), 3u);
    EXPECT_TRUE(window.closed.empty());

    // A new hand-over's busy box is closed, not one of the old one's.
    printing.printList(twoLines);
    window.whileShown = [this](const ShownMessage& shown) {
        if (shown == busy)
            printer.answer(1, {Outcome::Printed, "office", ""});
    };
    printing.printList(twoLines);
    EXPECT_EQ(window.closed, std::vector{busy});
    EXPECT_EQ(window.messages.size(), 4u);
}

// Printing again from inside the answer's box must hand over document 1. Were the hand-over ended
// only after the box had closed, this print would show the busy box and the printer would hold one
// document.
TEST_F(ListPrintingTest, PrintFromTheAnswersBoxStartsANewDocument)
{
    // The box is modal only for the user: the hand-over has ended when it opens.
    window.whileShown = [this](const ShownMessage& shown) {
        if (shown == noAnswer)
            printing.printList(twoLines);
    };
    printing.printList(twoLines);
    printer.answer(0, {Outcome::NoAnswer, "", ""});
    EXPECT_EQ(window.messages, std::vector{noAnswer});
    EXPECT_EQ(printer.documents.size(), 2u);
    EXPECT_TRUE(printing.handingOver());
}

// Callbacks outlive their hand-over, so an answer must be matched to the document it belongs to.
// NoAnswer ends document 0. Its second answer then finds nothing under way, and its third comes
// while document 1 is under way and must not end that one.
TEST_F(ListPrintingTest, OnlyTheFirstAnswerToTheLatestDocumentCounts)
{
    printing.printList(twoLines);
    printer.answer(0, {Outcome::NoAnswer, "", ""});
    printer.answer(0, {Outcome::Refused, "office", "late"}); // a second answer to the same document
    EXPECT_EQ(window.messages, std::vector{noAnswer});

    printing.printList(twoLines);
    printer.answer(0, {Outcome::Printed, "office", ""}); // the first document, long after
    EXPECT_TRUE(printing.handingOver());
    printing.printList(twoLines);
    EXPECT_EQ(window.messages, (std::vector{noAnswer, busy}));
    EXPECT_EQ(printer.documents.size(), 2u);

    printer.answer(1, {Outcome::Refused, "office", "Gone."});
    EXPECT_FALSE(printing.handingOver());
    EXPECT_EQ(
        window.messages.back(),
        refusal("Print Error",
                "The list was not printed: the print system refused the job for the printer \"office\": "
                "Gone."));
}

// Printing only reads: the lines, the cost and the number boxes are noted before two prints and
// compared after them, and the picker's count must still be 3.
TEST_F(PrintingSelectionsTest, ListPrintsAsOneDocumentEachTime)
{
    makeSelections(3);
    const Lines listed = window.lines;
    ASSERT_EQ(listed.size(), 3u);
    const std::string cost = window.cost;
    const BoxTexts numbers = window.numberBoxes;

    print();
    print();

    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.announced, (std::vector<std::string>{"The list was printed.", "The list was printed."}));
    EXPECT_FALSE(printing.handingOver());
    EXPECT_EQ(printer.documents, (std::vector{listed, listed}));
    EXPECT_EQ(window.lines, listed);
    EXPECT_EQ(picker.state().SelectionCount, 3);
    EXPECT_EQ(window.cost, cost);
    EXPECT_EQ(window.numberBoxes, numbers);
}

TEST_F(PrintingSelectionsTest, ListEmptiedByAResetIsRefused)
{
    makeSelections(2);
    picker.ResetPicker();
    print();

    EXPECT_EQ(window.messages, std::vector{noWork});
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(PrintingSelectionsTest, PrintingDuringARunTakesTheListAsItStands)
{
    window.mode = SelectionMode::ManyRandomSelections;
    picker.chooseManyRandomSelections();
    picker.state().RequestedAmount = 10;
    Lines atPrint;
    // Called by the run between two selections; the false it returns lets the run go on, as the
    // ten lines at the end show. The size test picks the moment after the fourth line, and
    // atPrint.empty() keeps a second call at that size from printing again.
    window.onBetween = [&] {
        if (window.lines.size() == 4 && atPrint.empty()) {
            atPrint = window.lines;
            print();
        }
        return false;
    };

    picker.start();

    ASSERT_EQ(atPrint.size(), 4u);
    EXPECT_EQ(printer.documents, std::vector<Lines>{atPrint});
    ASSERT_EQ(window.lines.size(), 10u);
    EXPECT_EQ(Lines(window.lines.begin(), window.lines.begin() + 4), atPrint);
    EXPECT_EQ(window.messages,
              (std::vector{notice("Finished Selection", "Lotto sellected 10 sets for you.")}));
}
