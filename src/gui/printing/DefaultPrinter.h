#pragma once

#include "list/LinePrinter.h"

#include <chrono>
#include <memory>
#include <vector>

class QObject;

namespace quorelle {

// The system's default printer. The print system may be slow or not answer at all, so each
// document is made and handed over on a thread of its own; the answer comes back on the window's
// thread, or, once answerTime has passed without one, "no answer" does.
class DefaultPrinter final : public LinePrinter
{
public:
    explicit DefaultPrinter(std::chrono::milliseconds answerTime = std::chrono::seconds(25));
    // Answers still to come are dropped. Waits, a few seconds at most, for hand-overs to leave
    // Qt's code; one waiting for the print system finishes on its own, or ends with the program.
    ~DefaultPrinter() override;

    void printDocument(std::vector<std::string> lines, Completion done) override;

    // Hand-overs of any printer still talking to the print system, answered or not.
    static int handOversUnderWay();

private:
    struct HandOver;

    void finish(const std::shared_ptr<HandOver>& handOver, const Answer& answer);

    std::chrono::milliseconds answerTime_;
    std::unique_ptr<QObject> context_;               // answers and timeouts arrive through it
    std::vector<std::shared_ptr<HandOver>> pending_; // not answered yet
    std::vector<std::weak_ptr<HandOver>> started_;   // answered or not, maybe still running
};

} // namespace quorelle
