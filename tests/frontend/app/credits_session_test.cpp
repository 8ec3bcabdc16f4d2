// Credits in the running front end: coins from the window and from the keyboard hook, the credits
// settings of the game about to start, the exchange file's exact bytes around each launch (the test
// plays the emulator: it copies the file out and may write it back), the jukebox's charges, the demo
// timer and the credits line.
#include "frontend/app/credits_subsystem.h"
#include "frontend/app/app_texts.h"
#include "frontend/settings/credits_texts.h"
#include "tests/frontend/app/support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

constexpr const char* kExchangePath = "/usr/games/QuelixMame.xxx";

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string Bytes(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// A cabinet with credits on, the emulator's folder in place and a credits folder.
struct CreditsCabinet : MenuCabinet {
    explicit CreditsCabinet(const std::string& extra = "")
        : MenuCabinet({"breakout", "pong", "pongd", "rebound"}, false,
                      "CREDITS=YES\r\nFREEPLAY=NO\r\nCREDITSDIR=credits\r\nMAMEALLOWSEXIT=NO\r\n"
                      "MAMEALLOWSCONFIG=NO\r\n" + extra) {
        files.AddFolder("/usr/games");
        files.AddFolder("credits");
    }
    CreditsSubsystem& Credits() { return subsystems.credits; }
    int32_t Count() { return Credits().Counter().Count(); }
    bool Logged(std::string_view text) { return session->log.Text().find(text) != std::string::npos; }
    // The run key on the selected entry; the game is then running.
    void Launch(uint32_t at) { Run("at " + std::to_string(at) + " key 49\n"); }
    void EndGame(uint32_t at) { Run("at " + std::to_string(at) + " exit 0\n"); }
    std::string Exchange() { return files.ReadFile(kExchangePath).value_or("<none>"); }
};

TEST(CreditsSession, CreditsAreNoLongerADoNothingDefault) {
    CreditsCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    for (std::string_view name : cabinet.Front().DefaultSubsystems())
        EXPECT_NE(name, "credits");
}

TEST(CreditsSession, CoinKeysAddCreditsOnceAndTheCountSurvivesAConfigurationChange) {
    CreditsCabinet cabinet("CREDITCOINCOUNTER1=3\r\nCREDITCOINCOUNTER2=2\r\nCOINERDELAY=1000\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot start\n");
    EXPECT_EQ(cabinet.Credits().Line().Shown(), texts::kInsertCoin);
    // One press of "5", then a second within COINERDELAY: only the first counts.
    cabinet.Run("at 200 key 53\nat 700 key 53\nat 900 shot one\n");
    EXPECT_EQ(cabinet.Count(), 3);
    EXPECT_EQ(cabinet.Credits().Line().Shown(), "Credits:3");
    cabinet.Run("at 1300 key 54\n");
    EXPECT_EQ(cabinet.Count(), 5);

    // Another activation resets the coin settings, never the count.
    cabinet.Front().State().activationRequest = "Quelix.cfg";
    cabinet.Run("at 1500 shot again\n");
    EXPECT_EQ(cabinet.Count(), 5);
    EXPECT_EQ(cabinet.Credits().Line().Shown(), "Credits:5");
}

TEST(CreditsSession, FreePlayShowsItsLineAndCoinsAddNothing) {
    struct Case {
        const char* freePlay;
        const char* line;
    };
    for (const Case& c : {Case{"YES", "Credits:FREE PLAY!"}, Case{"yes", "Insert Coin"}}) {
        SCOPED_TRACE(c.freePlay);
        CreditsCabinet cabinet(std::string("FREEPLAY=") + c.freePlay + "\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 200 key 53\nat 400 shot line\n");
        EXPECT_EQ(cabinet.Credits().Line().Shown(), c.line);
        EXPECT_EQ(cabinet.Count(), std::string(c.freePlay) == "YES" ? 10 : 0);
    }
}

TEST(CreditsSession, ScriptCreditsInsertWithoutTheCoinDelay) {
    CreditsCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.subsystems.scripts.actions.Perform(ScriptAction::Credit1);
    cabinet.subsystems.scripts.actions.Perform(ScriptAction::Credit2);
    EXPECT_EQ(cabinet.Count(), 2);
}

// The settings file each game uses, and what reaches the exchange file from it.
TEST(CreditsSession, TheGameOwnSettingsFileElseTheDefault) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* rom;
        const char* expectedHex; // the exchange file with 0 credits
        const char* logged;
    };
    const std::string pacman = "DELAYBEFOREINSERT=5000\r\nCLICKDELAY=2000\r\nINACTIVITYTIME=60000\r\n"
                               "START2CREDITS=1\r\nCREDITCOINCOUNTER1=2\r\nCREDITCOINCOUNTER2=3\r\n";
    const std::string byDefault = "DELAYBEFOREINSERT=20000\r\nSTART2CREDITS=YES\r\n";
    const Case cases[] = {
        {"own file", {{"credits\\pong.$$$", pacman}, {"credits\\DEFAULT.$$$", byDefault}}, "pong",
         "01000000" "88130000" "d0070000" "02000000" "03000000" "01000000" "00000000" "60ea0000" "00000000"
         "00000000",
         "$$$:credits\\pong.$$$\r\n"},
        {"default file", {{"credits\\DEFAULT.$$$", byDefault}}, "pong",
         "01000000" "204e0000" "e8030000" "01000000" "01000000" "00000000" "00000000" "20bf0200" "00000000"
         "00000000",
         "$$$:credits\\DEFAULT.$$$\r\n"},
        {"neither: the defaults", {}, "pong",
         "01000000" "10270000" "e8030000" "01000000" "01000000" "00000000" "00000000" "20bf0200" "00000000"
         "00000000",
         "$$$:credits\\DEFAULT.$$$\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreditsCabinet cabinet;
        for (const auto& [path, text] : c.files)
            cabinet.files.AddFile(path, text);
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 40\n"); // pong
        cabinet.Launch(300);
        EXPECT_EQ(Hex(cabinet.Exchange()), c.expectedHex);
        EXPECT_TRUE(cabinet.Logged(c.logged));
        EXPECT_TRUE(cabinet.Logged(std::string(texts::kInactivityTime)));
    }
}

TEST(CreditsSession, AnUnsafeRomNameUsesTheDefaultFileAndGarbageIsSaid) {
    CreditsCabinet cabinet;
    cabinet.files.AddFile("credits\\DEFAULT.$$$", "CLICKDELAY=abc\r\nCREDITCOINCOUNTER1=4\r\n");
    cabinet.files.AddFile("evil.$$$", "CREDITCOINCOUNTER1=99\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Credits().ReadGameSettings("..\\evil");
    EXPECT_FALSE(cabinet.Logged("evil.$$$"));
    EXPECT_TRUE(cabinet.Logged("$$$:credits\\DEFAULT.$$$\r\n"));
    EXPECT_EQ(cabinet.Front().Config().CREDITCOINCOUNTER1, 4);
    EXPECT_EQ(cabinet.Credits().Coins().clickDelay, 0);
    EXPECT_TRUE(cabinet.Logged(std::string(texts::kCreditsValueNotNumber) + "CLICKDELAY"));
}

// Around each launch: the count goes out as count + 1 and comes back as the first integer - 1.
TEST(CreditsSession, TheExchangeFileGoesOutAndComesBack) {
    struct Case {
        const char* name;
        int32_t credits;
        std::string config;
        const char* head; // the first integer as stored
        std::optional<std::string> writtenBack; // what the emulator writes, hex; none: left alone
        int32_t after;
    };
    const std::string tail = "10270000e803000001000000010000000000000000000000";
    const Case cases[] = {
        {"4 credits, 1 left", 4, "", "05000000", std::string("01000000") + tail, 0},
        {"left alone", 4, "", "05000000", std::nullopt, 4},
        {"9 credits: the 0x0A byte", 9, "", "0d0a000000", std::string("0d0a000000") + tail, 9},
        {"10 left", 3, "", "04000000", "0b000000", 10},
        {"0 read back is no credit", 2, "", "03000000", "00000000", 0},
        {"negative read back", 2, "", "03000000", "feffffff", 0},
        {"truncated: count kept", 6, "", "07000000", "0700", 6},
        {"empty: count kept", 6, "", "07000000", "", 6},
        {"0x1A is data", 0, "", "01000000", "1b000000", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreditsCabinet cabinet(c.config);
        ASSERT_TRUE(cabinet.Start());
        cabinet.Credits().Counter().Set(c.credits);
        cabinet.Launch(100);
        ASSERT_TRUE(cabinet.Front().Game().Running());
        const std::string out = cabinet.Exchange(); // the emulator copies it out
        EXPECT_EQ(Hex(out), std::string(c.head) + tail + "20bf0200" "00000000" "00000000");
        if (c.writtenBack) {
            ASSERT_TRUE(cabinet.files.WriteFile(kExchangePath, Bytes(*c.writtenBack)));
        }
        cabinet.EndGame(400);
        cabinet.Run("at 600 shot back\n");
        ASSERT_FALSE(cabinet.Front().Game().InProgress());
        EXPECT_EQ(cabinet.Count(), c.after);
        EXPECT_EQ(cabinet.Credits().Line().Shown(),
                  c.after == 0 ? std::string(texts::kInsertCoin) : "Credits:" + std::to_string(c.after));
    }
}

TEST(CreditsSession, AllowFlagsAndTheDemoDelayGoIntoTheLastThreeIntegers) {
    CreditsCabinet cabinet("MAMEALLOWSEXIT=YES\r\nMAMEALLOWSCONFIG=YES\r\nAUTORUN=YES\r\nGAMEDEMODELAY=30000\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Front().Flags().attract = true;
    cabinet.subsystems.launcher.LaunchGame("rebound", true);
    EXPECT_EQ(Hex(cabinet.Exchange()).substr(56), "30750000" "01000000" "01000000");
    EXPECT_TRUE(cabinet.Logged("INACTIVITYTIME=180000\r\n"));
}

TEST(CreditsSession, AnUnwritableOrOddExchangeFileKeepsTheCountAndTheMenu) {
    // No emulator folder: nothing written, nothing read back (an old file would not be this game's).
    {
        CreditsCabinet cabinet;
        cabinet.files.Remove("/usr/games");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Credits().Counter().Set(3);
        cabinet.Launch(100);
        EXPECT_TRUE(cabinet.Front().Game().Running()); // the launch goes on
        EXPECT_TRUE(cabinet.Logged(texts::kExchangeNotWritten));
        cabinet.EndGame(300);
        cabinet.Run("at 500 key 40\n");
        EXPECT_EQ(cabinet.Count(), 3);
        EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u); // the menu still works
    }
    // The emulator leaves a folder where the file was.
    {
        CreditsCabinet cabinet;
        ASSERT_TRUE(cabinet.Start());
        cabinet.Credits().Counter().Set(3);
        cabinet.Launch(100);
        ASSERT_TRUE(cabinet.files.Remove(kExchangePath));
        cabinet.files.AddFolder(kExchangePath);
        cabinet.EndGame(300);
        cabinet.Run("at 500 key 40\n");
        EXPECT_EQ(cabinet.Count(), 3);
        EXPECT_TRUE(cabinet.Logged(texts::kExchangeNotRead));
    }
}

TEST(CreditsSession, CoinsTheHookSeesDuringAGameCountWhenTheEmulatorDoesNot) {
    CreditsCabinet cabinet("CREDITCOINCOUNTER1=2\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Launch(100);
    // The game has the screen; two coins, a second apart, and a bounce.
    cabinet.Run("at 200 focus lost\nat 400 coin 1\nat 450 coin 1\nat 2000 coin 2\nat 2500 exit 0\nat 2700 shot back\n");
    EXPECT_EQ(cabinet.Count(), 3);
    EXPECT_TRUE(cabinet.Logged(texts::kExchangeLeftAlone));

    // A cooperating emulator counted them itself: its word stands.
    cabinet.Run("at 3000 key 49\n");
    cabinet.Run("at 3100 focus lost\nat 3400 coin 1\n");
    ASSERT_TRUE(cabinet.files.WriteFile(kExchangePath, Bytes("02000000")));
    cabinet.Run("at 3600 exit 0\nat 3800 shot back\n");
    EXPECT_EQ(cabinet.Count(), 1);
}

TEST(CreditsSession, HookPressesWithinTheCoinDelayAreOneCoin) {
    const struct {
        uint32_t apart;
        int32_t coins;
    } cases[] = {{50, 1}, {150, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        CreditsCabinet cabinet("COINERDELAY=100\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Launch(100);
        cabinet.Run("at 200 focus lost\nat 400 coin 1\nat " + std::to_string(400 + c.apart) +
                    " coin 1\nat 1000 exit 0\nat 1200 shot back\n");
        EXPECT_EQ(cabinet.Count(), c.coins);
    }
}

// The coin keys of the menu and the keyboard hook keep one debounce clock: a switch still bouncing
// when the game hands the screen back is not a second coin.
TEST(CreditsSession, TheCoinKeysAndTheHookShareOneCoinDelay) {
    const struct {
        uint32_t keyAt;
        int32_t coins;
    } cases[] = {{1700, 1}, {2500, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyAt);
        CreditsCabinet cabinet("COINERDELAY=1000\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Launch(100);
        cabinet.Run("at 200 focus lost\nat 1000 coin 1\nat 1200 exit 0\nat 1400 shot back\n");
        ASSERT_EQ(cabinet.Count(), 1);
        ASSERT_FALSE(cabinet.Front().Game().Running());
        cabinet.Run("at " + std::to_string(c.keyAt) + " key 53\n");
        EXPECT_EQ(cabinet.Count(), c.coins);
    }
}

TEST(CreditsSession, ACoinMakesADemoABoughtGameAndAHookThatSeesNothingNeverEndsOne) {
    // A coin during the demo: the timer is gone and the game plays on.
    {
        CreditsCabinet cabinet("AUTORUN=YES\r\nGAMEDEMODELAY=30000\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Front().Flags().attract = true;
        cabinet.subsystems.launcher.LaunchGame("rebound", true);
        ASSERT_TRUE(cabinet.Front().Game().DemoTimerSet());
        cabinet.Run("at 200 focus lost\nat 5000 coin 1\nat 40000 shot later\n");
        EXPECT_FALSE(cabinet.Front().Game().DemoTimerSet());
        EXPECT_FALSE(cabinet.Front().Flags().attract);
        EXPECT_TRUE(cabinet.Front().Game().Running());
    }
    // No coin, a hook that reads keyboards: the demo ends when its time is up.
    // No coin, but no keyboard read at all: the demo is never ended by the timer.
    for (const bool watching : {true, false}) {
        SCOPED_TRACE(watching);
        CreditsCabinet cabinet("AUTORUN=YES\r\nGAMEDEMODELAY=30000\r\n");
        cabinet.session->hook.watching = watching;
        ASSERT_TRUE(cabinet.Start());
        cabinet.Front().Flags().attract = true;
        cabinet.subsystems.launcher.LaunchGame("rebound", true);
        cabinet.Run("at 200 focus lost\nat 40000 shot later\n");
        EXPECT_EQ(cabinet.Logged(texts::kTerminateProcess), watching);
        EXPECT_EQ(cabinet.Logged(texts::kDemoKeptNoCoinSource), !watching);
    }
}

TEST(CreditsSession, JukeboxItemsCostACreditEach) {
    CreditsCabinet cabinet("JUKEBOX=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    auto& queue = cabinet.subsystems.lists.Lists().playQueue;
    Navigation& navigation = cabinet.subsystems.navigation;
    navigation.DoAction(Action::AddEntry);
    EXPECT_TRUE(queue.empty()); // no credit: nothing at all
    cabinet.Credits().Counter().Set(2);
    navigation.DoAction(Action::AddEntry);
    navigation.DoAction(Action::NextEntry);
    navigation.DoAction(Action::AddEntry);
    navigation.DoAction(Action::NextEntry);
    navigation.DoAction(Action::AddEntry);
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(cabinet.Count(), 0);
    navigation.DoAction(Action::PreviousEntry);
    navigation.DoAction(Action::RemoveEntry);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(cabinet.Count(), 1);
    navigation.DoAction(Action::RemoveEntry); // not in the queue any more: no refund
    EXPECT_EQ(cabinet.Count(), 1);
}

} // namespace
} // namespace quelix
