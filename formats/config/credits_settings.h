#pragma once
// A game's credits settings file (rom name + ".$$$", or "DEFAULT.$$$" in the credits folder): six
// key "=" value lines. The configuration manager writes them; the front end reads them before a
// game starts. Delays are milliseconds in the file and whole seconds in the manager's sliders.
#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

inline constexpr std::string_view kCreditsFileExtension = ".$$$";
inline constexpr std::string_view kDefaultCreditsFileName = "DEFAULT.$$$";

struct CreditsSettings {
    int32_t delayBeforeInsertSeconds = 10; // DELAYBEFOREINSERT / 1000
    int32_t clickDelaySeconds = 1;         // CLICKDELAY / 1000
    int32_t inactivitySeconds = 60;        // INACTIVITYTIME / 1000
    bool start2Credits = false;            // START2CREDITS=1
    int32_t coinCounter1 = 1;              // CREDITCOINCOUNTER1
    int32_t coinCounter2 = 1;              // CREDITCOINCOUNTER2
    bool operator==(const CreditsSettings&) const = default;
};

// Applies the lines of a credits settings file onto settings: keys missing from the text keep what
// settings held. Values are read as the front end reads them (a leading decimal integer); delays are
// divided by 1000 (whole seconds).
void ApplyCreditsSettings(CreditsSettings& settings, std::string_view text);
// The six lines in their fixed order, each ended by CR LF.
std::string FormatCreditsSettings(const CreditsSettings& settings);
// The settings file of a rom file: its name cut at the last "." (as the front end cuts it) + ".$$$".
std::string CreditsFileNameOf(std::string_view romFileName);

} // namespace quelix
