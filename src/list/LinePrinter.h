#pragma once

#include <QStringList>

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
    virtual Outcome printDocument(const QStringList& lines) = 0;
};

// The system's default printer.
class DefaultPrinter final : public LinePrinter
{
public:
    Outcome printDocument(const QStringList& lines) override;
};

} // namespace quorelle
