#pragma once

#include "list/LinePrinter.h"

#include <chrono>
#include <memory>
#include <vector>

class QObject;
class QString;

namespace quorelle {

class HandOverSignal;
struct CupsCalls;

// The system's default printer. The print system may be slow or not answer at all, so where
// libcups is there a worker thread of each document asks it for the printer and hands the
// document over, while the window's thread only makes the document; the answer comes back on the
// window's thread, or, once answerTime has passed without one, "no answer" does. Where Qt alone
// prints, it prints on the window's thread.
class DefaultPrinter final : public LinePrinter
{
public:
    explicit DefaultPrinter(std::chrono::milliseconds answerTime = std::chrono::seconds(25));
    // Answers still to come are dropped, and the hand-overs under way go no further: a job already
    // handed over is taken back. Waits for nothing.
    ~DefaultPrinter() override;

    void printDocument(std::vector<std::string> lines, Completion done) override;

    // Workers of any printer still talking to the print system, answered or not.
    static int handOversUnderWay();

    // For the program's end, once its window is closed: finishes the hand-overs under way of every
    // printer, telling no one their answers, and returns once they are done or bound has passed;
    // at once where none is under way. The window's thread, printers still alive.
    static void finishHandOvers(std::chrono::milliseconds bound);
    // The bound the program's end gives them.
    static constexpr std::chrono::seconds timeToFinishAtExit{10};

private:
    struct Pending;

#if QUORELLE_WITH_CUPS
    void handOverThroughCups(const CupsCalls& cups, std::vector<std::string> lines, const QString& title,
                             Completion done);
    void takeNews(); // the window's thread, once a worker has signalled
#endif
    void finish(const std::shared_ptr<Pending>& pending, const Answer& answer);

    [[maybe_unused]] std::chrono::milliseconds answerTime_; // unused where Qt alone prints
    std::unique_ptr<QObject> context_;                      // timeouts and news arrive through it
    std::vector<std::shared_ptr<Pending>> pending_;         // not answered yet
    std::shared_ptr<HandOverSignal> signal_;                // made at the first hand-over through libcups
};

} // namespace quorelle
