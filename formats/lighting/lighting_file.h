#pragma once
// A game's lighting file (rom name + ".led", "_Default.led"): one command a line, label "/" command
// ":" arguments, written by the hardware manager for each control a game uses. The reader takes
// what the front end acts on; the writer makes the lines the hardware manager writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct LightingCommand {
    enum class Kind { Pb, Sb, Pulse };
    Kind kind = Kind::Pb;
    int board = 0;  // 1 to 16 as the file writes it (not the device id)
    int output = 0; // PB, SB
    int value = 0;  // PB: intensity; PULSE: speed
    bool operator==(const LightingCommand&) const = default;
};

// The command of one line; nothing for comments, unknown commands (compared with their case) and
// lines without "/" or ":".
std::optional<LightingCommand> ParseLightingLine(std::string_view line);
std::vector<LightingCommand> ParseLightingFile(std::string_view text);

// label + "/PB:" + board + "," + output + ";" + intensity, and label + "/SB:" + board + "," + output.
std::string FormatPbLine(std::string_view label, int board, int output, int intensity);
std::string FormatSbLine(std::string_view label, int board, int output);

} // namespace quelix
