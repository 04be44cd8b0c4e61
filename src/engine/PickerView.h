#pragma once

#include "engine/StartRules.h"
#include "numbers/NumberLocale.h"
#include "numbers/Position.h"

#include <string>

namespace quorelle {

// The four modes, named after their option buttons.
enum class SelectionMode
{
    OwnNumbers,           // optpickmyownnum
    OneRandomSelection,   // optrnd
    ManyRandomSelections, // Optmultirnd
    SpotOn,               // Optspotonrndlevone
};

// The main window as the picker sees it. The picker keeps no copy of what the window shows: it
// asks each time, since the user may change it between any two calls.
class PickerView
{
public:
    virtual ~PickerView() = default;

    // The option selected now; exactly one always is.
    virtual SelectionMode selectedMode() const = 0;
    virtual bool includeTicked() const = 0;
    virtual BoxTexts numberBoxTexts() const = 0;
    virtual BoxTexts includeBoxTexts() const = 0;
    virtual std::string amountText() const = 0;
    // How the user's locale writes numbers.
    virtual NumberLocale numberLocale() const = 0;

    virtual void setNumberBoxText(Position position, const std::string& text) = 0;
    virtual void setIncludeBoxText(Position position, const std::string& text) = 0;
    virtual void LockNumberBoxes() = 0;
    virtual void UnlockNumberBoxes() = 0;
    virtual void EnableIncludeRow() = 0;
    // Also unticks Include and writes "00" into every include box.
    virtual void DisableIncludeRow() = 0;

    virtual void appendLine(const std::string& line) = 0;
    virtual void clearList() = 0;
    virtual void setCostCaption(const std::string& caption) = 0;

    // Between two selections of a run: lets the user act (any of the window's handlers may run
    // here) and says whether the run must stop because the window is closing.
    virtual bool betweenSelections() = 0;
};

} // namespace quorelle
