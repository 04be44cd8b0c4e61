/*
 * Turns away an empty list before the printer is touched, then reports the outcome: a printed
 * document passes in silence, while a missing printer and a document that could not be made each
 * get an error box.
 */
#include "list/PrintList.h"

#include "list/LinePrinter.h"
#include "numbers/MessageBox.h"

namespace quorelle {

void printList(const std::vector<std::string>& lines, LinePrinter& printer, MessageBox& messages)
{
    if (lines.empty()) {
        messages.showMessage(MessageIcon::Error, "No Print Work", "Their is no selections to print.");
        return;
    }
    switch (printer.printDocument(lines)) {
    case LinePrinter::Outcome::Printed:
        break;
    case LinePrinter::Outcome::NoPrinter:
        messages.showMessage(MessageIcon::Error, "No Printer", "There is no default printer.");
        break;
    case LinePrinter::Outcome::Failed:
        messages.showMessage(MessageIcon::Error, "Print Error", "The selections could not be printed.");
        break;
    }
}

} // namespace quorelle
