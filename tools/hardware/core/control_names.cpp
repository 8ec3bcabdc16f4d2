/*
 * Builds the cabinet's control names as "PLAYER n SUFFIX" from one fixed suffix table, and from
 * them the list an output's wiring choice offers. Both lists are built once, on first use, and
 * returned by reference; WiringChoices reads ControlNames by index, so both keep the same order.
 * PlayerOfChoice reads the player back from such a name by its prefix alone.
 */
#include "tools/hardware/core/control_names.h"

namespace quelix::hardware {

namespace {

// A suffix's place here is its place in every player's block: ControlNames puts player p's suffix
// i at index (p - 1) * 22 + i.
constexpr std::array<std::string_view, kControlsPerPlayer> kSuffixes = {
    "BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4", "BUTTON 5", "BUTTON 6", "BUTTON 7", "BUTTON 8",
    "START", "COIN", "JOYUP", "JOYUPRIGHT", "JOYRIGHT", "JOYDOWNRIGHT", "JOYDOWN", "JOYDOWNLEFT",
    "JOYLEFT", "JOYUPLEFT", "CUSTOM1", "CUSTOM2", "CUSTOM3", "CUSTOM4"};

} // namespace

std::string ControlName(int player, std::string_view suffix) {
    return "PLAYER " + std::to_string(player) + " " + std::string(suffix);
}

const std::vector<std::string>& ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int player = 1; player <= kPlayers; ++player)
            for (std::string_view suffix : kSuffixes)
                all.push_back(ControlName(player, suffix));
        return all;
    }();
    return names;
}

const std::vector<std::string>& WiringChoices() {
    static const std::vector<std::string> choices = [] {
        // One "<Nothing>", 88 names and a separator before each of players 2 to 4 make 92 entries.
        std::vector<std::string> all{kNothing};
        const auto& names = ControlNames();
        for (int player = 1; player <= kPlayers; ++player) {
            if (player > 1)
                all.push_back(std::string(36, '-'));
            for (int i = 0; i < kControlsPerPlayer; ++i)
                all.push_back(names[static_cast<size_t>((player - 1) * kControlsPerPlayer + i)]);
        }
        return all;
    }();
    return choices;
}

int PlayerOfChoice(std::string_view choice) {
    constexpr std::string_view prefix = "PLAYER ";
    // Needs at least "PLAYER ", a digit and a space, so "<Nothing>" and the dash separator give 0.
    // Example: "PLAYER 3 COIN" gives 3.
    if (choice.size() < prefix.size() + 2 || choice.substr(0, prefix.size()) != prefix)
        return 0;
    const char digit = choice[prefix.size()];
    if (digit < '1' || digit > '4' || choice[prefix.size() + 1] != ' ')
        return 0;
    return digit - '0';
}

} // namespace quelix::hardware
