#pragma once

#include "gui/printing/HandOver.h"

#include <chrono>
#include <string>
#include <vector>

namespace quorelle {

// A document's hand-over to the Windows spooler, on the worker's thread: the default printer, its
// printable area and a font from the printer's own device context, the lines laid out and drawn
// page by page with GDI, then the spooler's word on the job. Plain Win32, no Qt.
class WinSpoolHandOver final : public HandOver
{
public:
    // answerBound: how long the spooler may take to answer a document it was given whole.
    WinSpoolHandOver(std::vector<std::string> lines, std::string title, std::chrono::milliseconds answerBound,
                     std::shared_ptr<HandOverSignal> signal);

protected:
    LinePrinter::Answer handOver() override;

private:
    const std::vector<std::string> lines_;
    const std::string title_;
    const std::chrono::milliseconds answerBound_;
};

} // namespace quorelle
