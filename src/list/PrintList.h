#pragma once

#include <string>
#include <vector>

namespace quorelle {

class LinePrinter;
class MessageBox;

// Sends the list's lines, taken at the moment of Print, to the printer as one document, one
// printed line per list line; refuses an empty list, and reports a printer that fails.
void printList(const std::vector<std::string>& lines, LinePrinter& printer, MessageBox& messages);

} // namespace quorelle
