/*
 * Hands the list to the printer as one document and turns each answer that counts into a message
 * box or an announcement. Printing sets a busy flag and a new job number, and the callback carries
 * that number back so that answers to earlier documents can be told apart. An answer can arrive
 * during the hand-over call, or later while a box is still open, because showing a box waits until
 * it closes. For that reason the shared state is always updated before a box is shown.
 */
#include "list/ListPrinting.h"

#include "list/Announcements.h"
#include "numbers/MessageBox.h"

#include <algorithm>
#include <utility>

namespace quorelle {

namespace {

const std::string printError = "Print Error";

// With printer "Lab" and reason "Out of paper" the text ends: refused the job for the printer
// "Lab": Out of paper.
std::string refusedText(const LinePrinter::Answer& answer)
{
    std::string text = "The list was not printed: the print system refused the job";
    if (!answer.printer.empty())
        text += " for the printer \"" + answer.printer + "\"";
    text += answer.reason.empty() ? "." : ": " + answer.reason;
    // A reason may bring its own full stop, which must not be doubled. The text is never empty
    // here, so back() is valid.
    if (text.back() != '.')
        text += '.';
    return text;
}

std::string noRoomText(const LinePrinter::Answer& answer)
{
    std::string text = "The list was not printed: the paper";
    if (!answer.printer.empty())
        text += " of the printer \"" + answer.printer + "\"";
    return text + " leaves no room to print a line on. Choose other paper for it, then print again.";
}

} // namespace

// Only references are kept, so all three objects must outlive this one. The callback given to the
// printer holds a plain this, so this object must also exist whenever that callback runs.
ListPrinting::ListPrinting(LinePrinter& printer, MessageBox& messages, Announcements& announcements)
    : printer_(printer)
    , messages_(messages)
    , announcements_(announcements)
{}

void ListPrinting::printList(const std::vector<std::string>& lines)
{
    // Tested before the busy flag, so an empty list gets this message even during a hand-over. The
    // box is not tied to the hand-over and stays open when that ends.
    if (lines.empty()) {
        messages_.showMessage(MessageIcon::Error, "No Print Work", "Their is no selections to print.");
        return;
    }
    if (handingOver_) {
        showWhileHandingOver(MessageIcon::Error, "Print Busy",
                             "The list is still being sent to the printer, so it was not sent again. "
                             "Print again once that has finished.");
        return;
    }
    // Must be set before the call below, or an answer given during that call would be dropped.
    handingOver_ = true;
    // The callback keeps its own copy: once job 2 has started, a late answer to job 1 finds 1 != 2
    // and is ignored.
    const std::uint64_t job = ++job_;
    // The printer may answer before it returns.
    printer_.printDocument(lines, [this, job](const LinePrinter::Answer& answer) { answered(job, answer); });
}

void ListPrinting::answered(std::uint64_t job, const LinePrinter::Answer& answer)
{
    // Only the answers to the document handed over last count, up to its final one.
    if (!handingOver_ || job != job_)
        return;
    if (answer.outcome == LinePrinter::Outcome::Unconfirmed) {
        // The hand-over goes on: the print system may still answer, and printing again now could
        // give a second copy.
        unconfirmed_ = true;
        showWhileHandingOver(MessageIcon::Information, "Print Not Confirmed",
                             "The list may not have been printed: the print system took it but has not "
                             "answered yet. Quorelle will tell you when it does, so do not print it again "
                             "before then.");
        return;
    }
    // Cleared before any box opens, so the user can print again while the result is showing, and a
    // repeated final answer is ignored.
    handingOver_ = false;
    // Read and reset in one step, so the next document starts without this one's warning.
    const bool toldMaybe = std::exchange(unconfirmed_, false);
    // What those boxes say is no longer true. Each closes once the answer's own box, opened over
    // it, has closed; it no longer shows meanwhile.
    for (const MessageId box : std::exchange(handOverBoxes_, {}))
        messages_.closeMessage(box);
    switch (answer.outcome) {
    case LinePrinter::Outcome::Printed:
        // A success shows nothing on the screen, unless the user was told it might not come.
        if (toldMaybe)
            messages_.showMessage(MessageIcon::Information, "Printed",
                                  "The print system has answered: the list was printed.");
        else
            announcements_.announce("The list was printed.");
        break;
    case LinePrinter::Outcome::NoPrinter:
        messages_.showMessage(MessageIcon::Error, "No Printer", "There is no default printer.");
        break;
    case LinePrinter::Outcome::Refused:
        messages_.showMessage(MessageIcon::Error, printError, refusedText(answer));
        break;
    case LinePrinter::Outcome::NoAnswer:
        messages_.showMessage(MessageIcon::Error, printError,
                              "The list was not printed: the print system did not answer in time. Check "
                              "that it is running, then print again.");
        break;
    case LinePrinter::Outcome::Cut:
        messages_.showMessage(MessageIcon::Error, printError,
                              "The list was not printed: the connection to the print system broke off "
                              "before it answered. Check that it is running, then print again.");
        break;
    case LinePrinter::Outcome::Unconfirmed: // handled above
    case LinePrinter::Outcome::NeverAnswered:
        messages_.showMessage(MessageIcon::Error, printError,
                              "The print system never answered, so it is not known whether the list was "
                              "printed. Look at the printer's queue before printing again.");
        break;
    case LinePrinter::Outcome::NoRoom:
        messages_.showMessage(MessageIcon::Error, printError, noRoomText(answer));
        break;
    case LinePrinter::Outcome::Failed:
        messages_.showMessage(MessageIcon::Error, printError, "The selections could not be printed.");
        break;
    }
}

void ListPrinting::showWhileHandingOver(MessageIcon icon, const std::string& title, const std::string& text)
{
    // Taken before showing, since showMessage returns only after the box has closed. No other box
    // may be shown in between, or the id would belong to that one.
    const MessageId box = messages_.nextMessageId();
    // Listed before it opens, so an answer arriving meanwhile can find and close it.
    handOverBoxes_.push_back(box);
    messages_.showMessage(icon, title, text);
    // Removes by value: if the answer already emptied the list and a new hand-over added box 7,
    // erasing box 5 leaves 7 in place.
    std::erase(handOverBoxes_, box);
}

} // namespace quorelle
