#pragma once

#include "list/LinePrinter.h"

#include <chrono>

namespace quorelle {

// The default printer through Qt's own printing, where the platform's print system has no hand-over
// of its own here. The window's thread only, as Qt's printing expects: it waits as long as the print
// system takes, and Qt reports no refusal.
class QtPrinter final : public LinePrinter
{
public:
    void printDocument(std::vector<std::string> lines, Completion done) override;

    // As the printers with hand-overs have them; nothing is ever under way here.
    static int handOversUnderWay() { return 0; }
    static void finishHandOvers(std::chrono::milliseconds) {}
    static constexpr std::chrono::seconds timeToFinishAtExit{10};
};

} // namespace quorelle
