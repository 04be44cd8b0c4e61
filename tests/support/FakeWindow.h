#pragma once

#include "calculator/BudgetCalculator.h"
#include "calculator/BudgetView.h"
#include "engine/PickerView.h"
#include "list/Announcements.h"
#include "numbers/MessageBox.h"
#include "support/NumberLocales.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quorelle::test {

struct ShownMessage
{
    MessageIcon icon;
    std::string title;
    std::string text;
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << (message.icon == MessageIcon::Error ? "error" : "information") << ": \"" << message.title
         << "\": \"" << message.text << '"';
}

inline ShownMessage refusal(std::string title, std::string text)
{
    return {MessageIcon::Error, std::move(title), std::move(text)};
}

inline ShownMessage notice(std::string title, std::string text)
{
    return {MessageIcon::Information, std::move(title), std::move(text)};
}

// The main window as the core sees it, its two views, its message boxes and what it speaks, as plain values a
// test sets and reads. It starts as the designed window does after its first activation: own
// numbers, "00" everywhere, an amount of "10" and a budget of "25", the include row disabled; the
// count label stays empty until a test runs RecomputeAffordable.
class FakeWindow : public PickerView, public BudgetView, public MessageBox, public Announcements
{
public:
    SelectionMode mode = SelectionMode::OwnNumbers;
    bool include = false;
    bool includeRowEnabled = false;
    bool numberBoxesLocked = false;
    BoxTexts numberBoxes{"00", "00", "00", "00", "00", "00"};
    BoxTexts includeBoxes{"00", "00", "00", "00", "00", "00"};
    std::string amount = "10";
    std::string budget = "25";
    std::string count;
    std::string cost = "R0.00";
    std::vector<std::string> lines;
    std::vector<ShownMessage> messages;
    std::vector<ShownMessage> closed; // the boxes closed by the program, in order
    std::vector<std::string> announced;
    NumberLocale locale = english;

    // Runs where the user would be looking at a message box.
    std::function<void(const ShownMessage&)> whileShown;
    // Runs between two selections of a run, as the user acting there; true stops the run.
    std::function<bool()> onBetween;
    int betweenCalls = 0;
    // Where writes of the amount go, as the amount field's change handling does.
    BudgetCalculator* calculator = nullptr;

    // The picker's view.
    SelectionMode selectedMode() const override { return mode; }
    bool includeTicked() const override { return include; }
    BoxTexts numberBoxTexts() const override { return numberBoxes; }
    BoxTexts includeBoxTexts() const override { return includeBoxes; }
    std::string amountText() const override { return amount; }
    NumberLocale numberLocale() const override { return locale; }
    void setNumberBoxText(Position position, const std::string& text) override
    {
        numberBoxes[position] = text;
    }
    void setIncludeBoxText(Position position, const std::string& text) override
    {
        includeBoxes[position] = text;
    }
    void LockNumberBoxes() override { numberBoxesLocked = true; }
    void UnlockNumberBoxes() override { numberBoxesLocked = false; }
    void EnableIncludeRow() override { includeRowEnabled = true; }
    void DisableIncludeRow() override
    {
        include = false;
        includeRowEnabled = false;
        includeBoxes = {"00", "00", "00", "00", "00", "00"};
    }
    void appendLine(const std::string& line) override { lines.push_back(line); }
    void clearList() override { lines.clear(); }
    void setCostCaption(const std::string& caption) override { cost = caption; }
    bool betweenSelections() override
    {
        ++betweenCalls;
        return onBetween && onBetween();
    }

    // The calculator's view.
    std::string budgetText() const override { return budget; }
    // Like a text box, a write of the same text changes nothing and runs no handler.
    void setAmountText(const std::string& text) override
    {
        if (text == amount)
            return;
        amount = text;
        if (calculator)
            calculator->amountChanged(text);
    }
    std::string countCaption() const override { return count; }
    void setCountCaption(const std::string& caption) override { count = caption; }

    // The message boxes, recorded in order; a box's id is its place in messages, from 1. Closing
    // one records it, and its showMessage returns as soon as whileShown has.
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override
    {
        messages.push_back({icon, title, text});
        if (whileShown)
            whileShown(messages.back());
    }
    MessageId nextMessageId() const override { return messages.size() + 1; }
    void closeMessage(MessageId id) override { closed.push_back(messages.at(id - 1)); }

    // What is spoken to a screen reader, in order.
    void announce(const std::string& text) override { announced.push_back(text); }
};

} // namespace quorelle::test
