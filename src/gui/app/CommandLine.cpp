/*
 * Scans the arguments for a request that needs no window and builds the answering texts as
 * strings, leaving the printing to the caller.
 */
#include "gui/app/CommandLine.h"

#include "BuildInfo.h"
#include "numbers/WindowTexts.h"

#include <string_view>

namespace quorelle {

CommandLineRequest commandLineRequest(int argc, const char* const* argv)
{
    // Index 0 is the program's own name. The first match wins: "--version --help" returns
    // ShowVersion at i = 1, and the second is not read.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return CommandLineRequest::ShowUsage;
        if (argument == "--version")
            return CommandLineRequest::ShowVersion;
    }
    return CommandLineRequest::OpenWindow;
}

std::string versionText()
{
    std::string title;
    for (const char16_t c : std::u16string_view(build::applicationTitle))
        title += char(c); // the title is plain ASCII
    // Ends in a newline, as the usage text does.
    return title + ' ' + versionCaption(build::versionMajor, build::versionMinor, build::versionRevision) +
           '\n';
}

std::string usageText(const std::string& program)
{
    return "Usage: " + program +
           " [--help | --version]\n"
           "Picks numbers for a 6-from-49 lotto game, in a window of its own.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

} // namespace quorelle
