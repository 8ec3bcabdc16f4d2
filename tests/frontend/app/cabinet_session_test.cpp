// What an unattended cabinet needs of the application core: one game at a time, no game left behind,
// a display that comes back, a loop that sleeps when nothing changes and stays killable.
#include "frontend/app/app_texts.h"
#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"
#include "support/menu_cabinet.h"
#include "support/recorded_session.h"
#include "support/recording_hooks.h"

#include <gtest/gtest.h>

#include <climits>

namespace quelix {
namespace {

using testing::MenuCabinet;
using testing::RecordingSubsystems;

size_t Occurrences(const std::string& text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

using CabinetSessionTest = testing::RecordedSessionTest;

// -- One game at a time --

TEST(OneGameAtATimeTest, MenuKeysAndClicksStartNothingUntilTheReturn) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    // Run, run again, click the run zone, move: one emulator, and the selection stays.
    cabinet.Run("at 100 key 49\nat 150 key 49\nat 200 click 480 100\nat 250 key 40\n");
    EXPECT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_TRUE(cabinet.Front().Game().Running());

    // The game ends and the menu is back: the next press runs the next game.
    cabinet.Run("at 400 exit 0\nat 500 key 40\nat 600 key 49\n");
    EXPECT_EQ(cabinet.session->processes.started.size(), 2u);
    EXPECT_EQ(cabinet.session->processes.started[1].arguments.at(1), "roms/pong");
}

TEST(OneGameAtATimeTest, EscapeDuringALaunchEndsTheStartingGameFirst) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\nat 200 key 27\n");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    const auto& record = cabinet.session->processes.processes.begin()->second;
    EXPECT_TRUE(record.terminated);
    EXPECT_FALSE(cabinet.session->Quit()); // the front end stays
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
    EXPECT_TRUE(cabinet.session->log.Contains(std::string(texts::kProcessTerminated)));
    cabinet.Run("at 400 shot menu\n");
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour); // the menu again

    cabinet.Run("at 500 key 27\n"); // now Escape leaves
    EXPECT_TRUE(cabinet.session->Quit());
}

TEST_F(CabinetSessionTest, FocusBackBeforeTheGameEndsKeepsWaitingForIt) {
    Start("ESCAPEKILLPROCESS=NO\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    const auto process = *Game().Process();
    Run("at 50 focus lost\nat 100 focus gained\nend 400\n");
    EXPECT_FALSE(Front().Flags().active); // not back while the game runs
    EXPECT_TRUE(Game().Running());
    EXPECT_FALSE(subsystems.journal.Has("BuildGameList") &&
                 subsystems.journal.Count("BuildGameList") > 1); // no return sequence yet
    Run("at 500 exit 0\nend 700\n");
    EXPECT_TRUE(Front().Flags().active);
    EXPECT_FALSE(Game().InProgress());
    EXPECT_FALSE(session->processes.IsRunning(process));
}

TEST_F(CabinetSessionTest, FocusBackEarlyThenEscapeEndsTheGame) {
    Start("ESCAPEKILLPROCESS=NO\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    const auto process = *Game().Process();
    Run("at 50 focus lost\nat 100 focus gained\nat 200 key 27\nend 500\n");
    EXPECT_TRUE(session->processes.processes[process].terminated);
    EXPECT_TRUE(Front().Flags().active);
    EXPECT_FALSE(session->Quit());
}

TEST_F(CabinetSessionTest, LeavingTheFrontEndEndsARunningGame) {
    struct Case {
        const char* script;
        int exitCode;
    } cases[] = {
        {"at 100 close\nend 300\n", 0},     // window closed
        {"at 100 terminate\nend 300\n", 0}, // SIGTERM or Ctrl-C
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Start("");
        Front().GetHooks().launch->LaunchGame("pong", false);
        const auto process = *Game().Process();
        Run(std::string("at 50 focus lost\n") + c.script);
        EXPECT_TRUE(session->Quit());
        EXPECT_EQ(session->ExitCode(), c.exitCode);
        EXPECT_TRUE(session->processes.processes[process].terminated);
        EXPECT_FALSE(session->processes.IsRunning(process));
        EXPECT_TRUE(session->log.Contains(std::string(texts::kGameEndedAtExit)));
    }
}

TEST_F(CabinetSessionTest, AnUnboundedLoadSleepKeepsTheWindowHeard) {
    Start("LOADSLEEP=2000000000\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    Run("at 300 close\nend 1000\n");
    EXPECT_TRUE(session->Quit());
    EXPECT_LT(session->Elapsed(), 1000u);
}

// -- The display --

TEST_F(CabinetSessionTest, AFullScreenFocusLossReleasesTheDisplayAndTheMenuComesBack) {
    Start("WINDOWMODE=NO\r\n");
    subsystems.journal.calls.clear();
    Run("at 100 focus lost\nend 300\n");
    EXPECT_FALSE(session->Presented().IsOpen());
    Run("at 400 focus gained\nend 600\n");
    EXPECT_TRUE(session->Presented().IsOpen());
    EXPECT_TRUE(Front().Flags().active);
    EXPECT_TRUE(subsystems.journal.Has("ComposeMenuFrame"));
}

TEST_F(CabinetSessionTest, ADisplayThatCouldNotBeRebuiltIsTriedAgain) {
    Start("WINDOWMODE=NO\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    Run("at 50 focus lost\nend 100\n");
    session->Presented().FailOpens(22); // the return's 21 tries (100 ms apart) and the loop's first
    Run("at 200 exit 0\nend 2500\n");
    EXPECT_FALSE(session->Presented().IsOpen());
    EXPECT_TRUE(Front().Flags().active);
    Run("end 5000\n");
    EXPECT_TRUE(session->Presented().IsOpen());
    subsystems.journal.calls.clear();
    Run("end 5200\n");
    EXPECT_TRUE(subsystems.journal.Has("ComposeMenuFrame"));
}

TEST_F(CabinetSessionTest, ActivateInitIsLoggedWhenTheDisplayOpensFullScreenAtStart) {
    Start("WINDOWMODE=NO\r\n");
    const std::string log = session->log.Text();
    EXPECT_EQ(Occurrences(log, texts::kActivateInit), 1u);
    files.WriteFile("Quelix.cfg", "WINDOWMODE=YES\r\n");
    DriverOptions options;
    options.hooks = subsystems.Wire();
    DriverSession windowed(files, options);
    ASSERT_TRUE(windowed.Start());
    EXPECT_EQ(Occurrences(windowed.log.Text(), texts::kActivateInit), 0u);
}

TEST(DisplayRetryTest, AnEndlessRetrySaysWhyOnceAndStopsWhenAsked) {
    MemoryFileSystem files;
    files.WriteFile("Quelix.cfg", "WINDOWMODE=NO\r\n");
    DriverOptions options;
    options.displayStartAttempts = 0; // until it works
    DriverSession session(files, options);
    session.Presented().FailOpens(250);
    ASSERT_TRUE(session.Start());
    const std::string log = session.log.Text();
    EXPECT_EQ(Occurrences(log, texts::kDisplayModeFailedPrefix), 1u);
    EXPECT_EQ(Occurrences(log, texts::kInitFailRetrying), 100u); // then it goes on quietly
    EXPECT_EQ(session.Presented().OpenCount(), 251);

    DriverSession stopped(files, options);
    stopped.Presented().FailOpens(INT_MAX);
    stopped.stopRequested = true; // SIGTERM while the display never comes
    EXPECT_FALSE(stopped.Start());
}

// -- Pacing and idle cost --

struct StillFrame : testing::RecordingFrame {
    using RecordingFrame::RecordingFrame;
    uint32_t untilChange = UINT32_MAX;
    uint32_t MsUntilNextChange(uint32_t) override { return untilChange; }
};

TEST_F(CabinetSessionTest, AStillMenuIsNotComposedAgainUntilSomethingChanges) {
    StillFrame still(subsystems.journal);
    DriverOptions options;
    files.WriteFile("Quelix.cfg", "SLOWDOWN=0\r\nREPEATKEYDELAY=100\r\n");
    options.hooks = subsystems.Wire();
    options.hooks.frame = &still;
    session = std::make_unique<DriverSession>(files, options);
    ASSERT_TRUE(session->Start());
    Run("end 200\n");
    subsystems.journal.calls.clear();
    const size_t passes = session->Passes();
    Run("end 10200\n");
    EXPECT_EQ(subsystems.journal.Count("ComposeMenuFrame"), 0);
    EXPECT_LE(session->Passes() - passes, 250u); // woken for held input, not every frame

    Run("at 10300 key 40\nend 10400\n"); // input: one new frame
    EXPECT_GE(subsystems.journal.Count("ComposeMenuFrame"), 1);
    EXPECT_LE(subsystems.journal.Count("ComposeMenuFrame"), 2);

    subsystems.journal.calls.clear();
    session->Presented().Damage(); // the window was uncovered: what it showed is gone
    Run("end 10600\n");
    EXPECT_EQ(subsystems.journal.Count("ComposeMenuFrame"), 1);
    EXPECT_FALSE(session->Presented().Damaged());

    subsystems.journal.calls.clear();
    still.untilChange = 0; // the layout moves: every frame again
    Run("end 11600\n");
    EXPECT_GE(subsystems.journal.Count("ComposeMenuFrame"), 55);
}

TEST_F(CabinetSessionTest, WithoutSlowdownFramesFollowTheRefreshRate) {
    DriverOptions options;
    options.frameMs = 0; // a display that does not wait for the vertical blank
    Start("SLOWDOWN=0\r\n", options);
    const size_t before = session->Presented().PresentedCount();
    const size_t passes = session->Passes();
    Run("end 1000\n");
    const size_t frames = session->Presented().PresentedCount() - before;
    EXPECT_GE(frames, 55u);
    EXPECT_LE(frames, 64u);
    EXPECT_LE(session->Passes() - passes, 130u);
}

// -- Attract mode, click zones, seams --

TEST_F(CabinetSessionTest, AttractModeNeverRunsThePlaceholdersOfAnEmptyList) {
    Start("SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\n");
    subsystems.lists.games = {"NO ROMS FOUND!", "Extension:.zip"};
    subsystems.lists.placeholders = true;
    Run("end 2000\n");
    EXPECT_TRUE(session->processes.started.empty());
    EXPECT_FALSE(subsystems.journal.Has("LaunchDemo NO ROMS FOUND!"));
}

TEST(OneGameAtATimeTest, AnEmptyCabinetsPlaceholdersAreNeverRunInAttractMode) {
    MenuCabinet empty({}, false, "SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\n");
    ASSERT_TRUE(empty.Start());
    ASSERT_GT(empty.subsystems.lists.GameCount(), 0u); // "NO ROMS FOUND!" and the extension entry
    EXPECT_TRUE(empty.subsystems.lists.PlaceholdersOnly());
    empty.Run("at 2000 shot idle\n");
    EXPECT_TRUE(empty.session->processes.started.empty());
    empty.Run("at 2100 key 49\nat 2200 click 320 240\nend 2500\n"); // nor by the run button
    EXPECT_TRUE(empty.session->processes.started.empty());

    MenuCabinet full({"pong"}, false, "SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\n");
    ASSERT_TRUE(full.Start());
    full.Run("at 2000 shot idle\n");
    EXPECT_EQ(full.session->processes.started.size(), 1u);
}

TEST(ClickZoneTest, ZonesOnlyForOrientationOne) {
    MenuCabinet upright;
    ASSERT_TRUE(upright.Start());
    EXPECT_FALSE(upright.subsystems.layout.Zones().Zones().empty());

    MenuCabinet turned({"breakout", "pong"}, false, "LAYOUTORIENTATION=2\r\n");
    ASSERT_TRUE(turned.Start());
    EXPECT_TRUE(turned.subsystems.layout.Zones().Zones().empty());
    turned.Run("at 100 click 100 300\n"); // where NEXTGAME would be
    EXPECT_EQ(turned.subsystems.navigation.SelectedIndex(), 0u);
}

TEST_F(CabinetSessionTest, DoNothingSubsystemsAreNamedAtStartUp) {
    Start("");
    const std::string expected = std::string(texts::kDefaultSubsystemsPrefix) + " lighting media credits\r\n";
    EXPECT_TRUE(session->log.Contains(expected)) << session->log.Text();
    EXPECT_EQ(Front().DefaultSubsystems(), (std::vector<std::string_view>{"lighting", "media", "credits"}));
}

TEST_F(CabinetSessionTest, TheScriptAndThePlugInsHearInputAlike) {
    Start("");
    subsystems.journal.calls.clear();
    Run("at 10 keydown 40\nat 20 mouse 12 34\nend 50\n");
    auto& calls = subsystems.journal.calls;
    const std::vector<std::string> heard(calls.begin(), calls.end());
    auto at = [&](const std::string& call) { return std::find(heard.begin(), heard.end(), call) - heard.begin(); };
    EXPECT_LT(at("ScriptKey 40"), at("PluginKey 40"));
    EXPECT_LT(at("PluginKey 40"), at("Action NextEntry"));
    EXPECT_LT(at("ScriptPointer 12,34"), at("PluginPointer 12,34"));
    EXPECT_LT(at("PluginPointer 12,34"), static_cast<long>(heard.size()));
}

} // namespace
} // namespace quelix
