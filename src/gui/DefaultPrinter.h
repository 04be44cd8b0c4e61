#pragma once

#include "list/LinePrinter.h"

namespace quorelle {

// The system's default printer.
class DefaultPrinter final : public LinePrinter
{
public:
    Outcome printDocument(const std::vector<std::string>& lines) override;
};

} // namespace quorelle
