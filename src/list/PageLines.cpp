#include "list/PageLines.h"

#include <cmath>

namespace quorelle {

namespace {

// One UTF-8 character's length in bytes from its first byte, so a break never splits one.
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return std::min(length, text.size() - at);
}

} // namespace

PageLines::PageLines(double width, double height, double lineHeight, Measure measure)
    : width_(width)
    , height_(height)
    , lineHeight_(lineHeight)
    , measure_(std::move(measure))
{}

bool PageLines::fits(const std::string& text) const
{
    return measure_(text) <= width_;
}

void PageLines::breakLine(const std::string& line, std::vector<std::string>& pieces) const
{
    std::size_t start = 0;
    while (start < line.size()) {
        const std::string rest = line.substr(start);
        if (fits(rest)) {
            pieces.push_back(rest);
            return;
        }
        // The longest piece that ends just after a dash and fits.
        std::size_t end = std::string::npos;
        for (std::size_t dash = line.find('-', start); dash != std::string::npos;
             dash = line.find('-', dash + 1)) {
            if (!fits(line.substr(start, dash + 1 - start)))
                break;
            end = dash + 1;
        }
        if (end == std::string::npos) {
            // No dash to break at: as many whole characters as fit, and at least one.
            end = start + characterLength(line, start);
            while (end < line.size()) {
                const std::size_t next = end + characterLength(line, end);
                if (!fits(line.substr(start, next - start)))
                    break;
                end = next;
            }
        }
        pieces.push_back(line.substr(start, end - start));
        start = end;
    }
}

std::optional<std::vector<PageLines::Page>> PageLines::pagesOf(const std::vector<std::string>& lines) const
{
    // The area must hold a line, and the widest character a line can need.
    if (!(lineHeight_ > 0) || !(height_ >= lineHeight_) || !(width_ > 0) || !fits("0") || !fits("-") ||
        !std::isfinite(height_ / lineHeight_))
        return std::nullopt;
    std::vector<Page> pages;
    double top = 0;
    std::vector<std::string> pieces;
    for (const std::string& line : lines) {
        pieces.clear();
        if (line.empty())
            pieces.emplace_back();
        else
            breakLine(line, pieces);
        for (std::string& piece : pieces) {
            if (pages.empty() || top + lineHeight_ > height_) {
                pages.emplace_back();
                top = 0;
            }
            pages.back().push_back(std::move(piece));
            top += lineHeight_;
        }
    }
    return pages;
}

} // namespace quorelle
