#pragma once

#include "gui/printing/MediaLayout.h"
#include "list/LinePrinter.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace quorelle {

class HandOver;
class HandOverSignal;

// A printer whose documents each go to the print system on a worker thread of their own, as a
// platform's hand-over, while the window's thread stays free and only makes a document when one is
// asked for. The print system may be slow or not answer at all: the answer comes back on the
// window's thread, or, once answerTime has passed without one, "no answer" does (where the whole
// document already went, "not confirmed", and the answer that comes later after it).
class HandOverPrinter : public LinePrinter
{
public:
    // Answers still to come are dropped, and the hand-overs under way go no further: a job already
    // handed over is taken back. Waits for nothing.
    ~HandOverPrinter() override;

    void printDocument(std::vector<std::string> lines, Completion done) final;

    // Workers of any printer still talking to the print system, answered or not.
    static int handOversUnderWay();

    // For the program's end, once its window is closed: finishes the hand-overs under way of every
    // printer, telling no one their answers, and returns once they are done or bound has passed;
    // at once where none is under way. The window's thread, printers still alive.
    static void finishHandOvers(std::chrono::milliseconds bound);
    // The bound the program's end gives them.
    static constexpr std::chrono::seconds timeToFinishAtExit{10};

protected:
    explicit HandOverPrinter(std::chrono::milliseconds answerTime);

    // The platform's hand-over of the lines, not started yet; null where its print system cannot
    // be reached at all. The window's thread.
    virtual std::shared_ptr<HandOver> makeHandOver(const std::vector<std::string>& lines,
                                                   const std::string& title,
                                                   std::shared_ptr<HandOverSignal> signal) = 0;

    struct Document
    {
        std::string bytes;                 // empty where none was made
        Outcome failure = Outcome::Failed; // why, where none was made
    };
    // The document of lines at the paper the worker found, for a hand-over that asks for one. The
    // window's thread.
    virtual Document makeDocument(const std::vector<std::string>& lines, const MediaLayout& media,
                                  const std::string& title);

private:
    struct Pending;

    void takeNews(); // the window's thread, once a worker has signalled
    void timedOut(const std::shared_ptr<Pending>& pending);
    void finish(const std::shared_ptr<Pending>& pending, const Answer& answer);

    std::chrono::milliseconds answerTime_;
    std::unique_ptr<QObject> context_;              // timeouts and news arrive through it
    std::vector<std::shared_ptr<Pending>> pending_; // not answered yet
    std::shared_ptr<HandOverSignal> signal_;        // made at the first hand-over
};

} // namespace quorelle
