#pragma once
// The cabinet's 88 control names (22 a player) and the 92 entries of an output's wiring choice list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelix::hardware {

inline constexpr int kPlayers = 4;
inline constexpr int kControlsPerPlayer = 22;
inline constexpr int kControlCount = kPlayers * kControlsPerPlayer;
inline constexpr char kNothing[] = "<Nothing>";

// The control of player p (1 to 4) and suffix ("BUTTON 1", "JOYUP", "CUSTOM1", "COIN", ...).
std::string ControlName(int player, std::string_view suffix);
// The 88 names, player 1 first, each player's in the fixed order.
const std::vector<std::string>& ControlNames();
// "<Nothing>", then each player's 22 names with a separator of 36 "-" between players.
const std::vector<std::string>& WiringChoices();
// 1 to 4 for a control name of that player; 0 for "<Nothing>", the separator or an unknown text.
int PlayerOfChoice(std::string_view choice);

} // namespace quelix::hardware
