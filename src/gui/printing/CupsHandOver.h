#pragma once

#include "gui/printing/HandOver.h"

#include <chrono>
#include <cups/cups.h>
#include <memory>
#include <string>

namespace quorelle {

struct CupsCalls;

// A document's hand-over to CUPS through libcups. It asks for the default printer and the paper
// the job will carry, waits for the window's thread to make the document at that paper, and
// streams it to the print system from memory: nothing is written to disk. The job counts as taken
// only once the print system's answer to the document has been read and says so.
class CupsHandOver final : public HandOver
{
public:
    // lateAnswer: how long to wait for a print system that has taken the whole document but
    // not answered it, and for any answer needed to take a job back.
    CupsHandOver(const CupsCalls& cups, std::string title, std::shared_ptr<HandOverSignal> signal,
                 std::chrono::milliseconds lateAnswer = HandOver::lateAnswerTime);

protected:
    LinePrinter::Answer handOver() override;

private:
    struct CloseConnection
    {
        const CupsCalls* cups;
        void operator()(http_t* http) const;
    };
    using Connection = std::unique_ptr<http_t, CloseConnection>;

    // A connection of its own to the print system, whose every wait is bounded as bound() says.
    Connection connect();
    // Each wait on the connection from now on ends after time, or once the hand-over is abandoned
    // where untilAbandoned; libcups then fails the call, and gaveUp_ says why.
    void bound(std::chrono::milliseconds time, bool untilAbandoned);
    static int keepWaiting(http_t* http, void* handOver);

    LinePrinter::Answer sendDocument(Connection& http, cups_dest_t* dest, cups_dinfo_t* info, int job,
                                     const std::string& pdf, const std::string& name);
    // Waits until the print system has taken every byte written on the connection, or has begun to
    // answer or closed it, or the bound has passed; true in the first case.
    bool documentTaken(http_t* http);
    // Cancels the job: over http where its last exchange ended in an answer, otherwise over a fresh
    // connection, so no job without its document stays in the queue.
    void takeBack(Connection& http, bool stillFit, cups_dest_t* dest, int job);

    const CupsCalls& cups_;
    const std::string title_;
    const std::chrono::milliseconds lateAnswerTime_;

    // The worker's own, read by keepWaiting on the worker's thread.
    std::chrono::steady_clock::time_point waitEnd_;
    bool waitEndsWhenAbandoned_ = true;
    bool gaveUp_ = false;
};

} // namespace quorelle
