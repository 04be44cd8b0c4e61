#pragma once

namespace quorelle {

class MainWindow;

// Sends the selection list to the default printer as one document, one printed line per list
// line; refuses an empty list. Reads the list only, and yields to no event while it prints.
void PrintList(MainWindow& window);

} // namespace quorelle
