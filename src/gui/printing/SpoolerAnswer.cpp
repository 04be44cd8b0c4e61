#include "gui/printing/SpoolerAnswer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <array>
#include <string>
#include <windows.h>
#include <winspool.h>

namespace quorelle {

namespace {

using Kind = SpoolerVerdict::Kind;

struct Meaning
{
    std::uint32_t flag;
    const char* words;
};

// In the order they are told: the first flag set names the cause.
constexpr std::array jobRefusals{
    Meaning{JOB_STATUS_DELETING, "The job was deleted from the printer's queue."},
    Meaning{JOB_STATUS_DELETED, "The job was deleted from the printer's queue."},
    Meaning{JOB_STATUS_BLOCKED_DEVQ, "The printer's driver cannot print the job."},
    Meaning{JOB_STATUS_PAPEROUT, "The printer is out of paper."},
    Meaning{JOB_STATUS_OFFLINE, "The printer is offline."},
    Meaning{JOB_STATUS_USER_INTERVENTION, "The printer needs attention."},
    Meaning{JOB_STATUS_ERROR, "The printer reported an error with the job."},
};

// A printer in one of these states prints no job waiting for it until someone acts; paused is not
// among them: someone chose to hold the queue, and its jobs wait.
constexpr std::array printerRefusals{
    Meaning{PRINTER_STATUS_PENDING_DELETION, "The printer is being deleted."},
    Meaning{PRINTER_STATUS_NOT_AVAILABLE, "The printer is not available."},
    Meaning{PRINTER_STATUS_SERVER_UNKNOWN, "The printer's server cannot be reached."},
    Meaning{PRINTER_STATUS_OFFLINE, "The printer is offline."},
    Meaning{PRINTER_STATUS_PAPER_OUT, "The printer is out of paper."},
    Meaning{PRINTER_STATUS_PAPER_JAM, "The printer has a paper jam."},
    Meaning{PRINTER_STATUS_PAPER_PROBLEM, "The printer has a problem with its paper."},
    Meaning{PRINTER_STATUS_DOOR_OPEN, "The printer's door is open."},
    Meaning{PRINTER_STATUS_USER_INTERVENTION, "The printer needs attention."},
    Meaning{PRINTER_STATUS_ERROR, "The printer is in an error state."},
};

template <std::size_t count>
const char* firstMeaning(const std::array<Meaning, count>& meanings, std::uint32_t flags)
{
    for (const Meaning& meaning : meanings) {
        if (flags & meaning.flag)
            return meaning.words;
    }
    return nullptr;
}

} // namespace

SpoolerVerdict verdictOn(const SpoolerJob& job)
{
    // The spooler lets go of a job once it has printed it (unless told to keep printed jobs), and
    // is seen deleting it then; a job deleted or in error before it printed is seen so, and
    // refused, while it is still listed.
    if (!job.listed || (job.status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE)))
        return {Kind::Printed, {}};
    if (const char* words = firstMeaning(jobRefusals, job.status))
        return {Kind::Refused, job.statusText.empty() ? words : job.statusText};
    if (const char* words = firstMeaning(printerRefusals, job.printerStatus))
        return {Kind::Refused, job.statusText.empty() ? words : job.statusText};
    return {Kind::Waiting, {}};
}

std::string causeOfFailure(std::uint32_t error)
{
    if (error == ERROR_SUCCESS || error == ERROR_INVALID_HANDLE)
        return {};
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words;
    if (length > 0) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        words.resize(std::size_t(size));
        ::WideCharToMultiByte(CP_UTF8, 0, text, int(length), words.data(), size, nullptr, nullptr);
    }
    ::LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' '))
        words.pop_back();
    if (words.empty())
        words = "Windows error " + std::to_string(error) + ".";
    return words;
}

} // namespace quorelle
