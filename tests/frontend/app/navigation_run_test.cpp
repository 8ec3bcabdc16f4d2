// The run key on lists that are not plain game lists: a menu of configurations, a jukebox, a
// multi-emulator list whose entries bring their own configuration; and the user list that comes back
// after a game.
#include "frontend/app/launch/launch_texts.h"
#include "frontend/app/navigation/navigation.h"
#include "frontend/app/navigation/navigation_texts.h"
#include "platform/ledwiz/fake_transport.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;
using Arguments = std::vector<std::string>;

constexpr const char* kArcadeConfig = "CONFIGNAME=Arcade\r\nROMDIR=arcaderoms\r\nROMEXTENSION=zip\r\n"
                                      "TEMPLATEDIR=layouts\\Demo\r\nMETADATADIR=metadata\r\nSORTED=NO\r\n"
                                      "DYNALIST=NO\r\nWINDOWMODE=YES\r\nMAMEEXE=/usr/games/mame\r\n";

TEST(NavigationRunTest, AMenuOfConfigurationsActivatesTheChosenOneOrRunsItsCommand) {
    // "arcade" names a configuration beside the menu's entries; "tools" has a command line of its own.
    MenuCabinet cabinet({"arcade", "tools"}, false,
                        "ISSELECTIONSCREEN=YES\r\nTOOLS=/usr/bin/cabinet-tools --menu \"two words\"\r\n");
    cabinet.files.AddFile("roms\\arcade.cfg", kArcadeConfig);
    cabinet.files.AddFile("arcaderoms\\pong.zip", "");
    cabinet.files.AddFile("arcaderoms\\breakout.zip", "");
    ASSERT_TRUE(cabinet.Start());
    FrontEndState& state = cabinet.Front().State();
    const GameLists& lists = cabinet.subsystems.lists.Lists();
    ASSERT_EQ(lists.gameList, (StringList{"arcade", "tools"}));

    cabinet.Run("at 100 key 49\n"); // run on "arcade"
    EXPECT_EQ(state.activePath, "roms\\arcade.cfg");
    EXPECT_EQ(state.history, (std::vector<std::string>{"Quelix.cfg", "roms\\arcade.cfg"}));
    EXPECT_EQ(lists.gameList, (StringList{"breakout", "pong"}));
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    EXPECT_TRUE(cabinet.files.IsFile("Quelix.cfg.mem")); // the menu's place, kept for the way back

    cabinet.Run("at 300 key 50\n"); // back to the menu, on the entry it was left on
    EXPECT_EQ(state.activePath, "Quelix.cfg");
    EXPECT_EQ(state.history.size(), 1u);
    EXPECT_EQ(lists.Count(), 2u);

    cabinet.Run("at 500 key 40\nat 600 key 49\n"); // run on "tools": its command, as it is written
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_EQ(cabinet.session->processes.started[0].arguments,
              (Arguments{"/usr/bin/cabinet-tools", "--menu", "two words"}));
    EXPECT_EQ(state.activePath, "Quelix.cfg");
}

TEST(NavigationRunTest, AJukeboxPlaysTheSelectedFileOrStartsTheQueue) {
    MenuCabinet cabinet({"song1", "song2"}, false, "JUKEBOX=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    navigation.RestorePosition({0, 1, 1});
    navigation.Run();
    ASSERT_EQ(audio.musicStarted.size(), 1u);
    EXPECT_NE(audio.musicStarted[0].find("song2.zip"), std::string::npos) << audio.musicStarted[0];
    EXPECT_FALSE(audio.musicLoops);
    EXPECT_TRUE(cabinet.session->log.Contains("roms\\song2.zip\r\n"));
    EXPECT_TRUE(cabinet.session->processes.started.empty()); // a jukebox launches no emulator

    // A queue is started instead of the selected file.
    navigation.AddEntry();
    navigation.Run();
    EXPECT_TRUE(cabinet.Front().Flags().playPending);
    EXPECT_EQ(audio.musicStarted.size(), 1u);

    // A file that has gone says so and plays nothing.
    cabinet.subsystems.lists.Lists().playQueue.clear();
    cabinet.files.Remove("roms\\song1.zip");
    navigation.RestorePosition({0, 0, 1});
    navigation.Run();
    EXPECT_EQ(audio.musicStarted.size(), 1u);
    EXPECT_TRUE(cabinet.session->log.Contains(std::string(kMediaFileMissing) + "roms\\song1.zip"));
}

TEST(NavigationRunTest, AMultiEmulatorEntryUsesItsOwnConfigurationOnlyForItsCommands) {
    MenuCabinet cabinet({}, false, "USEENHANCELIST=YES\r\nGAMELIST=multi.lst\r\n");
    cabinet.files.AddFile("multi.lst", "Pong[:]emu\\atari.cfg[/]futureuse[;]pong.zip\r\n"
                                       "Rebound[:]emu\\gone.cfg[/]futureuse[;]rebound.zip\r\n");
    cabinet.files.AddFile("emu\\atari.cfg", "ROMDIR=atari\r\nROMEXTENSION=a26\r\nUSEROMEXTENSION=YES\r\n"
                                            "MAMEEXE=/opt/atari/stella\r\n"
                                            "USEPOSTRUNCOMMAND=YES\r\nPOSTRUNCOMMAND=tools\\after.sh [ROMNAME]\r\n");
    cabinet.files.AddFile("atari\\pong.a26", "");
    ASSERT_TRUE(cabinet.Start());
    FrontEndConfig& config = cabinet.Front().Config();
    ASSERT_EQ(cabinet.subsystems.lists.Lists().gameList, (StringList{"pong", "rebound"}));

    cabinet.Run("at 100 key 49\n");
    auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments.front(), "/opt/atari/stella");
    EXPECT_EQ(started[0].arguments.back(), "atari/pong.a26");
    // The list's own configuration is back in force while the game runs.
    EXPECT_EQ(config.MAMEEXE, "/usr/games/mame");
    EXPECT_TRUE(config.USEENHANCELIST.Yes());

    cabinet.Run("at 300 exit 0\n");
    ASSERT_EQ(started.size(), 2u); // the game's own post-run command
    EXPECT_EQ(started[1].arguments, (Arguments{"tools\\after.sh", "pong"}));
    EXPECT_EQ(config.MAMEEXE, "/usr/games/mame");
    EXPECT_FALSE(config.USEPOSTRUNCOMMAND.Yes());

    // An entry whose configuration cannot be read starts nothing and leaves the list's in force.
    cabinet.Run("at 500 key 40\nat 600 key 49\n");
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(cabinet.session->log.Contains(std::string(texts::kGameConfigurationMissing) + "emu\\gone.cfg"));
    EXPECT_EQ(config.MAMEEXE, "/usr/games/mame");
    EXPECT_TRUE(config.USEENHANCELIST.Yes());
}

TEST(NavigationRunTest, TheUserListComesBackAfterAGameOnTheSameEntry) {
    for (const char* window : {"WINDOWMODE=YES\r\n", "WINDOWMODE=NO\r\n"}) {
        SCOPED_TRACE(window);
        MenuCabinet cabinet({"alpha", "bravo", "charlie", "delta"}, false,
                            std::string("USEUSERLIST=YES\r\nUSERLIST=fav\r\n") + window);
        ASSERT_TRUE(cabinet.Start());
        Navigation& navigation = cabinet.subsystems.navigation;
        const GameLists& lists = cabinet.subsystems.lists.Lists();
        for (size_t at : {1u, 2u, 3u}) {
            navigation.RestorePosition({0, static_cast<int>(at), 1});
            navigation.AddEntry();
        }
        navigation.ToggleUserList();
        ASSERT_EQ(lists.gameList, (StringList{"bravo", "charlie", "delta"}));
        cabinet.Run("at 100 key 40\nat 200 key 49\nat 300 focus lost\nat 600 exit 0\nat 700 focus gained\n");
        ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
        EXPECT_TRUE(cabinet.Front().Flags().userListMode);
        EXPECT_EQ(lists.gameList, (StringList{"bravo", "charlie", "delta"}));
        EXPECT_EQ(navigation.SelectedIndex(), 1u);

        // A configuration activated (here the same one again) starts on its full list.
        cabinet.Front().State().activationRequest = "Quelix.cfg";
        cabinet.Run("at 900 shot again\n");
        EXPECT_EQ(lists.Count(), 4u);
        EXPECT_FALSE(cabinet.Front().Flags().userListMode);
    }
}

TEST(NavigationRunTest, SearchResultsComeBackAfterAGameOnTheSameEntry) {
    // Full screen: the display is let go during the game and the menu's content loaded again after it.
    MenuCabinet cabinet({"pacman", "pacland", "galaga", "paperboy"}, false, "WINDOWMODE=NO\r\n");
    cabinet.files.AddFile("metadata\\FullList.txt", "pacman \"Pac-Man\"\r\npacland \"Pac-Land\"\r\n"
                                                    "galaga \"Galaga\"\r\npaperboy \"Paperboy\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    const GameLists& lists = cabinet.subsystems.lists.Lists();
    navigation.OpenFilterDialog();
    navigation.Filter().Append('P');
    navigation.FilterSearchStartsWith();
    navigation.CloseFilterDialog();
    const StringList results = lists.gameList;
    ASSERT_EQ(results.size(), 3u);
    cabinet.Run("at 100 key 40\nat 200 key 40\nat 300 key 49\nat 400 focus lost\nat 700 exit 0\nat 800 focus gained\n");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_EQ(cabinet.session->processes.started[0].arguments.back().find(results[2]) != std::string::npos, true);
    EXPECT_EQ(lists.gameList, results);
    EXPECT_EQ(navigation.SelectedIndex(), 2u);
    navigation.ReturnToFullList();
    EXPECT_EQ(lists.Count(), 4u);
}

TEST(NavigationRunTest, TheFilterSearchesTheFullListKeptAsideAndTitlesReadAgain) {
    MenuCabinet cabinet({"pacman", "pacland", "galaga", "xevious"}, false, "USEUSERLIST=YES\r\nUSERLIST=fav\r\n");
    cabinet.files.AddFile("metadata\\FullList.txt", "pacman \"Pac-Man\"\r\npacland \"Pac-Land\"\r\n"
                                                    "galaga \"Galaga\"\r\nxevious \"Xevious\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    GameLists& lists = cabinet.subsystems.lists.Lists();
    const StringList full = lists.gameList;
    const StringList fullTexts = lists.displayTexts;
    navigation.RestorePosition({0, 0, 1}); // Galaga, first by title
    navigation.AddEntry();
    navigation.ToggleUserList();
    ASSERT_EQ(lists.gameList, (StringList{"galaga"}));

    // The search looks through the full list, not the favourites shown.
    navigation.OpenFilterDialog();
    navigation.Filter().Append('P');
    navigation.FilterSearchStartsWith();
    EXPECT_EQ(lists.gameList, (StringList{"pacland", "pacman"}));
    EXPECT_FALSE(cabinet.Front().Flags().userListMode);
    navigation.ReturnToFullList(); // the full list as it was, texts and all
    EXPECT_EQ(lists.gameList, full);
    EXPECT_EQ(lists.displayTexts, fullTexts);
    navigation.FilterSearchStartsWith(); // twice on the same list: the same answer
    navigation.FilterSearchStartsWith();
    EXPECT_EQ(lists.gameList, (StringList{"pacland", "pacman"}));

    // The title list changed on disk and read again at the next activation: the search sees it.
    cabinet.files.AddFile("metadata\\FullList.txt", "pacman \"Puck Man\"\r\npacland \"Pac-Land\"\r\n"
                                                    "galaga \"Galaga\"\r\nxevious \"Pac Xevious\"\r\n");
    cabinet.Front().State().activationRequest = "Quelix.cfg";
    cabinet.Run("at 100 shot again\n");
    navigation.Filter().Append('A');
    navigation.FilterSearchStartsWith(); // "PA": no longer Puck Man, now Pac Xevious
    EXPECT_EQ(lists.gameList, (StringList{"xevious", "pacland"}));
}

TEST(NavigationRunTest, GoingBackPutsTheLampsOutBeforeTheOtherConfiguration) {
    ledwiz::FakeTransport fake;
    fake.Plug(0xF0, false);
    MenuCabinet cabinet({"breakout", "pong"}, false,
                        "LEDWIZENABLED=YES\r\nLEDWIZDIR=leds\r\nLEDWIZMODESELECT=7\r\n", &fake);
    cabinet.files.AddFile("leds\\pong.led", "P1/PB:1,2;48\r\nP1/SB:1,2\r\n");
    cabinet.files.AddFile("Other.cfg", "CONFIGNAME=Other\r\nROMDIR=roms\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                       "METADATADIR=metadata\r\nWINDOWMODE=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    FrontEndState& state = cabinet.Front().State();
    state.history.push_back("Other.cfg");
    cabinet.Run("at 100 keydown 40\nat 120 keyup 40\nend 200\n"); // pong's lamp lit
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    ASSERT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 2, 0, 0, 0, 2, 0, 0}));
    const size_t before = fake.WrittenTo(0xF0).size();
    cabinet.subsystems.navigation.GoBack();
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    const auto& written = fake.WrittenTo(0xF0);
    ASSERT_GT(written.size(), before);
    EXPECT_EQ(written[before], (ledwiz::Report{0, 64, 0, 0, 0, 0, 2, 0, 0})); // every output off
    EXPECT_EQ(state.activationRequest, std::optional<std::string>("Quelix.cfg"));
    // Once activated, the configuration lights its selection (pong again, from the position file).
    cabinet.Run("at 300 shot back\n");
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 2, 0, 0, 0, 2, 0, 0}));
}

TEST(NavigationRunTest, TheInformationOverlayShowsTheGamesDatEntryAndPagesThroughIt) {
    MenuCabinet cabinet({"pong"}, false);
    cabinet.files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                          "PLAYER2_BT3=69\r\nESCAPE=27\r\n");
    std::string history = "$info=pong,\r\n$bio\r\n";
    for (int line = 0; line < 45; ++line)
        history += "Line " + std::to_string(line) + "\r\n";
    history += "$end\r\n";
    cabinet.files.AddFile("history.dat", history);
    ASSERT_TRUE(cabinet.Start());
    Navigation& navigation = cabinet.subsystems.navigation;
    ASSERT_EQ(cabinet.subsystems.lists.Lists().datList.size(), 1u);

    cabinet.Run("at 100 key 69\nat 200 key 49\n"); // the .dat selector, then its only file
    const StateFlags& flags = cabinet.Front().Flags();
    EXPECT_FALSE(flags.selectorOpen);
    ASSERT_TRUE(flags.overlayOpen);
    const StringList& lines = navigation.InformationLines();
    ASSERT_GE(lines.size(), 45u);
    EXPECT_EQ(navigation.InformationView().Rows(), 20);

    cabinet.Run("at 300 key 39\nat 400 key 39\nat 500 key 39\n"); // pages of 20, never past the end
    EXPECT_EQ(navigation.InformationView().Selected(), lines.size() - 1);
    cabinet.Run("at 600 key 37\nat 700 key 38\n");
    EXPECT_EQ(navigation.InformationView().Selected(), lines.size() - 22);
    EXPECT_EQ(navigation.SelectedIndex(), 0u); // nothing reached the menu
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    cabinet.Run("at 800 key 49\n"); // the start button closes it; it does not run the game
    EXPECT_FALSE(flags.overlayOpen);
    EXPECT_TRUE(cabinet.session->processes.started.empty());

    // A game without an entry in the file says so.
    cabinet.files.AddFile("history.dat", "$info=other,\r\n$bio\r\nText\r\n$end\r\n");
    cabinet.Run("at 900 key 69\nat 1000 key 49\n");
    ASSERT_EQ(navigation.InformationLines().size(), 1u);
    EXPECT_NE(navigation.InformationLines()[0].find("PONG"), std::string::npos);
    cabinet.Run("at 1100 key 27\n");
    EXPECT_FALSE(flags.overlayOpen);
    EXPECT_FALSE(flags.exiting);
}

} // namespace
} // namespace quelix
