#pragma once

#include <string>

namespace quorelle {

// What the command line asks of the program before it opens its window. Only these two are
// answered; every other argument is without effect, and the window opens.
enum class CommandLineRequest
{
    OpenWindow,
    ShowVersion,
    ShowUsage,
};

CommandLineRequest commandLineRequest(int argc, const char* const* argv);

// The program's name and version, as About shows them.
std::string versionText();
// A short usage for `program` (the name it was started by).
std::string usageText(const std::string& program);

} // namespace quorelle
