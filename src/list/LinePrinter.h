#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorelle {

// The default printer, taking one document of text lines. Talking to a print system may take any
// time, so the printer answers later, through a callback. Tests put a recording one in its place.
class LinePrinter
{
public:
    enum class Outcome
    {
        Printed,       // the print system said it took the job
        NoPrinter,     // there is no default printer
        Refused,       // the print system refused the job
        NoAnswer,      // the print system did not answer in the printer's time; the job was withdrawn
        Cut,           // the connection broke before the print system answered; the job was withdrawn
        Unconfirmed,   // not final: the whole document went, but no answer came in time; one follows
        NeverAnswered, // after Unconfirmed: no answer ever came, so no one knows whether it printed
        NoRoom,        // the printer's paper has no room for a line
        Failed,        // the document could not be made
    };

    struct Answer
    {
        Outcome outcome = Outcome::Printed;
        std::string printer; // the printer's name, where one was found
        std::string reason;  // the print system's own words for a refusal
    };

    using Completion = std::function<void(const Answer&)>;

    virtual ~LinePrinter() = default;

    // Prints lines, one printed line each, in order, as one document with the printer's defaults.
    // Calls done on the caller's thread, maybe before returning, and never once this printer is
    // gone: once with the answer, or first with Unconfirmed and later once more with the answer.
    virtual void printDocument(std::vector<std::string> lines, Completion done) = 0;
};

} // namespace quorelle
