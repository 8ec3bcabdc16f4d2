/*
 * Parses lighting lines into PB, SB and PULSE commands and builds PB and SB lines. The label
 * before "/" is not kept. The board is read after ":", and the other arguments after the line's
 * first "," and ";".
 */
#include "formats/lighting/lighting_file.h"

#include "platform/text.h"

namespace quelix {

namespace {

// The leading number of the text after position `at` (0 when there is none).
int NumberAfter(std::string_view line, size_t at) {
    // A missing separator gives 0, so a PB line without ";" reads intensity 0.
    if (at == std::string_view::npos)
        return 0;
    return ParseLeadingInt(line.substr(at + 1));
}

} // namespace

std::optional<LightingCommand> ParseLightingLine(std::string_view line) {
    if (IsCommentLine(line))
        return std::nullopt;
    const size_t slash = line.find('/');
    const size_t colon = line.find(':');
    // The colon must come after the slash so that the command text between them has a valid
    // length.
    if (slash == std::string_view::npos || colon == std::string_view::npos || colon < slash)
        return std::nullopt;
    // For example, "Fire/PB:2,5;48" gives command PB, board 2, output 5 and value 48.
    const std::string_view command = line.substr(slash + 1, colon - slash - 1);
    // The arguments are found from the first "," and ";" of the whole line, as the files were always read.
    const size_t comma = line.find(',');
    const size_t semicolon = line.find(';');
    LightingCommand result;
    // The board is read before the command is checked; an unknown command still returns nothing.
    result.board = NumberAfter(line, colon);
    if (command == "PB") {
        result.kind = LightingCommand::Kind::Pb;
        result.output = NumberAfter(line, comma);
        result.value = NumberAfter(line, semicolon);
    } else if (command == "SB") {
        result.kind = LightingCommand::Kind::Sb;
        result.output = NumberAfter(line, comma);
    } else if (command == "PULSE") {
        result.kind = LightingCommand::Kind::Pulse;
        // PULSE takes its speed after the first comma, and its output stays 0.
        result.value = NumberAfter(line, comma);
    } else {
        return std::nullopt;
    }
    return result;
}

std::vector<LightingCommand> ParseLightingFile(std::string_view text) {
    std::vector<LightingCommand> commands;
    ForEachLine(text, [&](std::string_view line) {
        if (auto command = ParseLightingLine(line))
            commands.push_back(*command);
    });
    return commands;
}

std::string FormatPbLine(std::string_view label, int board, int output, int intensity) {
    // The fields are written in the order ParseLightingLine reads them back: board after ":",
    // output after ",", intensity after ";".
    return std::string(label) + "/PB:" + std::to_string(board) + "," + std::to_string(output) + ";" +
           std::to_string(intensity);
}

std::string FormatSbLine(std::string_view label, int board, int output) {
    return std::string(label) + "/SB:" + std::to_string(board) + "," + std::to_string(output);
}

} // namespace quelix
