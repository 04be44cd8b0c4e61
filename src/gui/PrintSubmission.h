#pragma once

#include "list/LinePrinter.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace quorelle {

// Makes the document of lines for the default printer and hands it to the print system, waiting as
// long as that takes. Runs off the window's thread. Once abandoned() says the answer no longer
// matters, it goes no further, and takes back a job it has already handed over.
LinePrinter::Answer submitDocument(const std::vector<std::string>& lines, const QString& title,
                                   const std::function<bool()>& abandoned);

} // namespace quorelle
