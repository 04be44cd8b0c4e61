#pragma once

#include "gui/printing/HandOverPrinter.h"

namespace quorelle {

// The default printer of CUPS, asked through libcups on a worker of each document for the printer,
// its paper and whether it took the job; the window's thread makes the document as PDF at that
// paper. libcups is loaded at the first Print.
class CupsPrinter final : public HandOverPrinter
{
public:
    explicit CupsPrinter(std::chrono::milliseconds answerTime = std::chrono::seconds(25));

protected:
    std::shared_ptr<HandOver> makeHandOver(const std::vector<std::string>& lines, const std::string& title,
                                           std::shared_ptr<HandOverSignal> signal) override;
    Document makeDocument(const std::vector<std::string>& lines, const MediaLayout& media,
                          const std::string& title) override;
};

} // namespace quorelle
