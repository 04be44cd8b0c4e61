#pragma once

#include <string>
#include <string_view>

namespace quorelle {

// "Version 1.0.10": the major, minor and revision numbers in plain decimal.
std::string versionCaption(int major, int minor, int revision);

// The Help window's text: eleven pieces, each with its leading blanks and followed by two line
// breaks (CR LF). The closing notes name the contact mail address and the second website.
std::string helpText(std::string_view contactMail, std::string_view helpWebsite);

} // namespace quorelle
