#pragma once

#include "gui/printing/MediaLayout.h"
#include "list/LinePrinter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorelle {

class HandOverSignal;
struct CupsCalls;

// One document on its way to the print system through libcups. A worker thread runs it and calls
// libcups and nothing else, no Qt at all, so it may outlive the window and QApplication. It asks
// for the default printer and its media, waits for the window's thread to make the document at
// that page, and streams it to the print system from memory: nothing is written to disk.
class CupsHandOver
{
public:
    enum class Stage
    {
        AskingPrinter,  // the worker asks for the printer and its media
        DocumentWanted, // the window's thread is to make the document at the media
        Sending,        // the worker hands the document over
        Answered,       // the print system's answer is in
    };

    struct News
    {
        Stage stage = Stage::AskingPrinter;
        std::string printer;
        MediaLayout media;
        LinePrinter::Answer answer; // once answered
    };

    CupsHandOver(const CupsCalls& cups, std::string title, std::shared_ptr<HandOverSignal> signal);

    // The worker thread: the whole hand-over, then the signal is posted once more.
    void run();

    // The window's thread.
    News news();
    void giveDocument(std::string pdf);
    // The answer no longer matters: the worker goes no further, and takes back a job it has
    // already handed over.
    void abandon();

private:
    LinePrinter::Answer handOver();
    bool stillWanted();

    const CupsCalls& cups_;
    const std::string title_;
    const std::shared_ptr<HandOverSignal> signal_;

    std::mutex mutex_;
    std::condition_variable changed_;
    News news_;
    std::optional<std::string> document_;
    bool wanted_ = true;
};

} // namespace quorelle
