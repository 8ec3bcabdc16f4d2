/*
 * Interprets one sequence line into a step and builds the line for each command. The command is
 * the text before the first ":", compared with its case. WAIT and FDEL read one whole number, SBA
 * reads six comma fields (board, four banks, speed), and PBA and FAD read 33 (board and 32
 * levels). A line with no colon, or with an unknown command, gives a step of kind Other with all
 * values at their defaults.
 */
#include "formats/lighting/sequence_file.h"

#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

// The fields of the arguments: the text between consecutive commas, the first one from the start of
// the arguments; of the last field at most three characters are read.
std::vector<int> Fields(std::string_view arguments, size_t wanted) {
    std::vector<int> values;
    size_t start = 0;
    // The loop stops at the wanted count, so extra fields are ignored. "1,2" asked for six fields
    // gives 1, 2 and then zeros from the resize.
    while (values.size() < wanted) {
        const size_t comma = arguments.find(',', start);
        if (comma == std::string_view::npos) {
            // The last field is cut to three characters, so "1,2,1000" asked for three fields
            // gives 1, 2 and 100.
            values.push_back(ParseLeadingInt(arguments.substr(start, 3)));
            break;
        }
        values.push_back(ParseLeadingInt(arguments.substr(start, comma - start)));
        start = comma + 1;
    }
    // Missing fields become 0. The resize never shrinks here, because the loop stops at wanted.
    values.resize(wanted, 0);
    return values;
}

uint32_t Milliseconds(std::string_view arguments) {
    // The whole number is read (a pause of 1500 ms is 1500, not its first three digits).
    size_t digits = 0;
    // Only leading digits count; everything from the first non-digit on is dropped, a sign
    // included, so "-5" reads 0.
    while (digits < arguments.size() && arguments[digits] >= '0' && arguments[digits] <= '9')
        ++digits;
    uint64_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
        value = value * 10 + static_cast<uint64_t>(arguments[i] - '0');
        // Clamping as each digit is added keeps the 64-bit sum from overflowing on a long run of
        // digits and caps a pause at eight nines.
        if (value > kMaxSequenceMilliseconds)
            return kMaxSequenceMilliseconds;
    }
    return static_cast<uint32_t>(value);
}

std::string LevelsLine(std::string_view command, int board, const ledwiz::Levels& levels) {
    // The command already includes its colon, so "PBA:" and board 3 give "PBA:3", followed by
    // ",level" for each level.
    std::string line = std::string(command) + std::to_string(board);
    for (int level : levels)
        line += "," + std::to_string(level);
    return line;
}

} // namespace

std::vector<std::string> LoadSequenceLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) {
        if (!IsCommentLine(line))
            lines.emplace_back(line);
    });
    return lines;
}

SequenceStep ParseSequenceLine(std::string_view line) {
    SequenceStep step;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return step;
    const std::string_view command = line.substr(0, colon);
    const std::string_view arguments = line.substr(colon + 1);
    // Both kinds share the millisecond read; only the kind differs.
    if (command == "WAIT" || command == "FDEL") {
        step.kind = command == "WAIT" ? SequenceStep::Kind::Wait : SequenceStep::Kind::FadeDelay;
        step.milliseconds = Milliseconds(arguments);
    } else if (command == "SBA") {
        step.kind = SequenceStep::Kind::Sba;
        const std::vector<int> fields = Fields(arguments, 6);
        step.board = fields[0];
        // Fields 1 to 4 are the banks and field 5 is the speed, so "SBA:2,1,2,3,4,7" gives board
        // 2, banks 1 to 4 and speed 7.
        std::copy(fields.begin() + 1, fields.begin() + 5, step.banks.begin());
        step.speed = fields[5];
    } else if (command == "PBA" || command == "FAD") {
        step.kind = command == "PBA" ? SequenceStep::Kind::Pba : SequenceStep::Kind::Fade;
        const std::vector<int> fields = Fields(arguments, 33);
        step.board = fields[0];
        // The 32 fields after the board fill the levels in order.
        std::copy(fields.begin() + 1, fields.end(), step.levels.begin());
    }
    return step;
}

std::string FormatWaitLine(uint32_t milliseconds) {
    return "WAIT:" + std::to_string(milliseconds);
}

std::string FormatFadeDelayLine(uint32_t milliseconds) {
    return "FDEL:" + std::to_string(milliseconds);
}

std::string FormatSbaLine(int board, const ledwiz::Banks& banks, int speed) {
    std::string line = "SBA:" + std::to_string(board);
    for (int bank : banks)
        line += "," + std::to_string(bank);
    // The speed comes last, after the banks, matching the field order ParseSequenceLine reads.
    return line + "," + std::to_string(speed);
}

std::string FormatPbaLine(int board, const ledwiz::Levels& levels) {
    return LevelsLine("PBA:", board, levels);
}

std::string FormatFadeLine(int board, const ledwiz::Levels& levels) {
    return LevelsLine("FAD:", board, levels);
}

} // namespace quelix
