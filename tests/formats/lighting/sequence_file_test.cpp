/*
 * Tests the LED sequence file. LoadSequenceLines splits the text and drops comments, and
 * ParseSequenceLine turns one line into a SequenceStep of kind Wait, FadeDelay, Sba, Pba, Fade or
 * Other. The Format functions write lines that this parser reads back.
 */
#include "formats/lighting/sequence_file.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using Kind = SequenceStep::Kind;

TEST(SequenceFile, LoadDropsOnlyComments) {
    // Only lines starting with '//' are removed; empty and unknown lines stay for the parser.
    EXPECT_EQ(LoadSequenceLines("// title\r\nWAIT:10\r\n\r\nbogus\r\nSBA:1,255,0,0,0,2"),
              (std::vector<std::string>{"WAIT:10", "", "bogus", "SBA:1,255,0,0,0,2"}));
}

TEST(SequenceFile, WaitAndFadeDelayReadTheWholeNumber) {
    struct Case {
        const char* line;
        Kind kind;
        uint32_t milliseconds;
    };
    // Milliseconds saturate at kMaxSequenceMilliseconds, an empty or negative number reads as 0
    // and the command must be upper case.
    const Case cases[] = {
        {"WAIT:0", Kind::Wait, 0},
        {"WAIT:1500", Kind::Wait, 1500},
        {"FDEL:25", Kind::FadeDelay, 25},
        {"WAIT:99999999", Kind::Wait, 99999999},
        {"WAIT:123456789012", Kind::Wait, kMaxSequenceMilliseconds},
        {"WAIT:", Kind::Wait, 0},
        {"WAIT:-5", Kind::Wait, 0},
        {"wait:10", Kind::Other, 0},
        {"NOTHING", Kind::Other, 0},
    };
    for (const Case& c : cases) {
        const SequenceStep step = ParseSequenceLine(c.line);
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.milliseconds, c.milliseconds) << c.line;
    }
}

TEST(SequenceFile, SbaFields) {
    const SequenceStep step = ParseSequenceLine("SBA:1,255,0,3,128,2");
    EXPECT_EQ(step.kind, Kind::Sba);
    EXPECT_EQ(step.board, 1);
    EXPECT_EQ(step.banks, (ledwiz::Banks{255, 0, 3, 128}));
    EXPECT_EQ(step.speed, 2);
    // A short SBA line leaves its missing banks and its speed at 0.
    const SequenceStep shortLine = ParseSequenceLine("SBA:2,7");
    EXPECT_EQ(shortLine.banks, (ledwiz::Banks{7, 0, 0, 0}));
    EXPECT_EQ(shortLine.speed, 0);
}

TEST(SequenceFile, PbaAndFadeFields) {
    ledwiz::Levels levels;
    // Levels 10 to 41 make the 32 outputs distinct, so a shifted or dropped field shows.
    for (int i = 0; i < 32; ++i)
        levels[i] = i + 10;
    const std::string pba = FormatPbaLine(16, levels);
    EXPECT_EQ(pba.substr(0, 13), "PBA:16,10,11,");
    const SequenceStep step = ParseSequenceLine(pba);
    EXPECT_EQ(step.kind, Kind::Pba);
    EXPECT_EQ(step.board, 16);
    // Every level must come back in its own position.
    EXPECT_EQ(step.levels, levels);
    EXPECT_EQ(step.levels[31], 41) << "the 32nd value is output 32";
    EXPECT_EQ(ParseSequenceLine(FormatFadeLine(3, levels)).kind, Kind::Fade);
    // The last field is read from at most three characters.
    EXPECT_EQ(ParseSequenceLine("PBA:1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
                                "26,27,28,29,30,31,4899")
                  .levels[31],
              489);
}

TEST(SequenceFile, WrittenLines) {
    EXPECT_EQ(FormatSbaLine(1, {255, 0, 0, 0}, 2), "SBA:1,255,0,0,0,2");
    EXPECT_EQ(FormatWaitLine(100), "WAIT:100");
    EXPECT_EQ(FormatFadeDelayLine(5), "FDEL:5");
}

} // namespace
} // namespace quelix
