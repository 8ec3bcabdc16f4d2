#pragma once
// Game titles from the front end's full list ("metadata\fulllist.txt"): for each line the text
// before the first double quote, trimmed, is the game, and the text up to the next double quote its
// title. Looked up through a hash of the lower-cased names: a search of the list per game made
// listing tens of thousands of games take minutes.
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelix::hardware {

class TitleIndex {
public:
    TitleIndex() = default;
    explicit TitleIndex(std::string_view text);
    // The game's title, or the game itself when the list has none. The first line naming it wins.
    std::string TitleOf(std::string_view game) const;
    size_t Size() const { return titles_.size(); }

private:
    std::unordered_map<std::string, std::string> titles_;
};

} // namespace quelix::hardware
