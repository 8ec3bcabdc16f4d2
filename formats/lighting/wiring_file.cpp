/*
 * Converts a board's wiring text to WiringLine records and back. A line counts only when the first
 * "/", ":", "," and ";" appear in that order; the fields are the texts between them.
 */
#include "formats/lighting/wiring_file.h"

#include "platform/text.h"

namespace quelix {

std::string WiringFileName(int board) {
    return "LedWiz" + std::to_string(board) + ".conf";
}

std::vector<WiringLine> ParseWiringFile(std::string_view text) {
    std::vector<WiringLine> lines;
    ForEachLine(text, [&](std::string_view line) {
        const size_t slash = line.find('/');
        const size_t colon = line.find(':');
        const size_t comma = line.find(',');
        const size_t semicolon = line.find(';');
        // A line that lacks any separator, or has them out of order, is dropped rather than read
        // as zeros.
        if (slash == std::string_view::npos || colon == std::string_view::npos ||
            comma == std::string_view::npos || semicolon == std::string_view::npos || !(slash < colon) ||
            !(colon < comma) || !(comma < semicolon))
            return;
        WiringLine wiring;
        wiring.board = ParseLeadingInt(line.substr(0, slash));
        wiring.output = ParseLeadingInt(line.substr(slash + 1, colon - slash - 1));
        // The control is kept as the exact text between ":" and ",", without trimming.
        wiring.control = std::string(line.substr(colon + 1, comma - colon - 1));
        wiring.intensity = ParseLeadingInt(line.substr(comma + 1, semicolon - comma - 1));
        // Only three characters after ";" are read, so "1/5:Start,48;1000" gives pulse 100.
        wiring.pulse = ParseLeadingInt(line.substr(semicolon + 1, 3));
        lines.push_back(std::move(wiring));
    });
    return lines;
}

std::string FormatWiringLine(const WiringLine& line) {
    // The fields are written in the order ParseWiringFile reads them. A line whose control has no
    // "," or ";" and whose pulse fits in three characters parses back to the same values.
    return std::to_string(line.board) + "/" + std::to_string(line.output) + ":" + line.control + "," +
           std::to_string(line.intensity) + ";" + std::to_string(line.pulse);
}

std::string FormatWiringFile(const std::vector<WiringLine>& lines) {
    std::vector<std::string> text;
    for (const auto& line : lines)
        text.push_back(FormatWiringLine(line));
    return JoinLines(text);
}

} // namespace quelix
