// The main loop, the per-frame pass, the window procedure and the demo timer.
#include "frontend/app/app_texts.h"
#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"
#include "support/recorded_session.h"
#include "support/recording_hooks.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::RecordingSubsystems;

using MainLoopTest = testing::RecordedSessionTest;

TEST_F(MainLoopTest, TheSaverStartsOneMillisecondAfterTheDelay) {
    Start("SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\n");
    FrontEnd& frontEnd = Front();
    const uint32_t input = session->clock.Ticks();
    frontEnd.Stamps().lastInput = input;

    session->clock.Set(input + 1000);
    subsystems.journal.calls.clear();
    frontEnd.LoopPass();
    EXPECT_FALSE(subsystems.journal.Has("ScreenSaverStep"));
    EXPECT_TRUE(subsystems.journal.Has("ComposeMenuFrame"));
    EXPECT_FALSE(frontEnd.Flags().attract);

    session->clock.Set(input + 1001);
    subsystems.journal.calls.clear();
    frontEnd.LoopPass();
    EXPECT_TRUE(subsystems.journal.Has("ScreenSaverStep"));
    EXPECT_TRUE(frontEnd.Flags().attract);
}

TEST_F(MainLoopTest, AttractDemosNeedAGameAndTakeTheOnlyOne) {
    Start("SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\n");
    Run("end 500\n");
    EXPECT_FALSE(subsystems.journal.Has("LaunchDemo pong"));
    EXPECT_TRUE(session->processes.started.empty());

    subsystems.lists.games = {"pong"};
    Run("end 1000\n");
    EXPECT_EQ(subsystems.journal.Count("LaunchDemo pong"), 1); // the demo is running: not launched again
}

TEST_F(MainLoopTest, ACoinKeepsTheDemoGameRunningPastItsDelay) {
    Start("SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\nGAMEDEMODELAY=2000\r\n");
    subsystems.lists.games = {"pong"};
    Run("end 300\nat 250 focus lost\n");
    ASSERT_TRUE(Front().Game().Process());
    const auto process = *Front().Game().Process();
    Run("end 600\nat 500 coin 1\n");
    Run("end 4000\n");
    EXPECT_TRUE(session->processes.IsRunning(process));
    EXPECT_FALSE(Front().Game().DemoTimerSet());
    EXPECT_FALSE(session->log.Contains(std::string(texts::kTerminateProcess)));
}

TEST_F(MainLoopTest, AnUnpaidDemoIsEndedByItsTimerAndTheMenuComesBack) {
    Start("SCREENSAVER=YES\r\nSCREENSAVERDELAY=100\r\nAUTORUN=YES\r\nGAMEDEMODELAY=2000\r\n");
    subsystems.lists.games = {"pong"};
    Run("end 300\nat 250 focus lost\n");
    ASSERT_TRUE(Front().Game().Process());
    const auto process = *Front().Game().Process();
    EXPECT_FALSE(session->Presented().IsOpen()); // the game has the screen
    subsystems.journal.calls.clear();
    Run("end 3000\n");
    std::string timerLines;
    for (std::string_view line : {texts::kTimerTriggered, texts::kTimer1, texts::kTimerAutorun, texts::kTimerKey5Zero,
                                  texts::kTerminateProcess, texts::kTimerKill})
        timerLines += line;
    EXPECT_TRUE(session->log.Contains(timerLines));
    EXPECT_FALSE(session->processes.IsRunning(process));
    EXPECT_TRUE(session->processes.processes[process].terminated);
    // No window manager gave the focus back: the end of the game did.
    EXPECT_TRUE(Front().Flags().active);
    EXPECT_TRUE(session->Presented().IsOpen());
    EXPECT_TRUE(subsystems.journal.Has("BuildGameList"));
}

TEST_F(MainLoopTest, TheGamesOwnEndBringsTheMenuBack) {
    Start("ESCAPEKILLPROCESS=NO\r\nLOADSLEEP=10\r\n");
    subsystems.lists.games = {"pong"};
    Front().GetHooks().launch->LaunchGame("pong", false);
    Run("end 100\nat 50 focus lost\n");
    EXPECT_FALSE(Front().Flags().active);
    const int waitsBefore = session->Presented().OpenCount();
    Run("end 400\nat 150 escape\nat 300 exit 0\n"); // Escape is ignored without ESCAPEKILLPROCESS
    EXPECT_TRUE(Front().Flags().active);
    EXPECT_FALSE(Front().Game().Running());
    EXPECT_FALSE(Front().Game().Process());
    EXPECT_EQ(session->Presented().OpenCount(), waitsBefore + 1);
    EXPECT_FALSE(session->log.Contains(std::string(texts::kProcessTerminated)));
}

TEST_F(MainLoopTest, AGameThatNeverTookTheScreenStillGivesTheMenuBack) {
    Start("LOADSLEEP=10\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    Run("end 100\n");
    EXPECT_TRUE(Front().Game().Running());
    Run("at 150 exit 1\nend 300\n");
    EXPECT_FALSE(Front().Game().Running());
    EXPECT_FALSE(Front().Game().Process());
    EXPECT_TRUE(Front().Flags().active);
}

TEST_F(MainLoopTest, EscapeFromTheHookEndsTheGameWhenAllowed) {
    Start("ESCAPEKILLPROCESS=YES\r\nLOADSLEEP=10\r\n");
    Front().GetHooks().launch->LaunchGame("pong", false);
    const auto process = *Front().Game().Process();
    Run("end 100\nat 50 focus lost\nat 80 escape\n");
    EXPECT_TRUE(session->log.Contains(std::string(texts::kProcessTerminated)));
    EXPECT_FALSE(session->processes.IsRunning(process));
    EXPECT_TRUE(Front().Flags().active);
    // A press is reported once: nothing is terminated again later.
    Run("end 300\n");
    EXPECT_EQ(session->processes.processes[process].terminated, true);
}

TEST_F(MainLoopTest, FramesFollowSlowdownAndHeldInputFollowsRepeatDelay) {
    Start("SLOWDOWN=50\r\nREPEATKEYDELAY=200\r\n");
    subsystems.journal.calls.clear();
    session->joystick.reads = 0;
    const size_t before = session->Presented().PresentedCount();
    const size_t passesBefore = session->Passes();
    Run("end 1000\n");
    // Between frames the loop waits for the next one instead of spinning.
    EXPECT_LE(session->Passes() - passesBefore, 60u);
    const size_t frames = session->Presented().PresentedCount() - before;
    EXPECT_GE(frames, 15u);
    EXPECT_LE(frames, 21u);
    const int polls = session->joystick.reads;
    EXPECT_GE(polls, 4);
    EXPECT_LE(polls, 5);
}

TEST_F(MainLoopTest, KeysGoThroughTheActionKeyTable) {
    files.AddFile("Quelixfe.key", "PLAYER2_BT1=40\r\n"); // shares Down's code
    Start("SELECTCONFENABLED=YES\r\n");
    subsystems.lists.configFiles = 2;
    Run("at 10 key 40\nat 20 click 12 34\nend 50\n");
    EXPECT_TRUE(subsystems.journal.Has("Action NextEntry"));
    EXPECT_TRUE(subsystems.journal.Has("OpenConfigurationSelector"));
    EXPECT_TRUE(subsystems.journal.Has("HandleClick 12,34"));
    EXPECT_FALSE(session->Quit());
    Run("at 100 key 27\nend 200\n");
    EXPECT_TRUE(session->Quit());
}

TEST_F(MainLoopTest, HeldKeysBrowseOneByOneUnlessTurbo) {
    Start("TURBOBROWSE=NO\r\n");
    std::string script;
    for (int i = 0; i < 7; ++i)
        script += "at " + std::to_string(100 + 100 * i) + " keydown 40\n";
    Run(script + "end 750\n");
    EXPECT_TRUE(Front().Flags().singleStep);
    EXPECT_EQ(Front().AutoRepeatCount(), 7);
    Run("at 800 keyup 40\nend 850\n");
    EXPECT_EQ(Front().AutoRepeatCount(), 0);
}

// Music that stops (the song ended, a game stopped it) starts again with the next frame.
struct RecordingMedia : MediaHooks {
    std::vector<std::string> played;
    bool playing = false;
    bool MusicPlaying() const override { return playing; }
    void PlayMusic(std::string_view path, bool) override {
        played.emplace_back(path);
        playing = true;
    }
    void StopMusic() override { playing = false; }
};

TEST_F(MainLoopTest, TheLayoutsMusicStartsAgainWhenItStops) {
    files.AddFile("L\\bkmusic.MP3", "");
    RecordingMedia media;
    files.AddFile("Quelix.cfg", "TEMPLATEDIR=L\r\nMUSICENABLED=YES\r\n");
    DriverOptions options;
    options.hooks = subsystems.Wire();
    options.hooks.media = &media;
    session = std::make_unique<DriverSession>(files, options);
    ASSERT_TRUE(session->Start());
    ASSERT_EQ(media.played, std::vector<std::string>{"L\\bkmusic.MP3"}); // the file as the disk spells it
    media.playing = false;
    Run("end 100\n");
    EXPECT_EQ(media.played.size(), 2u);
    Run("end 200\n");
    EXPECT_EQ(media.played.size(), 2u); // playing: left alone
}

TEST_F(MainLoopTest, TheWindowClosingEndsTheLoopWithCodeZero) {
    Start("");
    Run("at 10 close\nend 100\n");
    EXPECT_TRUE(session->Quit());
    EXPECT_EQ(session->ExitCode(), 0);
}

} // namespace
} // namespace quelix
