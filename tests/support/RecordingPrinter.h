#pragma once

#include "list/LinePrinter.h"

#include <QList>

namespace quorelle::test {

// Keeps every document it is given and answers with the scripted outcome.
class RecordingPrinter final : public LinePrinter
{
public:
    Outcome printDocument(const QStringList& lines) override
    {
        if (outcome == Outcome::Printed)
            documents.append(lines);
        ++attempts;
        return outcome;
    }

    Outcome outcome = Outcome::Printed;
    QList<QStringList> documents;
    int attempts = 0;
};

} // namespace quorelle::test
