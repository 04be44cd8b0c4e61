#pragma once

#include "list/LinePrinter.h"
#include "numbers/MessageBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorelle {

class Announcements;

// The list's Print: sends the list's lines, taken at the moment of Print, to the printer as one
// document, and tells the user of every way that went wrong, and a screen reader's user of its
// success too. One document is handed over at a time.
class ListPrinting
{
public:
    ListPrinting(LinePrinter& printer, MessageBox& messages, Announcements& announcements);

    // Refuses an empty list, and a second document while one is being handed over.
    void printList(const std::vector<std::string>& lines);

    // A document has been handed over and the printer has not given its final answer yet.
    bool handingOver() const { return handingOver_; }

private:
    void answered(std::uint64_t job, const LinePrinter::Answer& answer);
    // A box that tells of the hand-over under way, closed when the hand-over ends.
    void showWhileHandingOver(MessageIcon icon, const std::string& title, const std::string& text);

    LinePrinter& printer_;
    MessageBox& messages_;
    Announcements& announcements_;
    bool handingOver_ = false;
    bool unconfirmed_ = false;             // the user was told the document handed over may not have printed
    std::uint64_t job_ = 0;                // the document handed over last
    std::vector<MessageId> handOverBoxes_; // those boxes still open
};

} // namespace quorelle
