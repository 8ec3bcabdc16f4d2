/*
 * Tests two lighting files: GpWiz entries looked up by rom name and written as name=mode, and the
 * board map that FormatWiringFile writes and ParseWiringFile reads back.
 */
#include "formats/lighting/gpwiz_file.h"
#include "formats/lighting/wiring_file.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(GpWizFile, KeysAreLowerCasedAndCommentsSkipped) {
    const std::string text = "//mspacman=9\r\nMsPacMan=5\r\nmspacman=6\r\nqbert=260\r\nnoequals\r\n";
    // Keys and the rom name are compared lower-cased, '//' lines are skipped and the first match
    // wins, so 5 beats 6.
    auto found = FindGpWizEntry(text, "mspacman");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->value, "5");
    EXPECT_EQ(found->Mode(), 5);
    EXPECT_EQ(FindGpWizEntry(text, "MSPACMAN")->Mode(), 5) << "the rom name is lower-cased too";
    // 260 keeps its low eight bits: 260 - 256 = 4.
    EXPECT_EQ(FindGpWizEntry(text, "qbert")->Mode(), 4) << "low eight bits";
    EXPECT_FALSE(FindGpWizEntry(text, "galaga"));
    EXPECT_FALSE(FindGpWizEntry("//mspacman=9", "mspacman"));
    EXPECT_EQ(FormatGpWizLine("mspacman", 4), "mspacman=4");
}

TEST(WiringFile, ReadsAndWritesTheBoardMap) {
    const std::vector<WiringLine> lines = {{1, 5, "PLAYER 1 BUTTON 1", 48, 2}, {1, 6, "<Nothing>", 48, 2}};
    const std::string text = FormatWiringFile(lines);
    EXPECT_EQ(text, "1/5:PLAYER 1 BUTTON 1,48;2\r\n1/6:<Nothing>,48;2\r\n");
    EXPECT_EQ(ParseWiringFile(text), lines);
    EXPECT_EQ(ParseWiringFile("garbage\r\n1/2:X,3\r\n"), std::vector<WiringLine>{});
    // The pulse is read from at most three characters, so 7777 gives 777.
    EXPECT_EQ(ParseWiringFile("2/3:X,4;7777")[0].pulse, 777);
    EXPECT_EQ(WiringFileName(12), "LedWiz12.conf");
}

} // namespace
} // namespace quelix
