/*
 * Builds a case-insensitive map from game name to title out of the list text; lookups fall back to
 * the name itself.
 */
#include "tools/hardware/core/title_index.h"

#include "platform/text.h"

namespace quelix::hardware {

namespace {

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

TitleIndex::TitleIndex(std::string_view text) {
    ForEachLine(text, [&](std::string_view line) {
        const size_t quote = line.find('"');
        if (quote == std::string_view::npos)
            return;
        const size_t close = line.find('"', quote + 1);
        // Without a closing quote the title runs to the line's end; lines with no quote at all are
        // skipped.
        const std::string_view title =
            close == std::string_view::npos ? line.substr(quote + 1) : line.substr(quote + 1, close - quote - 1);
        // emplace keeps the first line for a name and ignores later ones.
        titles_.emplace(LowerCase1252(Trim(line.substr(0, quote))), std::string(title));
    });
}

std::string TitleIndex::TitleOf(std::string_view game) const {
    const auto found = titles_.find(LowerCase1252(game));
    return found != titles_.end() ? found->second : std::string(game);
}

} // namespace quelix::hardware
