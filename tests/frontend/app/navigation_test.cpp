// Browsing in the running front end: letter jumps, the position memory checked before use, the
// favourites and their file, the play queue and the media refresh state.
#include "frontend/app/navigation/navigation.h"
#include "frontend/app/navigation/navigation_texts.h"
#include "frontend/app/navigation/position_memory.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

// Games whose titles ("Title of ...") are what the menu shows; the list is sorted by title.
MenuCabinet TitledCabinet(const std::string& extra = "") {
    return MenuCabinet({"alpha", "bravo1", "bravo2", "bravo3", "charlie1", "charlie2", "delta"}, false, extra);
}

TEST(NavigationTest, LetterJumpsLandOnTheNextGroupAndTheEndOfThePreviousOne) {
    MenuCabinet cabinet({"alpha", "bravo1", "bravo2", "bravo3", "charlie1", "charlie2", "delta"}, false,
                        "PAGEJUMPLETTER=YES\r\n");
    // Titles sorted as the list shows them, in groups by their first letter.
    cabinet.files.AddFile("metadata\\FullList.txt",
                          "alpha \"Alpha\"\r\nbravo1 \"Bravo 1\"\r\nbravo2 \"Bravo 2\"\r\nbravo3 \"Bravo 3\"\r\n"
                          "charlie1 \"Charlie 1\"\r\ncharlie2 \"Charlie 2\"\r\ndelta \"Delta\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    const auto& texts = cabinet.subsystems.lists.Lists().displayTexts;
    ASSERT_EQ(texts.size(), 7u);
    ASSERT_EQ(texts, (StringList{"Alpha", "Bravo 1", "Bravo 2", "Bravo 3", "Charlie 1", "Charlie 2", "Delta"}));

    navigation.RestorePosition({0, 1, 1}); // the first b
    ASSERT_EQ(navigation.SelectedIndex(), 1u);
    navigation.NextLetter();
    EXPECT_EQ(navigation.SelectedIndex(), 4u); // the first c, in one move
    EXPECT_TRUE(cabinet.session->log.Contains(std::string(kNbToJump) + "3"));
    EXPECT_EQ(navigation.Refresh(), MediaRefresh::Forward);
    navigation.PreviousLetter();
    EXPECT_EQ(navigation.SelectedIndex(), 3u); // the last b
    EXPECT_EQ(navigation.Refresh(), MediaRefresh::Backward);
    navigation.NextPage(); // PAGEJUMPLETTER: the page keys jump letters
    EXPECT_EQ(navigation.SelectedIndex(), 4u);
    navigation.RestorePosition({0, 6, 1});
    navigation.NextLetter(); // the last entry: nowhere to go
    EXPECT_EQ(navigation.SelectedIndex(), 6u);
    navigation.RestorePosition({0, 0, 1});
    navigation.PreviousLetter();
    EXPECT_EQ(navigation.SelectedIndex(), 0u);
}

TEST(NavigationTest, APositionFileIsCheckedBeforeUse) {
    struct Case {
        const char* name;
        StoredPosition stored;
        size_t bytes;
        size_t selected;
        int32_t orientation;
    } cases[] = {
        {"good", {1, 2, 2}, 10, 3, 2},
        {"three bytes", {1, 2, 2}, 3, 0, 1},
        {"negative top", {-5, 2, 1}, 10, 0, 1},
        {"top past the list", {900, 0, 1}, 10, 0, 1},
        {"cursor past the rows", {0, 40, 1}, 10, 0, 1},
        {"unknown orientation", {0, 2, 9}, 10, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCabinet cabinet({"a1", "a2", "a3", "a4", "a5"}, false, "AUTOROTATE=YES\r\n");
        cabinet.files.AddFile("Quelix.cfg.mem", EncodePositionMemory(c.stored).substr(0, c.bytes));
        ASSERT_TRUE(cabinet.Start());
        EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), c.selected);
        EXPECT_EQ(cabinet.Front().Config().LAYOUTORIENTATION, c.orientation);
    }
}

TEST(NavigationTest, FavouritesAreAddedOnceWrittenAndRemovedBackToTheFullList) {
    MenuCabinet cabinet = TitledCabinet("USEUSERLIST=YES\r\nUSERLIST=fav\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    GameLists& lists = cabinet.subsystems.lists.Lists();
    navigation.RestorePosition({0, 2, 1});
    navigation.AddEntry();
    navigation.AddEntry(); // twice: still one
    navigation.RestorePosition({0, 5, 1});
    navigation.AddEntry();
    auto file = cabinet.files.Read("Quelix.cfg.fav", 1000);
    ASSERT_TRUE(file.bytes.has_value());
    EXPECT_EQ(*file.bytes, "bravo2.zip\r\ncharlie2.zip\r\n");

    navigation.ToggleUserList();
    EXPECT_TRUE(cabinet.Front().Flags().userListMode);
    EXPECT_EQ(lists.gameList, (StringList{"bravo2", "charlie2"}));
    EXPECT_EQ(lists.displayTexts[0], "Title of bravo2");
    EXPECT_EQ(navigation.SelectedIndex(), 0u);
    navigation.AddEntry(); // the user list is shown: nothing to add to it
    navigation.RemoveEntry();
    EXPECT_EQ(lists.gameList, (StringList{"charlie2"}));
    navigation.RemoveEntry(); // the last favourite: back to the full list
    EXPECT_FALSE(cabinet.Front().Flags().userListMode);
    EXPECT_EQ(lists.Count(), 7u);
    file = cabinet.files.Read("Quelix.cfg.fav", 1000);
    ASSERT_TRUE(file.bytes.has_value());
    EXPECT_EQ(*file.bytes, "");
}

TEST(NavigationTest, ThePlayQueueTakesEntriesInJukeboxMode) {
    MenuCabinet cabinet = TitledCabinet("JUKEBOX=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    GameLists& lists = cabinet.subsystems.lists.Lists();
    navigation.RestorePosition({0, 1, 1});
    navigation.AddEntry();
    navigation.AddEntry();
    EXPECT_EQ(lists.playQueue, (StringList{"bravo1", "bravo1"}));
    navigation.RemoveEntry();
    EXPECT_EQ(lists.playQueue, (StringList{"bravo1"}));
    EXPECT_TRUE(lists.userList.empty() || lists.UserListHoldsPlaceholder());
}

TEST(NavigationTest, NothingIsWrittenWithNoWrite) {
    MenuCabinet cabinet = TitledCabinet("NOWRITE=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.subsystems.navigation.NextEntry();
    cabinet.subsystems.navigation.SavePositionMemory();
    cabinet.Run("at 100 key 49\n");
    EXPECT_FALSE(cabinet.files.IsFile("Quelix.cfg.mem"));
    EXPECT_EQ(cabinet.session->processes.started.size(), 1u);
}

TEST(NavigationTest, TheFilterDialogTypesSearchesAndReturnsToTheFullList) {
    MenuCabinet cabinet({"pacman", "pacland", "superpac", "galaga"}, false);
    cabinet.files.AddFile("metadata\\FullList.txt", "pacman \"Pac-Man\"\r\npacland \"PACLAND\"\r\n"
                                                    "superpac \"Super Pac\"\r\ngalaga \"Galaga\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    GameLists& lists = cabinet.subsystems.lists.Lists();
    navigation.OpenFilterDialog();
    ASSERT_TRUE(cabinet.Front().Flags().filterOpen);
    // Type P, A, C with the grid: P is line 2 column 1, A line 0 column 10, C line 1 column 0.
    auto type = [&](int line, int column) {
        // Next page walks every cell of the grid in turn.
        for (int step = 0; step < 42 && (navigation.Filter().Line() != line || navigation.Filter().Column() != column);
             ++step)
            navigation.NextPage();
        navigation.AddEntry();
    };
    type(2, 1);
    type(0, 10);
    type(1, 0);
    EXPECT_EQ(navigation.Filter().Text(), "PAC");
    EXPECT_EQ(navigation.SelectedIndex(), 0u); // the moves went to the grid, not the list

    navigation.Run(); // starts-with
    EXPECT_EQ(lists.Count(), 2u);
    EXPECT_EQ(navigation.FilterStatus(), "2 GAMES FOUND!");
    navigation.GoBack(); // contains
    EXPECT_EQ(lists.Count(), 3u);
    navigation.RemoveEntry(); // deletes the last character
    navigation.RemoveEntry();
    navigation.RemoveEntry();
    type(2, 11); // Z
    navigation.Run();
    EXPECT_EQ(navigation.FilterStatus(), "NO GAME MATCHES!");
    EXPECT_EQ(lists.Count(), 4u); // no result: the full list stays
    navigation.CloseFilterDialog();
    EXPECT_FALSE(cabinet.Front().Flags().filterOpen);
    navigation.NextEntry();
    EXPECT_EQ(navigation.SelectedIndex(), 1u);
}

TEST(NavigationTest, TheConfigurationSelectorOpensMovesClosesAndActivatesTheChosenOne) {
    MenuCabinet cabinet({"pong"}, false, "SELECTCONFENABLED=YES\r\n");
    cabinet.files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nPLAYER1_START=49\r\nPLAYER2_BT1=81\r\nESCAPE=27\r\n");
    cabinet.files.AddFile("Other.cfg", "CONFIGNAME=Other\r\nROMDIR=roms\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                       "METADATADIR=metadata\r\nWINDOWMODE=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    ASSERT_EQ(cabinet.subsystems.lists.Lists().configFileList.size(), 2u);

    cabinet.Run("at 100 key 81\n"); // open
    EXPECT_TRUE(cabinet.Front().Flags().selectorOpen);
    EXPECT_EQ(navigation.SelectorKind(), 1);
    cabinet.Run("at 200 key 81\n"); // the key that opened it closes it (and does not open it again)
    EXPECT_FALSE(cabinet.Front().Flags().selectorOpen);

    cabinet.Run("at 300 key 81\nat 400 key 40\nat 500 key 40\n");
    EXPECT_EQ(navigation.SelectorView().Selected(), 1u); // never past the last entry
    const std::string chosen = navigation.SelectorEntries()[1];
    cabinet.Run("at 600 key 27\n");
    EXPECT_FALSE(cabinet.Front().Flags().selectorOpen);
    EXPECT_FALSE(cabinet.Front().Flags().exiting); // Escape closed the selector, nothing else

    cabinet.Run("at 700 key 81\nat 800 key 40\nat 900 key 49\n");
    EXPECT_FALSE(cabinet.Front().Flags().selectorOpen);
    EXPECT_EQ(cabinet.Front().State().activePath, chosen + ".cfg");
    EXPECT_TRUE(cabinet.session->processes.started.empty()); // the run key chose, it did not launch
}

TEST(NavigationTest, GoingBackReturnsToThePreviousConfiguration) {
    MenuCabinet cabinet({"pong"}, false);
    ASSERT_TRUE(cabinet.Start());
    FrontEndState& state = cabinet.Front().State();
    ASSERT_EQ(state.history.size(), 1u);
    cabinet.subsystems.navigation.GoBack(); // one entry: only the media stop
    cabinet.Run("at 100 key 50\n");
    EXPECT_EQ(state.history.size(), 1u);
    EXPECT_FALSE(state.activationRequest.has_value());

    cabinet.files.AddFile("Other.cfg", "CONFIGNAME=Other\r\nROMDIR=roms\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                       "METADATADIR=metadata\r\nWINDOWMODE=YES\r\n");
    state.history.push_back("Other.cfg");
    ASSERT_TRUE(cabinet.Front().ActivateConfiguration("Other.cfg"));
    cabinet.Run("at 300 key 50\n"); // PLAYER2_START
    EXPECT_EQ(state.history, (std::vector<std::string>{"Quelix.cfg"}));
    EXPECT_EQ(state.activePath, "Quelix.cfg");
    EXPECT_TRUE(cabinet.files.IsFile("Other.cfg.mem")); // the position of the one left
}

} // namespace
} // namespace quelix
