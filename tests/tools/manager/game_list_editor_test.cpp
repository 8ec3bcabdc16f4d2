#include "tools/manager/game_list_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelix {
namespace {

using Names = std::vector<std::string>;

const char* const kCategoryFile = "[FOLDER_SETTINGS]\r\nRootFolderIcon=x\r\n[ROOT_FOLDER]\r\n\r\n[Shooter]\r\n 1942 \r\n"
                                  "1943\r\n[Maze]\r\npacman\r\n";

TEST(GameListEditor, CategoryFileLinesAndSections) {
    const Names lines = GameListEditor::CategoryLines(kCategoryFile);
    EXPECT_EQ(lines, (Names{"RootFolderIcon=x", "[Shooter]", "1942", "1943", "[Maze]", "pacman"}));
    EXPECT_EQ(GameListEditor::Categories(lines), (Names{"Shooter", "Maze"}));
}

TEST(GameListEditor, TransferOnlyPresentRomsOrEveryOne) {
    const Names lines = GameListEditor::CategoryLines(kCategoryFile);
    GameListEditor editor;
    editor.SetFolderListing({"1942.zip", "pacman.zip"});
    CategoryCount count = editor.TransferCategory(lines, "Shooter", "ZIP", true);
    EXPECT_EQ(editor.GameList(), (Names{"1942.zip"}));
    EXPECT_EQ(count.total, 2);
    EXPECT_EQ(count.found, 1);
    EXPECT_EQ(editor.NotSelected(), (Names{"pacman.zip"}));
    // Twice, without the presence test: every rom again, duplicates included.
    editor.TransferCategory(lines, "Shooter", "ZIP", false);
    editor.TransferCategory(lines, "Shooter", "ZIP", false);
    EXPECT_EQ(editor.GameList(), (Names{"1942.zip", "1942.zip", "1943.zip", "1942.zip", "1943.zip"}));
}

TEST(GameListEditor, RemovingACategoryCountsWhatItFound) {
    const Names lines = GameListEditor::CategoryLines(kCategoryFile);
    GameListEditor editor;
    editor.SetGameList({"1942.ZIP", "galaga.zip"});
    CategoryCount count = editor.RemoveCategory(lines, "Maze", "zip");
    EXPECT_EQ(count.total, 1);
    EXPECT_EQ(count.found, 0);
    count = editor.RemoveCategory(lines, "Shooter", "zip");
    EXPECT_EQ(count.total, 2);
    EXPECT_EQ(count.found, 1); // names compare without regard to case
    EXPECT_EQ(editor.GameList(), (Names{"galaga.zip"}));
    EXPECT_EQ(editor.NotSelected(), (Names{"1942.ZIP"}));
}

TEST(GameListEditor, MovesKeepBothListsApart) {
    GameListEditor editor;
    editor.SetGameList({"Pacman.zip"});
    editor.SetFolderListing({"pacman.zip", "galaga.zip", "asteroid.zip", "galaga.zip"});
    editor.RefreshNotSelected();
    EXPECT_EQ(editor.NotSelected(), (Names{"asteroid.zip", "galaga.zip"}));
    editor.Add({1});
    EXPECT_EQ(editor.GameList(), (Names{"Pacman.zip", "galaga.zip"}));
    EXPECT_EQ(editor.NotSelected(), (Names{"asteroid.zip"}));
    editor.Remove({0, 0, 7});
    EXPECT_EQ(editor.GameList(), (Names{"galaga.zip"}));
    EXPECT_EQ(editor.NotSelected(), (Names{"asteroid.zip", "Pacman.zip"}));
    editor.AddAll();
    EXPECT_TRUE(editor.NotSelected().empty());
    EXPECT_EQ(editor.GameList().size(), 3u);
    editor.RemoveAll();
    EXPECT_EQ(editor.NotSelected(), (Names{"asteroid.zip", "galaga.zip", "Pacman.zip"}));
}

TEST(GameListEditor, SortIsStableCaseInsensitiveAndLeavesCommentsInPlace) {
    GameListEditor editor;
    editor.SetGameList({"b.zip", "// keep", "B.zip", "a.zip", "// two", "b.ZIP"});
    editor.SortGameList();
    EXPECT_EQ(editor.GameList(), (Names{"a.zip", "// keep", "b.zip", "B.zip", "// two", "b.ZIP"}));
}

TEST(GameListEditor, FortyFiveThousandGamesRefreshThroughHashSets) {
    Names folder, list;
    for (int i = 0; i < 45000; ++i) {
        folder.push_back("game" + std::to_string(i) + ".zip");
        if (i % 2)
            list.push_back("GAME" + std::to_string(i) + ".ZIP");
    }
    GameListEditor editor;
    editor.SetGameList(list);
    editor.SetFolderListing(folder);
    editor.RefreshNotSelected();
    EXPECT_EQ(editor.NotSelected().size(), 22500u);
    EXPECT_TRUE(editor.InGameList("game1.zip"));
}

// The reports of one walk, in order.
struct ProgressLog {
    std::vector<std::pair<size_t, size_t>> reports;
    ProgressFunction Function() {
        return [this](size_t done, size_t total) { reports.emplace_back(done, total); };
    }
    // Starts at 0, never goes back, never passes the total, ends at it.
    void ExpectWalk(size_t total) const {
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), std::make_pair(size_t{0}, total));
        EXPECT_EQ(reports.back(), std::make_pair(total, total));
        for (size_t i = 1; i < reports.size(); ++i) {
            EXPECT_LE(reports[i - 1].first, reports[i].first);
            EXPECT_EQ(reports[i].second, total);
        }
    }
};

TEST(ProgressSteps, ReportsTheStartEveryStepAndTheEndOnce) {
    const struct {
        size_t total, every, steps;
        std::vector<std::pair<size_t, size_t>> expected;
    } cases[] = {
        {0, 4, 0, {{0, 0}, {0, 0}}},
        {3, 4, 3, {{0, 3}, {3, 3}}},
        {8, 4, 8, {{0, 8}, {4, 8}, {8, 8}}},
        {9, 4, 9, {{0, 9}, {4, 9}, {8, 9}, {9, 9}}},
        {2, 1, 5, {{0, 2}, {1, 2}, {2, 2}}}, // more steps than items: never past the total
    };
    for (const auto& c : cases) {
        ProgressLog log;
        const ProgressFunction report = log.Function();
        {
            ProgressSteps steps(report, c.total, c.every);
            for (size_t i = 0; i < c.steps; ++i)
                steps.Step();
        }
        EXPECT_EQ(log.reports, c.expected) << c.total << "/" << c.every;
    }
    // No function: nothing to call, nothing breaks.
    ProgressSteps quiet(ProgressFunction{}, 5);
    quiet.Step();
}

TEST(GameListEditor, LongWalksReportTheirProgress) {
    Names folder;
    for (int i = 0; i < 5000; ++i)
        folder.push_back("game" + std::to_string(i) + ".zip");
    GameListEditor editor;
    ProgressLog log;
    editor.progress = log.Function();
    editor.SetFolderListing(folder);
    editor.RefreshNotSelected();
    log.ExpectWalk(5000);
    EXPECT_GT(log.reports.size(), 3u); // the bar moves on the way
    EXPECT_LT(log.reports.size(), 50u); // without a call per game

    // A category follows its lines, then the refresh follows the files.
    const Names lines = GameListEditor::CategoryLines(kCategoryFile);
    log.reports.clear();
    editor.TransferCategory(lines, "Shooter", "ZIP", false);
    ASSERT_GE(log.reports.size(), 4u);
    EXPECT_EQ(log.reports.front(), std::make_pair(size_t{0}, lines.size()));
    EXPECT_TRUE(std::find(log.reports.begin(), log.reports.end(), std::make_pair(lines.size(), lines.size())) !=
                log.reports.end());
    EXPECT_EQ(log.reports.back(), std::make_pair(size_t{5000}, size_t{5000}));
    log.reports.clear();
    editor.RemoveCategory(lines, "Shooter", "ZIP");
    log.ExpectWalk(lines.size());
}

} // namespace
} // namespace quelix

#include "tools/manager/title_list_editor.h"

namespace quelix {
namespace {

TEST(TitleListEditor, AlwaysSortedAndWrittenQuoted) {
    TitleListEditor editor;
    editor.Load("zaxxon \"Zaxxon\"\r\npacman \"Pac-Man\"\r\n1942 \"1942\"\r\n");
    ASSERT_EQ(editor.Items().size(), 3u);
    EXPECT_EQ(editor.Items()[0].code, "1942");
    EXPECT_EQ(editor.Items()[1], (TitleItem{"PACMAN", "Pac-Man"}));
    const size_t row = editor.Add("galaga", "Gala\"ga");
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(editor.Items()[1], (TitleItem{"GALAGA", "Galaga"}));
    EXPECT_EQ(editor.Find("PacMan"), 2u);
    EXPECT_FALSE(editor.Find("mspacman").has_value());
    EXPECT_EQ(editor.Modify(0, "zzz", "Last"), 3u);
    EXPECT_EQ(editor.Format(), "GALAGA \"Galaga\"\r\nPACMAN \"Pac-Man\"\r\nZAXXON \"Zaxxon\"\r\nZZZ \"Last\"\r\n");
    for (int i = 0; i < 4; ++i)
        editor.Remove(0);
    EXPECT_EQ(editor.Format(), "Metadata\r\n");
}

TEST(TitleListEditor, LookUpAmongFortyFiveThousandTitlesIsABinarySearch) {
    std::string text;
    for (int i = 0; i < 45000; ++i)
        text += "game" + std::to_string(i) + " \"Game " + std::to_string(i) + "\"\r\n";
    TitleListEditor editor;
    editor.Load(text);
    const auto row = editor.Find("GAME44999");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(editor.Items()[*row].title, "Game 44999");
}

} // namespace
} // namespace quelix
