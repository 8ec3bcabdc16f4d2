#include "tools/hardware/core/hardware_map.h"

#include "platform/memory_file_system.h"
#include "tools/hardware/core/control_names.h"

#include <gtest/gtest.h>

namespace quelix::hardware {
namespace {

using Names = std::vector<std::string>;

Names Player(int p, std::initializer_list<const char*> suffixes) {
    Names names;
    for (const char* suffix : suffixes)
        names.push_back(ControlName(p, suffix));
    return names;
}

Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ControlNames, HaveTheFixedNamesAndChoiceList) {
    const auto& names = ControlNames();
    ASSERT_EQ(names.size(), 88u);
    EXPECT_EQ(names[0], "PLAYER 1 BUTTON 1");
    EXPECT_EQ(names[18], "PLAYER 1 CUSTOM1");
    EXPECT_EQ(names[22 * 2 + 16], "PLAYER 3 JOYLEFT");
    const auto& choices = WiringChoices();
    ASSERT_EQ(choices.size(), 92u);
    EXPECT_EQ(choices[0], "<Nothing>");
    EXPECT_EQ(choices[23], std::string(36, '-'));
    EXPECT_EQ(choices[24], "PLAYER 2 BUTTON 1");
    EXPECT_EQ(PlayerOfChoice("PLAYER 4 COIN"), 4);
    EXPECT_EQ(PlayerOfChoice(choices[23]), 0);
    EXPECT_EQ(PlayerOfChoice("<Nothing>"), 0);
}

TEST(ControlsOfGame, FollowTheListingsCountsAndControlType) {
    const Names eight = {"JOYUP", "JOYDOWN", "JOYLEFT", "JOYRIGHT", "JOYUPLEFT", "JOYDOWNLEFT", "JOYUPRIGHT", "JOYDOWNRIGHT"};
    auto ways = [&](int p) {
        Names names;
        for (const auto& d : eight)
            names.push_back(ControlName(p, d));
        return names;
    };
    struct Case {
        const char* what;
        int coins, players, buttons;
        const char* type;
        Names expected;
    } cases[] = {
        {"three players, ten buttons: eight each", 0, 3, 10, "",
         Join({Player(1, {"BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4", "BUTTON 5", "BUTTON 6", "BUTTON 7", "BUTTON 8"}),
               Player(2, {"BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4", "BUTTON 5", "BUTTON 6", "BUTTON 7", "BUTTON 8"}),
               Player(3, {"BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4", "BUTTON 5", "BUTTON 6", "BUTTON 7", "BUTTON 8"})})},
        {"six coins light the four coin controls", 6, 0, 0, "",
         {"PLAYER 1 COIN", "PLAYER 2 COIN", "PLAYER 3 COIN", "PLAYER 4 COIN"}},
        {"doublejoy8way, two players: all four sticks", 0, 2, 0, "doublejoy8way", Join({ways(1), ways(2), ways(3), ways(4)})},
        {"doublejoy8way, one player: sticks 1 and 2", 0, 1, 0, "doublejoy8way", Join({ways(1), ways(2)})},
        {"lightgun: CUSTOM1 of each player", 0, 2, 0, "lightgun", {"PLAYER 1 CUSTOM1", "PLAYER 2 CUSTOM1"}},
        {"no control type: no direction", 1, 1, 1, "", {"PLAYER 1 COIN", "PLAYER 1 BUTTON 1"}},
        {"joy4way after the buttons", 0, 1, 1, "JOY4WAY", Player(1, {"BUTTON 1", "JOYUP", "JOYDOWN", "JOYLEFT", "JOYRIGHT"})},
        {"vjoy2way", 0, 1, 0, "vjoy2way", Player(1, {"JOYUP", "JOYDOWN"})},
        {"paddle", 0, 1, 0, "paddle", Player(1, {"JOYLEFT", "JOYRIGHT"})},
        {"dial lights nothing", 0, 1, 0, "dial", {}},
        {"more than four players count as four", 0, 9, 0, "lightgun",
         {"PLAYER 1 CUSTOM1", "PLAYER 2 CUSTOM1", "PLAYER 3 CUSTOM1", "PLAYER 4 CUSTOM1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ControlsOfGame(c.coins, c.players, c.buttons, c.type), c.expected);
    }
}

TEST(HardwareMap, GivesAPairPerWiredOutputInMapOrder) {
    MemoryFileSystem files;
    files.AddFile("leds\\LEDWIZ1.CONF", "1/1:PLAYER 1 JOYUP,48;2\r\n1/2:PLAYER 1 JOYUPLEFT,20;2\r\n1/3:<Nothing>,48;2\r\n");
    files.AddFile("leds\\LedWiz3.conf", "3/32:PLAYER 1 JOYUP,50;2\r\n");
    const HardwareMap map = LoadHardwareMap(files, "leds");
    EXPECT_EQ(map.boardFiles, 2);
    EXPECT_EQ(GameLightingLines(map, {"PLAYER 1 JOYUP"}),
              (Names{"PLAYER 1 JOYUP/PB:1,1;48", "PLAYER 1 JOYUP/SB:1,1", "PLAYER 1 JOYUP/PB:3,32;50",
                     "PLAYER 1 JOYUP/SB:3,32"}));
    EXPECT_TRUE(IsWired(map, "PLAYER 1 JOYUPLEFT"));
    EXPECT_FALSE(IsWired(map, "PLAYER 1 JOYUPRIGHT"));
}

TEST(PlainFileName, RefusesPathsAndDotNames) {
    EXPECT_TRUE(IsPlainFileName("pacman"));
    EXPECT_TRUE(IsPlainFileName("a.b"));
    for (std::string_view bad : std::initializer_list<std::string_view>{"", ".", "..", "../x", "a/b", "a\\b", std::string_view("a\0b", 3)})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

} // namespace
} // namespace quelix::hardware
