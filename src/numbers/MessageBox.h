#pragma once

#include <string>

namespace quorelle {

enum class MessageIcon
{
    Error,       // a refusal
    Information, // a notice
};

// A modal message box with a single OK button. The answer is never used, so showing one only
// waits for the user to close it.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text) = 0;
};

} // namespace quorelle
