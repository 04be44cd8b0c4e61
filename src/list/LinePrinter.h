#pragma once

#include <string>
#include <vector>

namespace quorelle {

// The default printer, taking one document of text lines. Tests put a recording one in its place.
class LinePrinter
{
public:
    enum class Outcome
    {
        Printed,
        NoPrinter,
        Failed
    };

    virtual ~LinePrinter() = default;

    // Prints lines, one printed line each, in order, as one document with the printer's defaults.
    virtual Outcome printDocument(const std::vector<std::string>& lines) = 0;
};

} // namespace quorelle
