#pragma once

#include <cstdint>
#include <string>

namespace quorelle {

enum class MessageIcon
{
    Error,       // a refusal
    Information, // a notice
};

// One shown box, from the moment it opens; never used for another.
using MessageId = std::uint64_t;

// A modal message box with a single OK button. The answer is never used, so showing one only
// waits for the box to close. Boxes may open over each other: something that happens while one
// is open (a printer's answer) may show another.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text) = 0;

    // The id the box shown next will have, for a caller that may have to close it while it is open.
    virtual MessageId nextMessageId() const = 0;
    // Closes the box as OK would, once control is back in its own loop: a box opened over it goes
    // on until closed, and its showMessage returns first. Nothing happens when it is not open.
    virtual void closeMessage(MessageId id) = 0;
};

} // namespace quorelle
