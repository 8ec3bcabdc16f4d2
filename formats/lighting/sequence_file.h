#pragma once
// Lighting sequences (".seq"): command ":" arguments a line. Loading keeps every line that is not a
// comment, exactly as read; each line is interpreted when it is played.
#include "platform/ledwiz/protocol.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct SequenceStep {
    enum class Kind { Other, Wait, FadeDelay, Sba, Pba, Fade };
    Kind kind = Kind::Other;
    uint32_t milliseconds = 0; // WAIT, FDEL
    int board = 0;             // 1 to 16 as the file writes it
    ledwiz::Banks banks{};     // SBA
    int speed = 0;             // SBA
    ledwiz::Levels levels{};   // PBA, FAD
};

// The longest WAIT or FDEL read: eight digits.
constexpr uint32_t kMaxSequenceMilliseconds = 99999999;

// The lines a sequence file plays: every line but comments, without its line end.
std::vector<std::string> LoadSequenceLines(std::string_view text);
SequenceStep ParseSequenceLine(std::string_view line);

std::string FormatWaitLine(uint32_t milliseconds);
std::string FormatFadeDelayLine(uint32_t milliseconds);
std::string FormatSbaLine(int board, const ledwiz::Banks& banks, int speed);
std::string FormatPbaLine(int board, const ledwiz::Levels& levels);
std::string FormatFadeLine(int board, const ledwiz::Levels& levels);

} // namespace quelix
