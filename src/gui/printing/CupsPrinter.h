#pragma once

#include "gui/printing/HandOver.h"
#include "gui/printing/HandOverPrinter.h"

namespace quorelle {

// The default printer of CUPS, asked through libcups on a worker of each document for the printer,
// its paper and whether it took the job; the window's thread makes the document as PDF at that
// paper. libcups is loaded at the first Print.
class CupsPrinter final : public HandOverPrinter
{
public:
    // answerTime: the bound of HandOverPrinter; lateAnswer: how long each worker still waits
    // for the answer to a document it handed over whole.
    explicit CupsPrinter(std::chrono::milliseconds answerTime = std::chrono::seconds(25),
                         std::chrono::milliseconds lateAnswer = HandOver::lateAnswerTime);

protected:
    std::shared_ptr<HandOver> makeHandOver(const std::vector<std::string>& lines, const std::string& title,
                                           std::shared_ptr<HandOverSignal> signal) override;
    Document makeDocument(const std::vector<std::string>& lines, const MediaLayout& media,
                          const std::string& title) override;

private:
    const std::chrono::milliseconds lateAnswerTime_;
};

} // namespace quorelle
