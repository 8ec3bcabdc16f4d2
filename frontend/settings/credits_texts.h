#pragma once
// The credits' own texts: what the credits line shows and the debug output's lines. Tests compare
// against these same constants.
#include <string_view>

namespace quelix::texts {

// The credits line: "Credits:" and the count or "FREE PLAY!", or "Insert Coin" for no credit.
inline constexpr std::string_view kCreditsPrefix = "Credits:";
inline constexpr std::string_view kInsertCoin = "Insert Coin";
inline constexpr std::string_view kFreePlay = "FREE PLAY!";
// Free play shows this many credits, so that it never runs out.
inline constexpr int kFreePlayCredits = 10;

// Reading a credits settings file: "$$$:" and its path.
inline constexpr std::string_view kCreditsSettingsRead = "$$$:";
// Writing the exchange file: "INACTIVITYTIME=" and the value handed to the emulator.
inline constexpr std::string_view kInactivityTime = "INACTIVITYTIME=";

// Bad input, said in the debug output; the front end goes on with what it had.
inline constexpr std::string_view kCreditsValueNotNumber = "Credits settings: not a number, read as 0: ";
inline constexpr std::string_view kCreditsSettingsUnreadable = "Credits settings not read: ";
inline constexpr std::string_view kExchangeNotWritten = "Credits exchange file not written: ";
inline constexpr std::string_view kExchangeNotRead = "Credits exchange file not read, credits kept: ";
inline constexpr std::string_view kExchangeTooShort = "Credits exchange file too short, credits kept: ";
// The emulator left the file as it was written: the front end's own count (with the coins the keyboard
// hook saw during the game) stands.
inline constexpr std::string_view kExchangeLeftAlone = "Credits exchange file left alone by the emulator\r\n";
// The demo timer fired but no keyboard is read for coins: a coin may have gone unseen, so the game
// is not ended.
inline constexpr std::string_view kDemoKeptNoCoinSource =
    "Demo timer: coins cannot be seen (no keyboard is read), the game is not ended\r\n";

} // namespace quelix::texts
