#pragma once

#include "gui/printing/MediaLayout.h"
#include "list/LinePrinter.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorelle {

class HandOverSignal;

// One document on its way to the print system. A worker thread runs it and calls the platform's
// print library and nothing else, no Qt at all, so it may outlive the window and QApplication.
// What every platform's hand-over shares: the stages the window's thread sees, the document it
// makes on request, and the word that the answer no longer matters.
class HandOver
{
public:
    enum class Stage
    {
        AskingPrinter,  // the worker asks for the printer and its paper
        DocumentWanted, // the window's thread is to make the document at that paper
        Sending,        // the worker hands the document over
        AwaitingAnswer, // the whole document went; the print system's answer to it is awaited
        Answered,       // the answer is in
    };

    struct News
    {
        Stage stage = Stage::AskingPrinter;
        std::string printer;
        MediaLayout media;
        LinePrinter::Answer answer; // once answered
    };

    // How long the worker waits for a print system that took the whole document but has not
    // answered it, before it gives up and says no answer ever came.
    static constexpr std::chrono::minutes lateAnswerTime{2};

    explicit HandOver(std::shared_ptr<HandOverSignal> signal);
    virtual ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // The worker thread: the whole hand-over, then the signal is posted once more.
    void run();

    // The window's thread.
    News news();
    void giveDocument(std::string document);
    // The answer no longer matters: the worker goes no further, and takes back a job it has
    // already handed over. Any thread.
    void abandon();
    // As abandon(), unless the whole document has gone or the answer is in: the news as they were,
    // seen at once with the decision, so a worker that reaches AwaitingAnswer meanwhile is either
    // seen there or finds the hand-over abandoned. The window's thread.
    News abandonUnlessSent();

protected:
    // The worker thread: the platform's hand-over, from finding the printer to its answer.
    virtual LinePrinter::Answer handOver() = 0;

    // The worker has found its printer (and, where known, its paper).
    void found(const std::string& printer, const MediaLayout& media = {});
    // Asks the window's thread for the document at the paper found; waits for it. Nothing once the
    // hand-over is abandoned.
    std::optional<std::string> wantDocument();
    void reach(Stage stage);
    // As reach(), unless the hand-over has been abandoned: then false, and the stage stays.
    bool reachUnlessAbandoned(Stage stage);
    bool stillWanted();
    // Waits until the hand-over is abandoned or time has passed; true where it was abandoned.
    bool abandonedWithin(std::chrono::milliseconds time);

private:
    const std::shared_ptr<HandOverSignal> signal_;
    std::mutex mutex_;
    std::condition_variable changed_;
    News news_;
    std::optional<std::string> document_;
    bool wanted_ = true;
};

} // namespace quorelle
