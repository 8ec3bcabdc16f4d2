/*
 * Loads the wiring lines of up to 16 board files into a HardwareMap and turns a game's controls
 * into its lighting lines. ControlsOfGame picks the control names a game lights from its coin,
 * player and button counts and its control type, using a table of directions per type;
 * GameLightingLines then looks each name up in the map, giving two lines per wired output. Control
 * names are compared exactly, so they must match the wiring files' spelling.
 */
#include "tools/hardware/core/hardware_map.h"

#include "formats/lighting/lighting_file.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tools/hardware/core/control_names.h"

#include <algorithm>
#include <array>

namespace quelix::hardware {

namespace {

constexpr std::array<std::string_view, 8> kEightWays = {"JOYUP",     "JOYDOWN",     "JOYLEFT",    "JOYRIGHT",
                                                        "JOYUPLEFT", "JOYDOWNLEFT", "JOYUPRIGHT", "JOYDOWNRIGHT"};

// Expects a lower-cased type; a type not named here, such as "dial", lights no directions.
std::vector<std::string_view> Directions(std::string_view type) {
    if (type == "joy2way" || type == "paddle" || type == "wheel" || type == "doublejoy2way")
        return {"JOYLEFT", "JOYRIGHT"};
    if (type == "vjoy2way" || type == "vdoublejoy2way")
        return {"JOYUP", "JOYDOWN"};
    if (type == "joy4way" || type == "stick" || type == "doublejoy4way")
        return {"JOYUP", "JOYDOWN", "JOYLEFT", "JOYRIGHT"};
    if (type == "joy8way" || type == "trackball" || type == "doublejoy8way")
        return {kEightWays.begin(), kEightWays.end()};
    if (type == "lightgun")
        return {"CUSTOM1"};
    return {};
}

bool IsDoubleType(std::string_view type) {
    return type == "doublejoy2way" || type == "vdoublejoy2way" || type == "doublejoy4way" || type == "doublejoy8way";
}

// A linear search that keeps first-insertion order, which is the order the lighting lines come out
// in.
void AddOnce(std::vector<std::string>& controls, std::string control) {
    if (std::find(controls.begin(), controls.end(), control) == controls.end())
        controls.push_back(std::move(control));
}

} // namespace

HardwareMap LoadHardwareMap(FileSystem& files, std::string_view settingsFolder) {
    HardwareMap map;
    std::string folder(settingsFolder);
    // Paths here use '\' as the separator, added only when the folder does not already end in one.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    for (int board = 1; board <= 16; ++board) {
        auto text = files.ReadFile(folder + WiringFileName(board), ReadLimit::kSettings);
        // A missing or unreadable board file is skipped; boardFiles counts only the files read.
        if (!text)
            continue;
        ++map.boardFiles;
        for (auto& line : ParseWiringFile(*text))
            map.lines.push_back(std::move(line));
    }
    return map;
}

void AppendControlLines(const HardwareMap& map, std::string_view control, std::vector<std::string>& out) {
    for (const auto& wiring : map.lines) {
        if (wiring.control != control)
            continue;
        // Each wired output gives a PB line carrying its intensity, then an SB line.
        out.push_back(FormatPbLine(control, wiring.board, wiring.output, wiring.intensity));
        out.push_back(FormatSbLine(control, wiring.board, wiring.output));
    }
}

bool IsWired(const HardwareMap& map, std::string_view control) {
    return std::any_of(map.lines.begin(), map.lines.end(),
                       [&](const WiringLine& line) { return line.control == control; });
}

std::vector<std::string> ControlsOfGame(int coins, int players, int buttons, std::string_view controlType) {
    std::vector<std::string> controls;
    // Counts are capped at 4 coins, 4 players and 8 buttons; zero or negative counts add nothing.
    for (int coin = 1; coin <= std::min(coins, kPlayers); ++coin)
        AddOnce(controls, ControlName(coin, "COIN"));
    const std::string type = LowerCase1252(controlType);
    const auto directions = Directions(type);
    for (int player = 1; player <= std::min(players, kPlayers); ++player) {
        for (int button = 1; button <= std::min(buttons, 8); ++button)
            AddOnce(controls, ControlName(player, "BUTTON " + std::to_string(button)));
        if (IsDoubleType(type)) {
            // A double joystick lights two players' sticks: 1 and 2 for the first player, 3 and 4 after.
            const int first = player == 1 ? 1 : 3;
            for (int stick = first; stick <= first + 1; ++stick)
                for (auto direction : directions)
                    AddOnce(controls, ControlName(stick, direction));
        } else {
            for (auto direction : directions)
                AddOnce(controls, ControlName(player, direction));
        }
    }
    return controls;
}

std::vector<std::string> GameLightingLines(const HardwareMap& map, const std::vector<std::string>& controls) {
    std::vector<std::string> lines;
    for (const auto& control : controls)
        AppendControlLines(map, control, lines);
    return lines;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 3 keeps the NUL in the set; a view built from the literal alone would
    // stop at it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace quelix::hardware
