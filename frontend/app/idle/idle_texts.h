#pragma once
// The idle side's own texts whose words are fixed: what the password prompt and the closing screen
// show, and the log lines. Tests compare against these same constants.
#include <array>
#include <string_view>

namespace quelix::texts {

// The password prompt.
inline constexpr std::string_view kEnterPassword = "Enter Password to Exit";
// Six typed codes that did not match (the codes themselves are never written anywhere).
inline constexpr std::string_view kPasswordRefused = "Exit password refused\r\n";

// The closing screen.
inline constexpr std::string_view kThanks = "Thanks for using QuelixFE...";
inline constexpr std::string_view kGreetingsPicture = "systemLayout\\Greetings.jpg";
inline constexpr std::string_view kBannerTitle = "QuelixFE";
inline constexpr std::array<std::string_view, 11> kThanksPage = {
    "Thank you for playing.",
    "",
    "This cabinet runs the QuelixFE game front end.",
    "",
    "Thanks to everyone who wrote the emulators,",
    "to everyone who keeps the old games alive,",
    "and to everyone who builds and looks after cabinets.",
    "",
    "The lamps are going out now.",
    "",
    "See you next time!",
};

// Switching the machine off.
inline constexpr std::string_view kPowerOffRequested = "Power-off requested\r\n";
inline constexpr std::string_view kPowerOffRefusedPrefix = "Power-off refused: ";
inline constexpr std::string_view kPowerOffCommandFailed = "The power-off command could not be started\r\n";
// A preview of a layout leaves without switching the machine off.
inline constexpr std::string_view kPowerOffSkippedInPreview = "Power-off skipped in preview mode\r\n";
// Leaving was asked by a signal (a service stop, the system's own power-off).
inline constexpr std::string_view kLeavingOnSignal = "Leaving on a stop request\r\n";

// The screen saver.
inline constexpr std::string_view kNoImageFound = "No Image found.\r\n";
inline constexpr std::string_view kErrorBrowsing = "Error Browsing ROM Dir\r\n";
inline constexpr std::string_view kSaverPictureUnreadablePrefix = "Screen saver picture not shown: ";
inline constexpr std::string_view kSaverVideoUnreadablePrefix = "Screen saver video not played: ";
inline constexpr std::string_view kIntroVideoUnreadablePrefix = "Start-up video not played: ";
inline constexpr std::string_view kIntroVideoStalled = "Start-up video stalled\r\n";
inline constexpr std::string_view kAttractText = "Quelix Front End!";

} // namespace quelix::texts
