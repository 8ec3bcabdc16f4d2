// Start-up and configuration activation, run through the test driver on a cabinet in memory.
#include "frontend/app/app_texts.h"
#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"
#include "support/recording_hooks.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::RecordingSubsystems;

class StartUpTest : public ::testing::Test {
protected:
    void Put(const std::string& path, const std::string& text) { files.AddFile(path, text); }
    std::unique_ptr<DriverSession> Session(const std::string& commandLine = "") {
        DriverOptions options;
        options.hooks = subsystems.Wire();
        options.commandLine = ParseCommandLine(commandLine);
        return std::make_unique<DriverSession>(files, options);
    }
    MemoryFileSystem files;
    RecordingSubsystems subsystems;
};

TEST_F(StartUpTest, AMissingConfigurationEndsStartUpWithTheManagersMessage) {
    auto session = Session();
    EXPECT_FALSE(session->Start());
    ASSERT_EQ(session->messages.messages.size(), 1u);
    EXPECT_EQ(session->messages.messages[0].text,
              "C:\\QueLixFE\\Quelix.cfg does not exist. \r\n Use QuelixManager.exe.");
    EXPECT_EQ(session->Presented().OpenCount(), 0); // no display for a front end that cannot run
}

TEST_F(StartUpTest, ThePointerFileNamesTheConfigurationToActivate) {
    Put("config.quelix", "CONFIGNAME=Jukebox.cfg\r\n");
    Put("Jukebox.cfg", "TEMPLATEDIR=L\r\nCONFIGNAME=Music\r\n");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    FrontEnd& frontEnd = *session->frontEnd;
    EXPECT_EQ(frontEnd.State().history, std::vector<std::string>{"Jukebox.cfg"});
    EXPECT_EQ(frontEnd.Config().path, "Jukebox.cfg");
    EXPECT_TRUE(session->log.Contains(std::string(texts::kLoadPrefix) + "Jukebox.cfg\r\n"));
    EXPECT_TRUE(subsystems.journal.Has("ReadLayout L\\Layout.cfg"));
    // The activation's pieces, in order, then the content.
    auto& calls = subsystems.journal.calls;
    auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(at("ReadLayout L\\Layout.cfg"), at("ReadTitleList"));
    EXPECT_LT(at("ReadTitleList"), at("Event PluginLoadConfig"));
    EXPECT_LT(at("Event PluginLoadConfig"), at("ReadVerticalList"));
    EXPECT_LT(at("ReadVerticalList"), at("BuildGameList"));
    EXPECT_TRUE(frontEnd.Flags().active);
    EXPECT_TRUE(frontEnd.Flags().displayUsable);
    EXPECT_TRUE(session->hook.Installed());
    EXPECT_EQ(session->hook.ApplicationCode(), kQuelixApplicationCode);
}

TEST_F(StartUpTest, PlugNPlayModulesReplaceTheMainConfiguration) {
    Put("Quelix.cfg", "THIS=must not be read\r\n");
    Put("PLUGNPLAY\\Zeta.pnp", "CONFIGNAME=zeta.cfg\r\n");
    Put("PLUGNPLAY\\alpha.PNP", "CONFIGNAME=alpha.cfg\r\n");
    Put("PLUGNPLAY\\notes.txt", "");
    Put("plugnplay\\plugnplay.cfg", "TEMPLATEDIR=pnp\r\nSLOWDOWN=5\r\nCREDITS=NO\r\n");
    Put("plugnplay\\global.cfg", "SLOWDOWN=40\r\nCREDITS=YES\r\n");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    FrontEnd& frontEnd = *session->frontEnd;
    EXPECT_EQ(frontEnd.Config().path, "plugnplay\\plugnplay.cfg");
    EXPECT_EQ(subsystems.lists.modules, (std::vector<std::string>{"alpha", "Zeta"}));
    EXPECT_TRUE(frontEnd.Flags().plugNPlay);
    EXPECT_TRUE(frontEnd.Flags().startedInPlugNPlay);
    EXPECT_TRUE(frontEnd.Config().CREDITS.Yes()); // global overrides win over the module menu
    EXPECT_EQ(frontEnd.Config().SLOWDOWN, 5);    // ...but not for keys kept by the active configuration
    EXPECT_FALSE(subsystems.journal.Has("ReadVerticalList"));
    EXPECT_TRUE(subsystems.journal.Has("BuildConfigurationFileList"));
}

TEST_F(StartUpTest, PreviewReadsTheGivenLayoutTurnedAndLeavesAtOnce) {
    Put("Quelix.cfg", "TEMPLATEDIR=Layouts\\Main\r\nPASSWORDENABLED=YES\r\n");
    auto session = Session("-O:3 -preview:C:\\Edit\\Neo\\tmplayout.cfg");
    ASSERT_TRUE(session->Start());
    FrontEnd& frontEnd = *session->frontEnd;
    EXPECT_EQ(frontEnd.Config().TEMPLATEDIR, "C:\\Edit\\Neo\\");
    EXPECT_EQ(frontEnd.Config().LAYOUTORIENTATION, 3);
    EXPECT_TRUE(subsystems.journal.Has("ReadLayout C:\\Edit\\Neo\\tmplayout.cfg"));
    EXPECT_FALSE(subsystems.journal.Has("BuildConfigurationFileList"));
    std::string error;
    session->Run(*ParseDriverScript("at 50 key 27\nend 500\n", error));
    EXPECT_TRUE(session->Quit()); // no password in a preview
    EXPECT_EQ(session->ExitCode(), 0);
}

TEST_F(StartUpTest, OnlyAForcedExclusiveModeKeepsTheWindowOff) {
    struct Case {
        const char* config;
        const char* exclusive;
        bool windowed;
    } cases[] = {
        {"WINDOWMODE=YES\r\nEXCLUSIFMODE=YES\r\n", "NO", true}, // FORCEEXCLUSIF defaults to "NO"
        {"WINDOWMODE=YES\r\nEXCLUSIFMODE=YES\r\nFORCEEXCLUSIF=YES\r\n", "YES", false},
        {"WINDOWMODE=NO\r\n", "NO", false},
    };
    for (const auto& c : cases) {
        files.AddFile("Quelix.cfg", c.config);
        auto session = Session();
        ASSERT_TRUE(session->Start()) << c.config;
        EXPECT_EQ(session->frontEnd->Config().EXCLUSIFMODE.Text(), c.exclusive) << c.config;
        EXPECT_EQ(session->frontEnd->Flags().windowed, c.windowed) << c.config;
        EXPECT_EQ(session->Presented().Mode().windowed, c.windowed) << c.config;
    }
}

TEST_F(StartUpTest, AnUnreadableLayoutFailsStartUp) {
    Put("Quelix.cfg", "TEMPLATEDIR=L\r\n");
    subsystems.layout.readable = false;
    auto session = Session();
    EXPECT_FALSE(session->Start());
}

TEST_F(StartUpTest, TheDisplayIsRetriedUntilItOpens) {
    Put("Quelix.cfg", "RESOLUTIONX=800\r\nRESOLUTIONY=600\r\n");
    auto session = Session();
    session->Presented().FailOpens(2);
    ASSERT_TRUE(session->Start());
    const std::string log = session->log.Text();
    size_t retries = 0;
    for (size_t at = log.find(texts::kInitFailRetrying); at != std::string::npos;
         at = log.find(texts::kInitFailRetrying, at + 1))
        ++retries;
    EXPECT_EQ(retries, 2u);
    EXPECT_EQ(session->Presented().Mode().width, 800);
    ASSERT_NE(session->LastFrame(), nullptr); // cleared to black and shown at once
    EXPECT_EQ(session->LastFrame()->pixels[0], 0);
}

// A size no window can have would fail at every retry, and start-up retries without end: it is
// taken as unset, like a size of 0.
TEST_F(StartUpTest, ADisplaySizeNoWindowCanHaveFallsBackToTheDefault) {
    struct Case {
        const char* config;
        int width, height, windowWidth, windowHeight;
    } cases[] = {
        {"WINDOWMODE=YES\r\nWINDOWWIDTH=99999999\r\nWINDOWHEIGHT=-5\r\n", 640, 480, 640, 480},
        {"WINDOWMODE=YES\r\nWINDOWWIDTH=16384\r\nWINDOWHEIGHT=16385\r\n", 640, 480, 16384, 480},
        {"WINDOWMODE=NO\r\nRESOLUTIONX=2147483647\r\nRESOLUTIONY=600\r\n", 640, 600, 640, 480},
        {"WINDOWMODE=NO\r\nRESOLUTIONX=1920\r\nRESOLUTIONY=1080\r\n", 1920, 1080, 640, 480},
    };
    for (const auto& c : cases) {
        files.AddFile("Quelix.cfg", c.config);
        auto session = Session();
        ASSERT_TRUE(session->Start()) << c.config;
        const DisplayMode& mode = session->Presented().Mode();
        EXPECT_EQ(mode.width, c.width) << c.config;
        EXPECT_EQ(mode.height, c.height) << c.config;
        EXPECT_EQ(mode.windowWidth, c.windowWidth) << c.config;
        EXPECT_EQ(mode.windowHeight, c.windowHeight) << c.config;
    }
}

TEST_F(StartUpTest, ARandomStartGameComesFromTheList) {
    Put("Quelix.cfg", "RUNGAMEATSTART=YES\r\nRANDOMSTART=YES\r\n");
    subsystems.lists.games = {"pong"};
    testing::RecordingLaunch launch(subsystems.journal);
    DriverOptions options;
    options.hooks = subsystems.Wire();
    options.hooks.launch = &launch;
    DriverSession session(files, options);
    launch.Use(session);
    ASSERT_TRUE(session.Start());
    EXPECT_TRUE(subsystems.journal.Has("LaunchGame pong"));
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// Writes cut short by a kill leave "<name>.tmp-XXXXXX" beside the file; the next start clears them
// from the folders the front end writes to, and leaves every other file alone.
TEST_F(StartUpTest, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    Put("config.quelix", "CONFIGNAME=cfg\\Arcade.cfg\r\n");
    Put("cfg\\Arcade.cfg", "TEMPLATEDIR=skins\\One\\\r\n");
    const char* stale[] = {"config.quelix.tmp-a1B2c3", "cfg\\Arcade.cfg.mem.tmp-Zz0099",
                           "skins\\One\\Layout.png.tmp-qwerty"};
    const char* kept[] = {"notes.tmp", "cfg\\Arcade.cfg.tmp-short", "skins\\One\\Layout.cfg",
                          "elsewhere\\file.tmp-abcdef"};
    for (const char* path : stale)
        Put(path, "half a file");
    for (const char* path : kept)
        Put(path, "kept");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    for (const char* path : stale)
        EXPECT_FALSE(files.IsFile(path)) << path;
    for (const char* path : kept)
        EXPECT_TRUE(files.IsFile(path)) << path;
}

} // namespace
} // namespace quelix
