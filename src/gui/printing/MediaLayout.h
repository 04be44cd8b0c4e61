#pragma once

namespace quorelle {

// The printer's default page and its margins, in hundredths of a millimetre, as the print system
// gives them; a width or length of zero where it gives none.
struct MediaLayout
{
    int width = 0;
    int length = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool known() const { return width > 0 && length > 0; }
};

} // namespace quorelle
