#pragma once
// A board's wiring ("LedWiz" + n + ".conf"): 32 lines, one per output, board "/" output ":" control
// "," intensity ";" global pulse. The hardware manager reads and writes it; the front end never does.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct WiringLine {
    int board = 0;
    int output = 0;
    std::string control; // "<Nothing>", a control name, or whatever the list showed
    int intensity = 0;
    int pulse = 0;
    bool operator==(const WiringLine&) const = default;
};

std::string WiringFileName(int board);
// Lines without the four separators are skipped; the pulse is read from at most three characters.
std::vector<WiringLine> ParseWiringFile(std::string_view text);
std::string FormatWiringLine(const WiringLine& line);
// The lines, each ended by CR LF.
std::string FormatWiringFile(const std::vector<WiringLine>& lines);

} // namespace quelix
