#pragma once

#include "gui/printing/HandOver.h"

#include <string>

namespace quorelle {

struct CupsCalls;

// A document's hand-over to CUPS through libcups. It asks for the default printer and its paper,
// waits for the window's thread to make the document at that paper, and streams it to the print
// system from memory: nothing is written to disk.
class CupsHandOver final : public HandOver
{
public:
    CupsHandOver(const CupsCalls& cups, std::string title, std::shared_ptr<HandOverSignal> signal);

protected:
    LinePrinter::Answer handOver() override;

private:
    const CupsCalls& cups_;
    const std::string title_;
};

} // namespace quorelle
