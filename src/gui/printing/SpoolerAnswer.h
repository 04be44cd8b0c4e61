#pragma once

#include <cstdint>
#include <string>

namespace quorelle {

// What the Windows spooler has said of a job whose whole document it has been given: plain values,
// read from GetJobW and GetPrinterW, so the meaning of each answer can be tested on its own.
struct SpoolerJob
{
    bool listed = true;              // the spooler still lists the job
    std::uint32_t status = 0;        // its JOB_STATUS_* flags, where listed
    std::string statusText;          // the port monitor's or driver's own words for it, UTF-8
    std::uint32_t printerStatus = 0; // the printer's PRINTER_STATUS_* flags
};

struct SpoolerVerdict
{
    enum class Kind
    {
        Printed, // the spooler printed the job, or finished with it without an error
        Refused, // the job, or the printer it waits for, is in a state it does not print from
        Waiting, // nothing final yet
    };
    Kind kind = Kind::Waiting;
    std::string reason; // for Refused: the spooler's words, or what its flags say
};

SpoolerVerdict verdictOn(const SpoolerJob& job);

// The system's words for an error code a failed spooler or GDI call left, without the line end;
// empty where the code names no cause of the failure: none at all, or ERROR_INVALID_HANDLE, which
// the worker's calls, made only on handles it holds open, get from the system's own inner calls
// (wine's EndDoc leaves it behind on success and failure alike).
std::string causeOfFailure(std::uint32_t error);

} // namespace quorelle
