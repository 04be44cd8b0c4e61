#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorelle {

// Sets the document's lines on pages of a printable area, in the units of a text measure. A line
// wider than the area is broken after its dashes into as many pieces as it needs, each on a line
// of its own, in order; a piece with no dash left to break at is broken between characters, so
// every number reaches the paper. A line that would cross a page's end starts the next page.
class PageLines
{
public:
    using Measure = std::function<double(const std::string&)>;
    using Page = std::vector<std::string>;

    // width and height: the printable area; lineHeight: one line's height in it (its spacing);
    // measure: the width of a text, in the same unit.
    PageLines(double width, double height, double lineHeight, Measure measure);

    // Every page, in order; nothing where the area cannot hold one line of one character.
    std::optional<std::vector<Page>> pagesOf(const std::vector<std::string>& lines) const;

private:
    void breakLine(const std::string& line, std::vector<std::string>& pieces) const;
    bool fits(const std::string& text) const;

    double width_;
    double height_;
    double lineHeight_;
    Measure measure_;
};

} // namespace quorelle
