#pragma once

#include "list/LinePrinter.h"

#include <QList>
#include <QStringList>

#include <string>
#include <vector>

namespace quorelle::test {

// Keeps every document it is given and answers with the scripted outcome: at once, or, with
// holdAnswers set, when the test calls answerHeld().
class RecordingPrinter final : public LinePrinter
{
public:
    void printDocument(std::vector<std::string> lines, Completion done) override
    {
        ++attempts;
        QStringList document;
        for (const std::string& line : lines)
            document << QString::fromStdString(line);
        if (holdAnswers) {
            held.append({document, std::move(done)});
            return;
        }
        answer(document, done);
    }

    // Answers the documents held so far, oldest first. After Unconfirmed they stay held, as a
    // final answer follows.
    void answerHeld()
    {
        const QList<Held> answering = std::move(held);
        held.clear();
        if (outcome == Outcome::Unconfirmed)
            held = answering;
        for (const Held& h : answering)
            answer(h.document, h.done);
    }

    Outcome outcome = Outcome::Printed;
    bool holdAnswers = false;
    QList<QStringList> documents; // the documents printed
    int attempts = 0;

private:
    struct Held
    {
        QStringList document;
        Completion done;
    };

    void answer(const QStringList& document, const Completion& done)
    {
        if (outcome == Outcome::Printed)
            documents.append(document);
        done({outcome, "recorder", outcome == Outcome::Refused ? "Scripted refusal." : ""});
    }

    QList<Held> held;
};

} // namespace quorelle::test
