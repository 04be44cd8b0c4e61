/*
 * Checks how a print job's state and a Windows error code are turned into an outcome and the words
 * for it. The first test runs a table of job and printer status bits through verdictOn and
 * compares both the kind and the exact reason. The other tests pass error codes straight to
 * causeOfFailure, which gives an empty string, the system's text or a numbered fallback. The
 * status bits come from winspool.h, but no printer or queue is opened: each job is built in
 * memory.
 */
#include "gui/printing/SpoolerAnswer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <string>
#include <windows.h>
#include <winspool.h>

using namespace quorelle;
using Kind = SpoolerVerdict::Kind;

namespace {

// Leaves the listed flag at its default, so the rows built here rely on a new SpoolerJob counting
// as listed. The defaults for text and printerStatus stand for a job without words of its own on a
// printer that reports nothing.
SpoolerJob listedJob(std::uint32_t status, std::string text = {}, std::uint32_t printerStatus = 0)
{
    SpoolerJob job;
    job.status = status;
    job.statusText = std::move(text);
    job.printerStatus = printerStatus;
    return job;
}

} // namespace

TEST(SpoolerAnswer, EachJobStateMeansWhatTheSpoolerSays)
{
    struct Row
    {
        const char* name;
        SpoolerJob job;
        Kind kind;
        // Compared exactly, and empty in every row that is not Refused, so a stray reason on a
        // printed or waiting job fails too.
        std::string reason;
    };
    SpoolerJob gone;
    gone.listed = false;
    // Rows with several bits fix which one wins. DELETING with PRINTED is Printed, but DELETING
    // with SPOOLING is Refused; DELETED beats ERROR. The printer's own status decides only while
    // the job would otherwise wait: OFFLINE refuses a job with status 0, yet leaves a PRINTED one
    // Printed.
    const Row rows[] = {
        {"a job the spooler no longer lists has been let go of after printing", gone, Kind::Printed, {}},
        {"queued, with no state yet", listedJob(0), Kind::Waiting, {}},
        {"still being spooled", listedJob(JOB_STATUS_SPOOLING), Kind::Waiting, {}},
        {"being sent to the printer", listedJob(JOB_STATUS_PRINTING), Kind::Waiting, {}},
        {"paused by someone", listedJob(JOB_STATUS_PAUSED), Kind::Waiting, {}},
        {"to be printed again from its start", listedJob(JOB_STATUS_RESTART), Kind::Waiting, {}},
        {"printed", listedJob(JOB_STATUS_PRINTED), Kind::Printed, {}},
        {"complete", listedJob(JOB_STATUS_COMPLETE), Kind::Printed, {}},
        {"printed and being let go of",
         listedJob(JOB_STATUS_PRINTED | JOB_STATUS_DELETING),
         Kind::Printed,
         {}},
        {"in error", listedJob(JOB_STATUS_ERROR), Kind::Refused,
         "The printer reported an error with the job."},
        {"in error while printing", listedJob(JOB_STATUS_ERROR | JOB_STATUS_PRINTING), Kind::Refused,
         "The printer reported an error with the job."},
        {"in error, in the monitor's own words", listedJob(JOB_STATUS_ERROR, "Paper jam in tray 2"),
         Kind::Refused, "Paper jam in tray 2"},
        {"offline", listedJob(JOB_STATUS_OFFLINE), Kind::Refused, "The printer is offline."},
        {"out of paper", listedJob(JOB_STATUS_PAPEROUT), Kind::Refused, "The printer is out of paper."},
        {"blocked: the driver cannot print it", listedJob(JOB_STATUS_BLOCKED_DEVQ), Kind::Refused,
         "The printer's driver cannot print the job."},
        {"deleted", listedJob(JOB_STATUS_DELETED), Kind::Refused,
         "The job was deleted from the printer's queue."},
        {"being deleted before it printed", listedJob(JOB_STATUS_DELETING | JOB_STATUS_SPOOLING),
         Kind::Refused, "The job was deleted from the printer's queue."},
        {"the printer needs someone", listedJob(JOB_STATUS_USER_INTERVENTION), Kind::Refused,
         "The printer needs attention."},
        {"deleted outweighs in error", listedJob(JOB_STATUS_ERROR | JOB_STATUS_DELETED), Kind::Refused,
         "The job was deleted from the printer's queue."},
        {"waiting for a printer that is offline", listedJob(0, {}, PRINTER_STATUS_OFFLINE), Kind::Refused,
         "The printer is offline."},
        {"waiting for a printer out of paper", listedJob(JOB_STATUS_SPOOLING, {}, PRINTER_STATUS_PAPER_OUT),
         Kind::Refused, "The printer is out of paper."},
        {"waiting for a printer in error, in the job's words",
         listedJob(0, "Toner cartridge missing", PRINTER_STATUS_ERROR), Kind::Refused,
         "Toner cartridge missing"},
        {"waiting for a printer that is being deleted", listedJob(0, {}, PRINTER_STATUS_PENDING_DELETION),
         Kind::Refused, "The printer is being deleted."},
        {"waiting for a paused printer", listedJob(0, {}, PRINTER_STATUS_PAUSED), Kind::Waiting, {}},
        {"waiting for a busy printer",
         listedJob(0, {}, PRINTER_STATUS_BUSY | PRINTER_STATUS_PRINTING),
         Kind::Waiting,
         {}},
        {"printed, whatever the printer does now",
         listedJob(JOB_STATUS_PRINTED, {}, PRINTER_STATUS_OFFLINE),
         Kind::Printed,
         {}},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure message; as the checks below are EXPECTs, the remaining
        // rows still run.
        SCOPED_TRACE(row.name);
        const SpoolerVerdict verdict = verdictOn(row.job);
        EXPECT_EQ(verdict.kind, row.kind);
        EXPECT_EQ(verdict.reason, row.reason);
    }
}

TEST(SpoolerAnswer, ErrorsThatNameNoCauseGiveNoWords)
{
    EXPECT_EQ(causeOfFailure(ERROR_SUCCESS), "");
    // A real error code, yet it must give no words, just as success does.
    EXPECT_EQ(causeOfFailure(ERROR_INVALID_HANDLE), "");
}

TEST(SpoolerAnswer, AnErrorIsToldInTheSystemsWordsOnOneLine)
{
    for (const DWORD error :
         {DWORD(ERROR_ACCESS_DENIED), DWORD(ERROR_PRINT_CANCELLED), DWORD(ERROR_DISK_FULL)}) {
        SCOPED_TRACE(error);
        const std::string words = causeOfFailure(error);
        // Must be an ASSERT, since back() on an empty string below is undefined.
        ASSERT_FALSE(words.empty());
        // Windows message texts usually end in a line break, which must not reach the caller, nor
        // a space left in its place.
        EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos);
        EXPECT_NE(words.back(), ' ');
    }
    // Two errors, two different texts: the words are the error's own.
    EXPECT_NE(causeOfFailure(ERROR_ACCESS_DENIED), causeOfFailure(ERROR_DISK_FULL));
}

TEST(SpoolerAnswer, AnErrorTheSystemHasNoWordsForIsToldByItsNumber)
{
    // Bit 29 marks codes reserved for applications, so Windows has no text for this one. The
    // number is shown in decimal: 0x20000000 is 536870912, plus 0xFFFF, 65535, gives 536936447.
    EXPECT_EQ(causeOfFailure(0x2000FFFF), "Windows error 536936447.");
}
