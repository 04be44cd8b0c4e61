#pragma once

#include "list/LinePrinter.h"

#include <QList>
#include <QStringList>

#include <string>
#include <vector>

namespace quorelle::test {

// Keeps every document it is given and answers with the scripted outcome.
class RecordingPrinter final : public LinePrinter
{
public:
    Outcome printDocument(const std::vector<std::string>& lines) override
    {
        if (outcome == Outcome::Printed) {
            QStringList document;
            for (const std::string& line : lines)
                document << QString::fromStdString(line);
            documents.append(document);
        }
        ++attempts;
        return outcome;
    }

    Outcome outcome = Outcome::Printed;
    QList<QStringList> documents;
    int attempts = 0;
};

} // namespace quorelle::test
