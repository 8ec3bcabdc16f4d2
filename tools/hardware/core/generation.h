#pragma once
// What the hardware manager makes from the emulator's listing: a lighting file for every game (from
// the map) and the GP-Wiz49 mode of every game. Both read the listing as a stream, off the window's
// thread, and report progress; neither holds more than one game's lines at a time.
#include "tools/hardware/core/hardware_map.h"
#include "tools/hardware/core/listing_reader.h"

#include <string>
#include <vector>

namespace quelix::hardware {

struct GenerationReport {
    ListingOutcome listing;
    std::vector<std::string> games;       // every game with controls, in listing order (for the game list)
    uint64_t written = 0;                 // files written
    uint64_t kept = 0;                    // existing files left alone ("new roms only")
    std::vector<std::string> unsafeNames; // not plain file names: nothing written for them
    std::vector<std::string> badNumbers;  // a coins, players or buttons value that is not a number
    std::string writeError;               // the first file that could not be written; nothing after it
    bool Completed() const { return listing.Ok() && writeError.empty(); }
};

struct LightingGenerationOptions {
    bool newRomsOnly = false;
    bool write = true; // false: only the game list ("Game List from MAME")
};

// Writes rom name + ".led" into settingsHostFolder for every game of the listing that has controls.
GenerationReport GenerateLighting(const std::string& listingHostPath, const std::string& settingsHostFolder,
                                  const HardwareMap& map, const LightingGenerationOptions& options,
                                  const ListingProgress& progress = {});

// The GP-Wiz49 mode of a control type: base 0 for the HAPP / MIDWAY joystick, 10 for the WILLIAMS one.
// A game that names no control type is taken as an 8-way stick.
int GpWizMode(std::string_view controlType, int base);

struct GpWizGeneration {
    ListingOutcome listing;
    std::vector<std::string> lines; // rom name "=" mode, in listing order
    std::vector<std::string> unsafeNames;
    std::vector<std::string> badNumbers;
};

GpWizGeneration GenerateGpWiz(const std::string& listingHostPath, int base, const ListingProgress& progress = {});

// The final message of a generation: the fixed sentence, then what was left out, by name.
std::string GenerationSummary(const std::vector<std::string>& unsafeNames, const std::vector<std::string>& badNumbers);

} // namespace quelix::hardware
