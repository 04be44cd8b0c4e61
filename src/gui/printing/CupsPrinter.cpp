#include "gui/printing/CupsPrinter.h"

#include "gui/printing/CupsCalls.h"
#include "gui/printing/CupsHandOver.h"
#include "gui/printing/LineDocument.h"
#include "gui/text/QtText.h"

namespace quorelle {

CupsPrinter::CupsPrinter(std::chrono::milliseconds answerTime, std::chrono::milliseconds lateAnswer)
    : HandOverPrinter(answerTime)
    , lateAnswerTime_(lateAnswer)
{}

std::shared_ptr<HandOver> CupsPrinter::makeHandOver(const std::vector<std::string>&, const std::string& title,
                                                    std::shared_ptr<HandOverSignal> signal)
{
    // libcups is the print system's only door here (Qt's printing is not linked in, which keeps it
    // out of every start-up): without it there is no printer to reach.
    const CupsCalls* cups = loadCups();
    if (!cups)
        return nullptr;
    return std::make_shared<CupsHandOver>(*cups, title, std::move(signal), lateAnswerTime_);
}

HandOverPrinter::Document CupsPrinter::makeDocument(const std::vector<std::string>& lines,
                                                    const MediaLayout& media, const std::string& title)
{
    Painting painting = Painting::Failed;
    const QByteArray pdf = makePdf(lines, media, qtext(title), painting);
    return {pdf.toStdString(), painting == Painting::NoRoom ? Outcome::NoRoom : Outcome::Failed};
}

} // namespace quorelle
