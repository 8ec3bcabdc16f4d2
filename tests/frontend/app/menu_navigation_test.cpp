// The menu: moving the selection with keys and click zones, running the selected game, with the
// frame's selection bar, missing pictures and empty lists.
#include "frontend/app/navigation/navigation.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quelix {
namespace {

using testing::BarProbeX;
using testing::kBackgroundColour;
using testing::MenuCabinet;
using testing::RowTop;

std::vector<std::string> Games(int count) {
    std::vector<std::string> games;
    for (int i = 0; i < count; ++i)
        games.push_back("game" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return games;
}

// The row of the text list whose selection bar is drawn, or -1 (and a failure) when not exactly one.
int BarRow(const MenuCabinet& cabinet, int rows = 14) {
    int found = -1;
    for (int row = 0; row < rows; ++row) {
        if (cabinet.Pixel(BarProbeX(), RowTop(row) + 10) != kBackgroundColour) {
            EXPECT_EQ(found, -1) << "a second bar at row " << row;
            found = row;
        }
    }
    return found;
}

TEST(MenuNavigationTest, DownMovesTheSelectionAndTheBarToTheNextRow) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot first\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_EQ(BarRow(cabinet), 0);

    cabinet.Run("at 200 key 40\n"); // DOWN
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    EXPECT_EQ(BarRow(cabinet), 1);

    cabinet.Run("at 300 key 38\nat 310 key 38\n"); // UP twice: stops at the first entry
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_EQ(BarRow(cabinet), 0);
}

TEST(MenuNavigationTest, KeysMoveByEntryOrPageByTheLayoutsControl) {
    struct Case {
        int control;
        uint32_t key;
        size_t from;
        size_t expected;
    } cases[] = {
        // A vertical list (control 1): down and up move one entry, right and left one page (14 rows).
        {1, 40, 0, 1},
        {1, 38, 5, 4},
        {1, 39, 0, 14},
        {1, 39, 25, 29}, // a page stops at the last entry
        {1, 37, 20, 6},
        {1, 37, 3, 0},
        // Any other list: the other way round.
        {2, 40, 0, 14},
        {2, 38, 20, 6},
        {2, 39, 0, 1},
        {2, 37, 5, 4},
        {2, 37, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "control " << c.control << " key " << c.key << " from " << c.from);
        MenuCabinet cabinet(Games(30));
        ASSERT_TRUE(cabinet.Start());
        cabinet.subsystems.layout.State().Globals().control = c.control;
        Navigation& menu = cabinet.subsystems.navigation;
        menu.RestorePosition({0, static_cast<int>(c.from), 1});
        ASSERT_EQ(menu.SelectedIndex(), c.from);
        menu.KeyToAction(c.key);
        EXPECT_EQ(menu.SelectedIndex(), c.expected);
        // The selection always stays within the rows shown.
        EXPECT_LE(menu.Top(), static_cast<int64_t>(menu.SelectedIndex()));
        EXPECT_LT(static_cast<int64_t>(menu.SelectedIndex()), menu.Top() + menu.Rows());
    }
}

TEST(MenuNavigationTest, HoldingDownWithTurboBrowsingMovesFaster) {
    for (const char* turbo : {"YES", "NO"}) {
        SCOPED_TRACE(turbo);
        MenuCabinet cabinet(Games(40), true, std::string("TURBOBROWSE=") + turbo + "\r\n");
        ASSERT_TRUE(cabinet.Start());
        std::string script;
        for (int i = 0; i < 22; ++i) // auto-repeat: key downs without a key up
            script += "at " + std::to_string(100 + 20 * i) + " keydown 40\n";
        cabinet.Run(script);
        // The 21st and 22nd key downs are past 20 repeats: one more move each with turbo.
        EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), std::string(turbo) == "YES" ? 24u : 22u);
    }
}

TEST(MenuNavigationTest, TheListScrollsSoTheSelectedRowStaysVisible) {
    MenuCabinet cabinet(Games(30));
    ASSERT_TRUE(cabinet.Start());
    std::string script;
    for (int i = 0; i < 15; ++i)
        script += "at " + std::to_string(100 + 20 * i) + " key 40\n";
    cabinet.Run(script + "at 500 shot s\n");
    Navigation& menu = cabinet.subsystems.navigation;
    EXPECT_EQ(menu.SelectedIndex(), 15u);
    EXPECT_EQ(menu.Top(), 2);
    EXPECT_EQ(BarRow(cabinet), 13);

    cabinet.Run("at 600 key 39\n"); // RIGHT: one page on, the last entry at most
    EXPECT_EQ(menu.SelectedIndex(), 29u);
    EXPECT_EQ(menu.Top(), 16);
    EXPECT_EQ(BarRow(cabinet), 13);
}

TEST(MenuNavigationTest, TheStartButtonRunsTheSelectedGameAndSavesThePosition) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\nat 200 key 49\nat 400 shot loading\n");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    const ProcessOptions& started = cabinet.session->processes.started[0];
    EXPECT_EQ(started.arguments,
              (std::vector<std::string>{"/usr/games/mame", "roms/pong"}));
    EXPECT_EQ(started.workingFolder, "/usr/games");
    EXPECT_TRUE(cabinet.Front().Game().Running());

    // Top 0, cursor 1, orientation 1.
    EXPECT_EQ(cabinet.files.ReadFile("Quelix.cfg.mem"), std::string("\0\0\0\0\1\0\0\0\1\0", 10));

    // The loading screen: text in the middle of a cleared frame.
    EXPECT_EQ(cabinet.Pixel(5, 5), 0);
    bool text = false;
    for (int x = 200; x < 440 && !text; ++x)
        for (int y = 220; y < 260 && !text; ++y)
            text = cabinet.Pixel(x, y) != 0;
    EXPECT_TRUE(text);
}

TEST(MenuNavigationTest, ThePositionMemoryBringsTheSelectionBack) {
    MenuCabinet cabinet;
    cabinet.files.AddFile("Quelix.cfg.mem", std::string("\1\0\0\0\2\0\0\0\1\0", 10));
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 3u);

    MenuCabinet noWrite({"pong"}, true, "NOWRITE=YES\r\n");
    ASSERT_TRUE(noWrite.Start());
    noWrite.Run("at 100 key 49\n");
    EXPECT_EQ(noWrite.session->processes.started.size(), 1u);
    EXPECT_FALSE(noWrite.files.IsFile("Quelix.cfg.mem"));
}

TEST(MenuNavigationTest, ClickZonesMoveAndRun) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 click 100 300\nat 200 click 100 300\n"); // NEXTGAME twice
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 2u);
    cabinet.Run("at 300 click 100 100\n"); // PREVGAME
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    cabinet.Run("at 400 click 480 100\n"); // RUNGAME
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_EQ(cabinet.session->processes.started[0].arguments.at(1), "roms/pong");
}

TEST(MenuNavigationTest, MissingPicturesAndAnEmptyListDoNotStopTheMenu) {
    MenuCabinet cabinet({"pong", "pongd"}, false);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\nat 200 shot s\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    // The engine's placeholder stands in for the missing background (white, with the file's name).
    EXPECT_EQ(cabinet.Pixel(600, 470), 0xFFFF);

    cabinet.subsystems.lists.Lists().ClearGames();
    const size_t frames = cabinet.session->Presented().PresentedCount();
    cabinet.Run("at 300 key 40\nat 350 key 39\nat 400 key 38\nat 450 key 37\nat 500 key 49\n"
                "at 550 click 480 100\nat 600 click 100 300\n");
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_GT(cabinet.session->Presented().PresentedCount(), frames + 10);
}

} // namespace
} // namespace quelix
