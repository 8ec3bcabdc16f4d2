#pragma once
// The map: the wiring lines of every board file of the settings folder, and the lighting lines a
// game's controls make from it.
#include "formats/lighting/wiring_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {
class FileSystem;
}

namespace quelix::hardware {

struct HardwareMap {
    std::vector<WiringLine> lines; // boards 1 to 16 in order, each file's lines in file order
    int boardFiles = 0;            // how many board files were found
};

// settingsFolder is a path the FileSystem understands (the board files are matched without case).
HardwareMap LoadHardwareMap(FileSystem& files, std::string_view settingsFolder);

// For each map line wired to `control`: control + "/PB:" + board + "," + output + ";" + intensity,
// then control + "/SB:" + board + "," + output; appended to `out` in map order.
void AppendControlLines(const HardwareMap& map, std::string_view control, std::vector<std::string>& out);

// True when `control` is wired to at least one output.
bool IsWired(const HardwareMap& map, std::string_view control);

// The controls a game from the emulator's listing lights, in the order they are ticked: the coins,
// then for each player its buttons (at most 8) and the controls of the control type. Each control once.
std::vector<std::string> ControlsOfGame(int coins, int players, int buttons, std::string_view controlType);

// The lines of a game's lighting file for these controls.
std::vector<std::string> GameLightingLines(const HardwareMap& map, const std::vector<std::string>& controls);

// A name that may become a file name in the settings folder: not empty, not "." or "..", and without
// "/", "\" or NUL.
bool IsPlainFileName(std::string_view name);

} // namespace quelix::hardware
