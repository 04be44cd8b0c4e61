/*
 * Passes the list to the printer and turns its later answer into an error box, or into silence
 * when the job was taken. printList marks a hand-over as running and numbers it; answered ends it
 * when the answer with that number arrives. Both refusals come before any state changes, so a
 * rejected request leaves a running hand-over untouched.
 */
#include "list/ListPrinting.h"

#include "numbers/MessageBox.h"

namespace quorelle {

namespace {

const std::string printError = "Print Error";

// With printer "Office" and reason "Queue stopped" the text ends in: for the printer "Office":
// Queue stopped. A reason that already ends in a point gets no second one.
std::string refusedText(const LinePrinter::Answer& answer)
{
    std::string text = "The list was not printed: the print system refused the job";
    if (!answer.printer.empty())
        text += " for the printer \"" + answer.printer + "\"";
    text += answer.reason.empty() ? "." : ": " + answer.reason;
    if (text.back() != '.')
        text += '.';
    return text;
}

} // namespace

ListPrinting::ListPrinting(LinePrinter& printer, MessageBox& messages)
    : printer_(printer)
    , messages_(messages)
{}

void ListPrinting::printList(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        messages_.showMessage(MessageIcon::Error, "No Print Work", "Their is no selections to print.");
        return;
    }
    if (handingOver_) {
        messages_.showMessage(MessageIcon::Error, "Print Busy",
                              "The list is still being sent to the printer, so it was not sent again. "
                              "Print again once that has finished.");
        return;
    }
    // Set before the call: if the answer came during it and the flag were set afterwards, the flag
    // would stay true and block later prints.
    handingOver_ = true;
    const std::uint64_t job = ++job_;
    // The printer may answer before it returns.
    printer_.printDocument(lines, [this, job](const LinePrinter::Answer& answer) { answered(job, answer); });
}

void ListPrinting::answered(std::uint64_t job, const LinePrinter::Answer& answer)
{
    // Only the first answer to the document handed over last counts.
    if (!handingOver_ || job != job_)
        return;
    // Cleared before a message is shown, since the box waits for the user and the hand-over is
    // already finished.
    handingOver_ = false;
    switch (answer.outcome) {
    case LinePrinter::Outcome::Printed:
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
    case LinePrinter::Outcome::Failed:
        messages_.showMessage(MessageIcon::Error, printError, "The selections could not be printed.");
        break;
    }
}

} // namespace quorelle
