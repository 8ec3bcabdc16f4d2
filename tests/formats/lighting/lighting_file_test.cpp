/*
 * Tests ParseLightingLine and ParseLightingFile on lines of the form name/COMMAND:a,b;c. It also
 * checks that lines written by FormatPbLine and FormatSbLine parse back.
 */
#include "formats/lighting/lighting_file.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using Kind = LightingCommand::Kind;

TEST(LightingFile, Lines) {
    struct Case {
        const char* line;
        std::optional<LightingCommand> command;
    };
    // A PULSE line's second number lands in the last field, and a missing ;c reads as 0. A number
    // beyond int32 saturates to 2147483647. Lower-case commands, comments and swapped separators
    // give no command.
    const Case cases[] = {
        {"PLAYER 1 BUTTON 1/PB:1,5;48", LightingCommand{Kind::Pb, 1, 5, 48}},
        {"PLAYER 1 BUTTON 1/SB:1,5", LightingCommand{Kind::Sb, 1, 5, 0}},
        {"X/PB:2,7;50", LightingCommand{Kind::Pb, 2, 7, 50}},
        {"X/PULSE:3,4", LightingCommand{Kind::Pulse, 3, 0, 4}},
        {"X/pb:2,7;50", std::nullopt}, // the command keeps its case
        {"//X/PB:2,7;50", std::nullopt},
        {"X/FOO:1,2", std::nullopt},
        {"garbage without separators", std::nullopt},
        {"X:PB/1,2", std::nullopt},
        {"", std::nullopt},
        {"X/PB:", LightingCommand{Kind::Pb, 0, 0, 0}}, // fields without digits read as 0
        {"X/PB:16,32;52", LightingCommand{Kind::Pb, 16, 32, 52}},
        {"X/PB:99999999999,1;1", LightingCommand{Kind::Pb, 2147483647, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLightingLine(c.line), c.command) << c.line;
}

TEST(LightingFile, WholeFileWithCrLfAndComments) {
    // The comment and the empty line are skipped, leaving three commands. The last line has no
    // line end and is still read.
    const auto commands = ParseLightingFile("// made by hand\r\nA/PB:1,1;48\r\nA/SB:1,1\r\n\r\nB/PULSE:1,2");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2], (LightingCommand{Kind::Pulse, 1, 0, 2}));
}

TEST(LightingFile, WrittenLinesReadBack) {
    EXPECT_EQ(FormatPbLine("PLAYER 1 BUTTON 1", 1, 5, 48), "PLAYER 1 BUTTON 1/PB:1,5;48");
    EXPECT_EQ(FormatSbLine("PLAYER 1 BUTTON 1", 1, 5), "PLAYER 1 BUTTON 1/SB:1,5");
    EXPECT_EQ(ParseLightingLine(FormatPbLine("P2 JOYUP", 16, 32, 52)), (LightingCommand{Kind::Pb, 16, 32, 52}));
}

} // namespace
} // namespace quelix
