#pragma once
// A game's credits settings file (rom name + ".$$$", or "DEFAULT.$$$" in the credits folder): six
// key "=" value lines. The configuration manager writes them; the front end reads them before a
// game starts. Delays are milliseconds in the file and whole seconds in the manager's sliders.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

namespace quelix {

// The coin settings as the front end holds them for the next launch: the milliseconds and numbers a
// credits settings file gives, handed to the emulator unchanged. Reset at each configuration
// activation; each settings file read overwrites the keys it names.
struct CoinSettings {
    int32_t delayBeforeInsert = 10000; // DELAYBEFOREINSERT, ms
    int32_t clickDelay = 1000;         // CLICKDELAY, ms
    int32_t coinCounter1 = 1;          // CREDITCOINCOUNTER1 (also a configuration key)
    int32_t coinCounter2 = 1;          // CREDITCOINCOUNTER2
    int32_t start2Credits = 0;         // START2CREDITS
    int32_t manualCreditInjection = 0; // MANUALCREDITINJECTION
    int32_t inactivityTime = 180000;   // INACTIVITYTIME, ms
    bool operator==(const CoinSettings&) const = default;
};

// Applies a credits settings file onto settings: each of the seven keys it names is read as a leading
// decimal integer, as the front end has always read them ("START2CREDITS=YES" gives 0); other lines
// are ignored. Returns the keys whose value held no number at all, so the caller can say so.
std::vector<std::string> ApplyCoinSettings(CoinSettings& settings, std::string_view text);

// Whether a rom name can name a settings file of its own: a name holding "\", "/", a drive colon or
// ".." would reach outside the credits folder, so such a game uses "DEFAULT.$$$".
bool IsSafeCreditsName(std::string_view romName);

// The files to try for a game, in order: creditsDir + rom name + ".$$$" (when the name is safe), then
// creditsDir + "DEFAULT.$$$".
std::vector<std::string> CreditsSettingsCandidates(std::string_view creditsDir, std::string_view romName);

} // namespace quelix
