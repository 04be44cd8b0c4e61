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
        Printed,   // the print system took the job
        NoPrinter, // there is no default printer
        Refused,   // the print system refused the job
        NoAnswer,  // the print system did not answer in the printer's time
        Failed,    // the document could not be made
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
    // Calls done once, on the caller's thread, maybe before returning; never once this printer is
    // gone.
    virtual void printDocument(std::vector<std::string> lines, Completion done) = 0;
};

} // namespace quorelle
