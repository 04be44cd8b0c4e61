#include "gui/printing/WinSpoolPrinter.h"

#include "gui/printing/WinSpoolHandOver.h"

namespace quorelle {

WinSpoolPrinter::WinSpoolPrinter(std::chrono::milliseconds answerTime,
                                 std::chrono::milliseconds lateAnswerTime)
    : HandOverPrinter(answerTime)
    , lateAnswerTime_(lateAnswerTime)
{}

std::shared_ptr<HandOver> WinSpoolPrinter::makeHandOver(const std::vector<std::string>& lines,
                                                        const std::string& title,
                                                        std::shared_ptr<HandOverSignal> signal)
{
    // The worker draws the document itself, on the printer's own device context: it never asks
    // the window's thread for one.
    return std::make_shared<WinSpoolHandOver>(lines, title, lateAnswerTime_, std::move(signal));
}

} // namespace quorelle
