#pragma once

#include "list/LinePrinter.h"

#include <QString>

#include <string>
#include <vector>

namespace quorelle {

// How the window's side watches a document being handed over on another thread.
class HandOverWatch
{
public:
    virtual ~HandOverWatch() = default;
    // False once the answer no longer matters.
    virtual bool stillWanted() = 0;
    // Brackets work in Qt's own code, which must not run while the program ends; false, and nothing
    // begun, once the answer no longer matters.
    virtual bool beginQtWork() = 0;
    virtual void endQtWork() = 0;
};

// Makes the document of lines for the default printer and hands it to the print system, waiting as
// long as that takes. Runs off the window's thread. Once the answer no longer matters it goes no
// further, and takes back a job it has already handed over.
LinePrinter::Answer submitDocument(const std::vector<std::string>& lines, const QString& title,
                                   HandOverWatch& watch);

} // namespace quorelle
