// The front end's lighting through the real driver over the fake transport: every moment and every
// file checked as the wire bytes the boards took.
#include "frontend/lighting/lighting_subsystem.h"

#include "frontend/app/screen.h"
#include "frontend/lighting/lighting_texts.h"
#include "platform/clock.h"
#include "platform/ledwiz/fake_transport.h"
#include "platform/log.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using ledwiz::Report;
constexpr uint16_t kBoard1 = 0xF0;
constexpr uint16_t kBoard2 = 0xF1;
constexpr uint16_t kBoard16 = 0xFF;

class RecordingScreen final : public Screen {
public:
    struct Text {
        int x, y;
        std::string text;
        int height;
        uint32_t colour;
    };
    bool Start(const DisplayMode&, int, int) override { return true; }
    void Stop() override {}
    bool Usable() const override { return true; }
    void Clear() override {}
    void DrawText(int x, int y, std::string_view text, int height, uint32_t colour) override {
        texts.push_back({x, y, std::string(text), height, colour});
    }
    void Present(int) override {}
    void SetMirror(bool) override {}
    void SetCocktail(bool) override {}
    std::vector<Text> texts;
};

Report Sba(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t speed) {
    return {0, 64, b1, b2, b3, b4, speed, 0, 0};
}

// What a board shows: the last PBA (four reports) and the last SBA it took.
struct BoardView {
    std::array<uint8_t, 32> profiles{};
    Report sba{};
    bool operator==(const BoardView&) const = default;
};

BoardView ViewOf(const std::vector<Report>& wire) {
    BoardView view;
    int pbaSeen = 0;
    bool sbaSeen = false;
    for (auto it = wire.rbegin(); it != wire.rend(); ++it) {
        if ((*it)[1] == 64) {
            if (!sbaSeen)
                view.sba = *it;
            sbaSeen = true;
        } else if (pbaSeen < 4) {
            const int chunk = 3 - pbaSeen++;
            for (int i = 0; i < 8; ++i)
                view.profiles[chunk * 8 + i] = (*it)[1 + i];
        }
    }
    return view;
}

class LightingTest : public ::testing::Test {
protected:
    LightingTest() {
        for (uint16_t product : {kBoard1, kBoard2, kBoard16})
            fake.Plug(product, false);
        config().LEDWIZENABLED = YesNoFlag("YES");
        config().LEDWIZDIR = "leds";
        files.AddFolder("leds");
    }
    void Make(bool synchronous = true) {
        driver = std::make_unique<ledwiz::Driver>(fake, ledwiz::DriverOptions{std::chrono::microseconds(0), synchronous});
        lighting = std::make_unique<LightingSubsystem>(*driver, files, clock, log, screen, state, "C:\\quelix");
        fake.ClearWritten();
    }
    FrontEndConfig& config() { return state.Config(); }
    std::vector<Report> To(uint16_t product) {
        driver->Flush();
        return fake.WrittenTo(product);
    }
    BoardView View(uint16_t product) { return ViewOf(To(product)); }
    bool WaitIdle() {
        for (int i = 0; i < 2000 && lighting->Animator().Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !lighting->Animator().Running();
    }

    ledwiz::FakeTransport fake;
    MemoryFileSystem files;
    VirtualClock clock{5000};
    RecordingDebugOutput log;
    RecordingScreen screen;
    FrontEndState state;
    std::unique_ptr<ledwiz::Driver> driver;
    std::unique_ptr<LightingSubsystem> lighting;
};

BoardView Lit(std::initializer_list<std::pair<int, int>> outputs, uint8_t speed = 2) {
    BoardView view;
    view.profiles.fill(48);
    std::array<uint8_t, 4> banks{};
    for (auto [output, wire] : outputs) {
        view.profiles[output - 1] = static_cast<uint8_t>(wire);
        banks[(output - 1) / 8] |= static_cast<uint8_t>(1 << ((output - 1) % 8));
    }
    view.sba = Sba(banks[0], banks[1], banks[2], banks[3], speed);
    return view;
}

TEST_F(LightingTest, GameFileLightsItsControls) {
    files.AddFile("leds\\pacman.led", "PLAYER 1 BUTTON 1/PB:1,5;48\r\nPLAYER 1 BUTTON 1/SB:1,5\r\n"
                                      "X/PB:2,7;50\r\nX/SB:2,7\r\nX/pb:2,8;50\r\nX/SB:2,8\r\nY/PULSE:2,5\r\n");
    Make();
    lighting->LoadGameLighting("pacman");
    EXPECT_EQ(View(kBoard1), Lit({{5, 48}}));
    // "pb" is not "PB": output 8 keeps the cleared intensity but is switched on by its SB line.
    EXPECT_EQ(View(kBoard2), Lit({{7, 130}, {8, 48}}, 5));
    EXPECT_EQ(View(kBoard16), Lit({}));
    // The whole order on the wire: all off first, then the pending values of every board.
    const std::vector<Report> board1 = To(kBoard1);
    ASSERT_EQ(board1.size(), 6u);
    EXPECT_EQ(board1[0], Sba(0, 0, 0, 0, 2));
}

TEST_F(LightingTest, DefaultFileAndFallbacks) {
    struct Case {
        const char* name;
        const char* rom;
        bool withDefault;
        BoardView board1;
    };
    const Case cases[] = {
        {"own file", "galaga", true, Lit({{1, 48}})},
        {"own file, other case", "GALAGA", true, Lit({{1, 48}})},
        {"no own file", "digdug", true, Lit({{2, 48}})},
        {"not a plain name", "..\\leds\\galaga", true, Lit({{2, 48}})},
        {"slash", "x/../galaga", true, Lit({{2, 48}})},
        {"empty", "", true, Lit({{2, 48}})},
        {"nothing at all", "digdug", false, BoardView{{}, Sba(0, 0, 0, 0, 2)}},
    };
    for (const Case& c : cases) {
        files.AddFile("leds\\galaga.led", "A/PB:1,1;48\r\nA/SB:1,1\r\n");
        if (c.withDefault)
            files.AddFile("leds\\_Default.led", "A/PB:1,2;48\r\nA/SB:1,2\r\n");
        else
            files.Remove("leds\\_Default.led");
        Make();
        lighting->LoadGameLighting(c.rom);
        const BoardView view = View(kBoard1);
        if (std::string(c.name) == "nothing at all")
            EXPECT_EQ(view.sba, c.board1.sba) << c.name; // only the all-off went out
        else
            EXPECT_EQ(view, c.board1) << c.name;
    }
}

TEST_F(LightingTest, CommentsOnlyStillApplies) {
    files.AddFile("leds\\_Default.led", "// nothing lit\r\n// at all\r\n");
    Make();
    lighting->LoadGameLighting("x");
    EXPECT_EQ(To(kBoard1).size(), 6u) << "all off, then APPLY's PBA and SBA";
    EXPECT_EQ(View(kBoard1), Lit({}));
}

TEST_F(LightingTest, GarbageLinesAreLoggedAndSkipped) {
    files.AddFile("leds\\_Default.led", "garbage\r\nA/PB:1,3;48\r\n\x01\x02\r\nA/SB:1,3\r\nA/SB:99,3\r\n");
    Make();
    lighting->LoadGameLighting("x");
    EXPECT_EQ(View(kBoard1), Lit({{3, 48}}));
    EXPECT_TRUE(log.Contains(std::string(texts::kLightingLinesIgnoredPrefix) + "leds\\_Default.led: 2\r\n"))
        << log.Text();
}

TEST_F(LightingTest, DisabledDoesNothingAndSelectionFollowsTheMenuMode) {
    files.AddFile("leds\\_Default.led", "A/PB:1,2;48\r\nA/SB:1,2\r\n");
    Make();
    config().LEDWIZMODESELECT = LightingMode::AllOn;
    lighting->SelectionChanged("x");
    EXPECT_TRUE(To(kBoard1).empty()) << "only mode 7 lights the selection";
    config().LEDWIZMODESELECT = LightingMode::GameLighting;
    lighting->SelectionChanged("x");
    EXPECT_EQ(View(kBoard1), Lit({{2, 48}}));
    fake.ClearWritten();
    config().LEDWIZENABLED = YesNoFlag("yes");
    lighting->SelectionChanged("x");
    lighting->EnterGameMode();
    lighting->EnterScreenSaverMode();
    lighting->RunSequence("seq");
    EXPECT_TRUE(To(kBoard1).empty());
}

TEST_F(LightingTest, ModeTables) {
    struct Case {
        int mode;
        std::vector<Report> screenSaver; // what board 1 takes
        bool gameActs;
    };
    const Report on = Sba(255, 255, 255, 255, 2);
    auto pba = [](uint8_t level) {
        const Report r = {0, level, level, level, level, level, level, level, level};
        return std::vector<Report>{r, r, r, r};
    };
    auto with = [](std::vector<Report> a, Report b) {
        a.push_back(b);
        return a;
    };
    const std::vector<Case> cases = {
        {1, with(pba(48), on), true},        {2, {Sba(0, 0, 0, 0, 2)}, true}, {3, with(pba(129), on), true},
        {4, with(pba(130), on), true},       {5, with(pba(131), on), true},  {6, with(pba(132), on), true},
        {7, {}, false},                      {0, {}, false},                 {10, {}, false},
    };
    Make();
    for (const Case& c : cases) {
        config().LEDWIZMODESCREENSAVER = c.mode;
        config().LEDWIZMODEJEU = c.mode;
        fake.ClearWritten();
        lighting->EnterScreenSaverMode();
        EXPECT_EQ(To(kBoard1), c.screenSaver) << "screen saver " << c.mode;
        fake.ClearWritten();
        lighting->EnterGameMode();
        EXPECT_EQ(To(kBoard1), c.gameActs ? c.screenSaver : std::vector<Report>{}) << "game " << c.mode;
    }
}

TEST_F(LightingTest, SequenceLinesOnTheWire) {
    std::string pba16 = "PBA:16";
    for (int i = 1; i <= 32; ++i)
        pba16 += "," + std::to_string(i == 32 ? 50 : 0);
    files.AddFile("seq\\event.seq", "// demo\r\nSBA:1,255,0,0,0,2\r\nWAIT:0\r\nFDEL:0\r\n" + pba16 +
                                        "\r\nBOGUS:1\r\nSBA:17,1,1,1,1,1\r\n");
    Make();
    lighting->RunSequence("seq\\event.seq");
    ASSERT_TRUE(WaitIdle());
    const std::vector<Report> board1 = To(kBoard1);
    ASSERT_GE(board1.size(), 1u);
    EXPECT_EQ(board1[0], Sba(255, 0, 0, 0, 2));
    const std::vector<Report> board16 = To(kBoard16);
    ASSERT_GE(board16.size(), 4u);
    EXPECT_EQ(board16[3], (Report{0, 0, 0, 0, 0, 0, 0, 0, 130})) << "the 32nd value goes to output 32";
    // The pass ends with APPLY: every board gets the pending values.
    EXPECT_EQ(board1.back()[1], 64);
    EXPECT_TRUE(log.Contains(std::string(texts::kLightingLinesIgnoredPrefix) + "seq\\event.seq: 1\r\n"));
}

TEST_F(LightingTest, FadeSteps) {
    std::string fad = "FAD:1";
    for (int i = 0; i < 32; ++i)
        fad += ",48";
    files.AddFile("fade.seq", fad + "\r\n");
    Make();
    lighting->RunSequence("fade.seq");
    ASSERT_TRUE(WaitIdle());
    std::vector<Report> board1 = To(kBoard1);
    // 53 stepped PBAs, then one with the targets, then APPLY (PBA and SBA).
    ASSERT_EQ(board1.size(), (53 + 1 + 1) * 4 + 1u);
    for (int step = 0; step < 53; ++step) {
        const uint8_t level = static_cast<uint8_t>(std::min(step + 1, 48));
        EXPECT_EQ(board1[step * 4][1], level) << "step " << step; // a fade starts from levels 0
    }
    EXPECT_EQ(board1[47 * 4][1], 48) << "the 48th step is already at the target";
    EXPECT_EQ(board1[53 * 4][1], 48);
}

TEST_F(LightingTest, SelectionDuringAnAnimationChangesNothingAndLoadingReplacesTheList) {
    files.AddFile("long.seq", "SBA:1,1,0,0,0,2\r\nWAIT:99999999\r\n");
    files.AddFile("short.seq", "SBA:1,2,0,0,0,2\r\n");
    files.AddFile("leds\\_Default.led", "A/PB:1,2;48\r\nA/SB:1,2\r\n");
    Make(false);
    lighting->RunSequence("long.seq");
    EXPECT_TRUE(lighting->Animator().Running());
    driver->Flush();
    fake.ClearWritten();
    lighting->LoadGameLighting("x");
    EXPECT_TRUE(To(kBoard1).empty());
    // While it runs, a new sequence joins the list; the player is still one.
    lighting->RunSequence("short.seq");
    EXPECT_EQ(lighting->Animator().PlaybackSize(), 3u);
    lighting->ShutDown();
    EXPECT_FALSE(lighting->Animator().Running());
}

TEST_F(LightingTest, EachLoadReplacesTheListWhenNothingRuns) {
    files.AddFile("a.seq", "SBA:1,1,0,0,0,2\r\nSBA:1,3,0,0,0,2\r\n");
    files.AddFile("b.seq", "SBA:1,2,0,0,0,2\r\n");
    Make();
    lighting->RunSequence("a.seq");
    ASSERT_TRUE(WaitIdle());
    fake.ClearWritten();
    lighting->RunSequence("b.seq");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(lighting->Animator().PlaybackSize(), 1u);
    EXPECT_EQ(To(kBoard1)[0], Sba(2, 0, 0, 0, 2)) << "b plays alone, not after a";
}

TEST_F(LightingTest, ExitEndsALoopingAnimationWithAllOffLast) {
    files.AddFile("loop.seq", "SBA:1,255,255,0,0,3\r\nWAIT:99999999\r\nFDEL:99999999\r\nFAD:1,48,48\r\n");
    config().LEDWIZMODESCREENSAVER = LightingMode::SequenceLoop;
    config().LEDWIZMODESCREENSAVERSCRIPT = "loop.seq";
    config().GPWIZENABLED = YesNoFlag("YES");
    fake.Plug(7, false);
    Make(false);
    state.flags.attract = true; // attract mode never ends on its own
    lighting->EnterScreenSaverMode();
    ASSERT_TRUE(lighting->Animator().Running());
    const auto start = std::chrono::steady_clock::now();
    lighting->ShutDown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(lighting->Animator().Running());
    for (uint16_t product : {kBoard1, kBoard2, kBoard16}) {
        const std::vector<Report> wire = fake.WrittenTo(product);
        ASSERT_FALSE(wire.empty());
        EXPECT_EQ(wire.back(), Sba(0, 0, 0, 0, 2)) << product;
    }
    EXPECT_EQ(fake.WrittenTo(7).back(), ledwiz::EncodeGpWizMode(0));
    EXPECT_EQ(state.checkPoints.front(), texts::kCheckPoint8);
    // Nothing starts once the front end is leaving.
    lighting->EnterScreenSaverMode();
    EXPECT_FALSE(lighting->Animator().Running());
}

TEST_F(LightingTest, AnExitSequencePlaysToItsEndBeforeAllOff) {
    files.AddFile("bye.seq", "SBA:1,9,0,0,0,2\r\nWAIT:30\r\nSBA:1,7,0,0,0,2\r\n");
    config().LEDWIZEVENT4 = YesNoFlag("YES");
    Make(); // every state on the wire, none collapsed
    lighting->RunSequence("bye.seq");
    lighting->ShutDown();
    const std::vector<Report> wire = fake.WrittenTo(kBoard1);
    EXPECT_NE(std::find(wire.begin(), wire.end(), Sba(7, 0, 0, 0, 2)), wire.end()) << "the last line was played";
    EXPECT_EQ(wire.back(), Sba(0, 0, 0, 0, 2));
}

TEST_F(LightingTest, ExitWithLampsDisabled) {
    config().LEDWIZENABLED = YesNoFlag("NO");
    config().GPWIZENABLED = YesNoFlag("YES");
    for (uint16_t unit : {7, 8, 9, 10})
        fake.Plug(unit, false);
    Make();
    lighting->ShutDown();
    EXPECT_TRUE(fake.WrittenTo(kBoard1).empty()) << "no all-off without LEDWIZENABLED";
    for (uint16_t unit : {7, 8, 9, 10})
        EXPECT_EQ(fake.WrittenTo(unit), (std::vector<Report>{ledwiz::EncodeGpWizMode(0)})) << unit;
}

TEST_F(LightingTest, RandomLightingWithAnEmptyPauseRange) {
    for (auto [low, high] : {std::pair{0, 0}, std::pair{5, 2}}) {
        config().LEDWIZMODESCREENSAVER = LightingMode::RandomBlinking;
        config().LEDWIZSCREENSAVERDELAYLOW = low;
        config().LEDWIZSCREENSAVERDELAYHIGH = high;
        Make();
        lighting->EnterScreenSaverMode();
        ASSERT_TRUE(WaitIdle());
        for (uint16_t product : {kBoard1, kBoard16}) {
            const std::vector<Report> wire = To(product);
            ASSERT_GE(wire.size(), 5u);
            for (int chunk = 0; chunk < 4; ++chunk)
                for (int i = 1; i <= 8; ++i)
                    EXPECT_LT(wire[chunk][i], 48);
            const Report& sba = wire[4];
            EXPECT_EQ(sba[1], 64);
            for (int i = 2; i <= 5; ++i)
                EXPECT_LE(sba[i], 254);
            EXPECT_GE(sba[6], 1);
            EXPECT_LE(sba[6], 6);
        }
    }
}

TEST_F(LightingTest, GpWizWithoutModeFile) {
    config().GPWIZENABLED = YesNoFlag("YES");
    config().GPWIZFRONTENDMODE = 2;
    fake.Plug(7, false);
    Make();
    state.checkPoints = {"old"};
    lighting->GameLaunching("pacman");
    EXPECT_EQ(state.checkPoints,
              (std::vector<std::string>{"FileName:control.gpwiz", "Current Dir:C:\\quelix",
                                        "FILE NOT FOUND!!! Stay in FE mode!", "#CHECK POINT 3", "GP49Mode.exe 7 2",
                                        "GP49Mode.exe 8 2", "GP49Mode.exe 9 2", "GP49Mode.exe 10 2"}));
    EXPECT_EQ(fake.WrittenTo(7), (std::vector<Report>{ledwiz::EncodeGpWizMode(2)}));
    EXPECT_EQ(lighting->UnitRecord(7).lastStatus, "Success");
    EXPECT_EQ(lighting->UnitRecord(8).lastStatus, "Error");
    EXPECT_EQ(lighting->UnitRecord(8).lastCommand, "GP49Mode.exe 8 2");
    EXPECT_EQ(lighting->UnitRecord(8).lastError, texts::kGpWizNotFound);
    EXPECT_FALSE(log.Contains(texts::kRunError)) << "an absent unit is shown by the overlay, not logged";
}

TEST_F(LightingTest, GpWizGameModes) {
    config().GPWIZENABLED = YesNoFlag("YES");
    files.AddFile("control.gpwiz", "//mspacman=9\r\nMsPacMan=5\r\ngalaga=260\r\n");
    fake.Plug(7, false);
    Make();
    lighting->BackToFrontEnd();
    EXPECT_EQ(lighting->ActivationCount(), 1);
    lighting->ApplyGameGpWizMode("MsPacMan");
    EXPECT_EQ(lighting->ActivationCount(), 0);
    EXPECT_EQ(state.checkPoints[3], "mspacman FOUND! Value : 5");
    EXPECT_EQ(state.checkPoints[4], "#CHECK POINT 4");
    EXPECT_EQ(state.checkPoints[5], "Time Stamp:5000");
    EXPECT_EQ(state.checkPoints[6], "GP49Mode.exe 7 5");
    lighting->ApplyGameGpWizMode("galaga");
    lighting->ApplyGameGpWizMode("digdug");
    EXPECT_EQ(state.checkPoints[3], "#CHECK POINT 5");
    EXPECT_EQ(fake.WrittenTo(7), (std::vector<Report>{ledwiz::EncodeGpWizMode(3), ledwiz::EncodeGpWizMode(5),
                                                       ledwiz::EncodeGpWizMode(4), ledwiz::EncodeGpWizMode(3)}));
    EXPECT_EQ(lighting->UnitRecord(7).previousCommand, "GP49Mode.exe 7 4") << "the low eight bits of 260";
}

TEST_F(LightingTest, GpWizTimeLimit) {
    config().GPWIZTIMEOUT = 20;
    fake.Plug(9, false);
    Make();
    fake.HoldWrites(); // a unit that never takes the report
    lighting->SetGpWizMode(9, 4);
    fake.ReleaseWrites();
    EXPECT_EQ(lighting->UnitRecord(9).lastStatus, "Error");
    EXPECT_EQ(lighting->UnitRecord(9).lastError, "timed out");
    EXPECT_TRUE(log.Contains("Run Error:\r\nGP49Mode.exe 9 4\r\n"));
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_EQ(screen.texts[0].text, "Run Error:");
    EXPECT_EQ(screen.texts[1].text, "GP49Mode.exe 9 4");
    EXPECT_EQ(clock.Ticks(), 5000u + 2000u) << "shown for two seconds";
}

TEST_F(LightingTest, DeviceLogOverlay) {
    fake.Unplug(kBoard1, false);
    fake.Plug(10, false);
    Make();
    state.checkPoints = {"#CHECK POINT 6"};
    lighting->DrawHardwareStatus();
    const auto& texts = screen.texts;
    ASSERT_EQ(texts.size(), 1u + 1u + 4u * 5u + 16u);
    EXPECT_EQ(texts[0].text, "Screen has been activated :0 times");
    EXPECT_EQ(texts[0].y, 10);
    EXPECT_EQ(texts[0].height, 10);
    EXPECT_EQ(texts[0].colour, 0x0064FF64u);
    EXPECT_EQ(texts[1].text, "#CHECK POINT 6");
    EXPECT_EQ(texts[1].y, 20);
    EXPECT_EQ(texts[1].colour, 0x00FFFFFFu);
    EXPECT_EQ(texts[2].text, "GPWIZ49 #1 NOT Found! (0x7)");
    EXPECT_EQ(texts[2].colour, 0x003232FFu);
    EXPECT_EQ(texts[3].text, "GPWIZ49 #1 previous command :");
    EXPECT_EQ(texts[3].colour, 0x0000FFFFu);
    EXPECT_EQ(texts[5].text, "GPWIZ49 #1 last status : ");
    EXPECT_EQ(texts[17].text, "GPWIZ49 #4 Found! (0xa)");
    EXPECT_EQ(texts[17].colour, 0x0064FF64u);
    EXPECT_EQ(texts[22].text, "LED-WIZ #1 NOT Found! (0xf0)");
    EXPECT_EQ(texts[22].colour, 0x003232FFu);
    EXPECT_EQ(texts[23].text, "LED-WIZ #2 Found! (0xf1)");
    EXPECT_EQ(texts.back().text, "LED-WIZ #16 Found! (0xff)");
}

TEST_F(LightingTest, NoBoardIsLoggedOnce) {
    for (uint16_t product : {kBoard1, kBoard2, kBoard16})
        fake.Unplug(product, false);
    Make();
    lighting->InitBoards();
    lighting->InitBoards();
    const std::string text = log.Text();
    EXPECT_EQ(text.find(texts::kNoBoardFound), text.rfind(texts::kNoBoardFound));
    EXPECT_NE(text.find(texts::kNoBoardFound), std::string::npos);
    lighting->LoadGameLighting("x"); // nothing to write to, nothing waits
}

TEST_F(LightingTest, ScriptMethods) {
    config().LEDWIZENABLED = YesNoFlag("NO"); // the script methods do not look at it
    Make();
    EXPECT_TRUE(lighting->LedWizInit(2));
    EXPECT_FALSE(lighting->LedWizInit(3));
    EXPECT_FALSE(lighting->LedWizInit(17));
    lighting->LedWizClearProfiles();
    lighting->LedWizClearStates();
    lighting->LedWizSetIntensity(2, 3, 51);
    lighting->LedWizSetState(2, 3, true);
    lighting->LedWizSetState(2, 4, true);
    lighting->LedWizSetState(2, 4, false); // off addresses board 2 as on does
    lighting->LedWizSetState(100000000, 1, true);
    lighting->LedWizSend();
    EXPECT_EQ(View(kBoard2), Lit({{3, 131}}));
}

TEST_F(LightingTest, GameLaunchLightsTheGameAndSetsItsMode) {
    files.AddFile("leds\\pacman.led", "A/PB:1,4;49\r\nA/SB:1,4\r\n");
    files.AddFile("control.gpwiz", "pacman=4\r\n");
    config().LEDWIZMODEJEU = LightingMode::GameLighting;
    config().GPWIZENABLED = YesNoFlag("YES");
    fake.Plug(8, false);
    Make();
    lighting->GameLaunching("pacman");
    EXPECT_EQ(View(kBoard1), Lit({{4, 129}}));
    EXPECT_EQ(fake.WrittenTo(8), (std::vector<Report>{ledwiz::EncodeGpWizMode(4)}));
    // Losing the foreground to the game: mode 7 was applied at launch, nothing more now.
    fake.ClearWritten();
    lighting->EnterGameMode();
    EXPECT_TRUE(To(kBoard1).empty());
    // Back in the menu: the front-end mode, with its check points.
    config().GPWIZFRONTENDMODE = 11;
    lighting->BackToFrontEnd();
    EXPECT_EQ(fake.WrittenTo(8), (std::vector<Report>{ledwiz::EncodeGpWizMode(11)}));
    EXPECT_EQ(state.checkPoints[state.checkPoints.size() - 6], "#CHECK POINT 1");
    EXPECT_EQ(state.checkPoints[state.checkPoints.size() - 5], "Time Stamp:5000");
}

TEST_F(LightingTest, AHundredThousandLineSequence) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += i % 3 == 0 ? "SBA:1," + std::to_string(i % 255) + ",0,0,0,2\r\n" : (i % 3 == 1 ? "garbage\r\n" : "WAIT:0\r\n");
    files.AddFile("big.seq", text);
    Make(false);
    lighting->RunSequence("big.seq");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(lighting->Animator().PlaybackSize(), 100000u);
    EXPECT_TRUE(log.Contains(std::string(texts::kLightingLinesIgnoredPrefix) + "big.seq: 33333\r\n"));
    // The pass's last SBA, then APPLY's pending state, which the writer ends with.
    EXPECT_EQ(To(kBoard1).back(), Sba(0, 0, 0, 0, 2));
}

TEST_F(LightingTest, BoardUnpluggedDuringASequence) {
    files.AddFile("loop.seq", "SBA:1,255,0,0,0,2\r\nSBA:2,255,0,0,0,2\r\nWAIT:1\r\nSBA:1,0,0,0,0,2\r\n");
    Make(false);
    state.flags.attract = true;
    // Waits for the worker to have written more to a board (not for time to pass).
    auto more = [&](uint16_t product) {
        const size_t before = fake.WrittenTo(product).size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fake.WrittenTo(product).size() <= before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_GT(fake.WrittenTo(product).size(), before);
    };
    lighting->RunSequence("loop.seq");
    more(kBoard1);
    fake.Unplug(kBoard1);
    more(kBoard2);
    more(kBoard2);
    fake.Plug(kBoard1);
    more(kBoard1);
    EXPECT_TRUE(lighting->Animator().Running()) << "the animation goes on for the other boards";
    lighting->ShutDown();
    EXPECT_EQ(fake.WrittenTo(kBoard1).back(), Sba(0, 0, 0, 0, 2)) << "the board that came back ends off too";
    EXPECT_EQ(fake.WrittenTo(kBoard2).back(), Sba(0, 0, 0, 0, 2));
}

} // namespace
} // namespace quelix
