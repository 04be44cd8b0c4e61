/*
 * Builds the version caption and the help text as standard strings, without any GUI type. The help
 * text starts as a table of pieces in display order, the last two completed from the arguments,
 * and one loop then adds indents and line breaks. Nothing is kept between calls.
 */
#include "numbers/WindowTexts.h"

namespace quorelle {

std::string versionCaption(int major, int minor, int revision)
{
    return "Version " + std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(revision);
}

std::string helpText(std::string_view contactMail, std::string_view helpWebsite)
{
    struct Piece
    {
        int blanks;
        // Owns its characters: the last two pieces are joined at run time, and a view of them
        // would dangle.
        std::string text;
    };
    const Piece pieces[] = {
        {39, "HOW TO USE QUORELLE."},
        {4, "QUORELLE is very simple to use with various settings to customize your selections."},
        {1, "1. You can calculate how many selections you can get for X amount money."},
        {1, "2. You can make your own selections by changing the values of L1 to L6 and then press START, "
            "with option (I want to pick my own numbers..)."},
        {1,
         "3. You can let QUORELLE make one random selection at a time for you with option (Randomly select "
         "one selection.)"},
        {1, "4. You can let QUORELLE choose randomly X amount of selections for you with option (Randomly "
            "select X selection/s)."},
        {1, "5. QUORELLE can also garantee a correct bet on L1 and pick random numbers for L2, L3, L4, L5 & "
            "L6, wich all together is 49 selections with option (Select 49 sets with L1 SPOT-ON)."},
        {1, "6. QUORELLE can also include popular used numbers in your selection."},
        {1, "7. QUORELLE can also print your selections for you."},
        {2, "Good luck with your numbers! Ideas and suggestions are always welcome at " +
                std::string(contactMail)},
        {20, "QUORELLE has a home on the web as well: " + std::string(helpWebsite)},
    };
    std::string text;
    // The heading adds 39 blanks, 20 characters and 4 for the breaks, 63 in all. A negative count
    // would become a huge size here.
    for (const Piece& piece : pieces)
        text += std::string(std::size_t(piece.blanks), ' ') + piece.text + "\r\n\r\n";
    return text;
}

} // namespace quorelle
