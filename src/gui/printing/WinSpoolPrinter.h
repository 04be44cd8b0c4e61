#pragma once

#include "gui/printing/HandOver.h"
#include "gui/printing/HandOverPrinter.h"

namespace quorelle {

// The Windows spooler's default printer. A worker of each document finds the printer, lays the
// lines out on its printable area, draws them with GDI and asks the spooler what became of the
// job; the window's thread makes nothing and waits for nothing.
class WinSpoolPrinter final : public HandOverPrinter
{
public:
    // answerTime: as HandOverPrinter has it; lateAnswerTime: how long a document handed over whole
    // may go unanswered before the worker gives up on the spooler's answer.
    explicit WinSpoolPrinter(std::chrono::milliseconds answerTime = std::chrono::seconds(25),
                             std::chrono::milliseconds lateAnswerTime = HandOver::lateAnswerTime);

protected:
    std::shared_ptr<HandOver> makeHandOver(const std::vector<std::string>& lines, const std::string& title,
                                           std::shared_ptr<HandOverSignal> signal) override;

private:
    const std::chrono::milliseconds lateAnswerTime_;
};

} // namespace quorelle
