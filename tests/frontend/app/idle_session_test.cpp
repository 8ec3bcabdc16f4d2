// The idle side in the running front end, on the virtual clock through the test driver: the exit
// password, leaving and its closing screen, power-off through a fake bus, leaving on a stop request,
// the slide show, the music key, the play queue and the demo games.
#include "frontend/app/app_texts.h"
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_writer.h"
#include "frontend/app/idle/idle_texts.h"
#include "frontend/display/media/media_texts.h"
#include "frontend/lighting/lighting_texts.h"
#include "platform/ledwiz/fake_transport.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

constexpr const char* kPasswordConfig = "PASSWORDENABLED=YES\r\nPASSWORD=ABC123\r\n";

// "at T key CODE" for each character of text, 50 ms apart from `from`.
std::string TypeKeys(std::string_view text, uint32_t from) {
    std::string script;
    for (char c : text) {
        script += "at " + std::to_string(from) + " key " + std::to_string(static_cast<unsigned char>(c)) + "\n";
        from += 50;
    }
    return script;
}

size_t Count(const std::string& text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Whether the frame holds any pixel of that colour inside the rectangle.
bool AnyPixel(const MenuCabinet& cabinet, int left, int top, int right, int bottom, uint16_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (cabinet.Pixel(x, y) == colour)
                return true;
    return false;
}

TEST(IdleSessionTest, TheRightPasswordLeavesAndIsNeverLogged) {
    MenuCabinet cabinet({"breakout", "pong"}, true, kPasswordConfig);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 27\n" + TypeKeys("ABC", 300) + "at 500 shot prompt\nend 600\n");
    EXPECT_FALSE(cabinet.session->Quit());
    EXPECT_TRUE(cabinet.subsystems.idle.PasswordPromptOpen());
    // Masked: a star for each code typed, an X for the rest; the prompt covers the menu.
    EXPECT_EQ(cabinet.subsystems.idle.MaskedEntry(), "***XXX");
    EXPECT_FALSE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour));
    EXPECT_TRUE(AnyPixel(cabinet, 50, 100, 300, 140, 0xFFFF));

    cabinet.Run(TypeKeys("123", 700) + "end 1200\n");
    EXPECT_TRUE(cabinet.session->Quit());
    EXPECT_EQ(cabinet.session->ExitCode(), 0);
    const std::string log = cabinet.session->log.Text();
    EXPECT_EQ(log.find("ABC123"), std::string::npos);
    EXPECT_EQ(log.find("ABC"), std::string::npos);
    EXPECT_EQ(log.find(texts::kPasswordRefused), std::string::npos);
    // What was drawn: the prompt and its mask, never a typed character.
    auto* drawn = dynamic_cast<BlockTextRenderer*>(cabinet.session->ownText.get());
    ASSERT_NE(drawn, nullptr);
    bool sawMask = false;
    for (const auto& call : drawn->calls) {
        sawMask = sawMask || call.text == "***XXX";
        EXPECT_EQ(call.text.find("ABC"), std::string::npos) << call.text;
    }
    EXPECT_TRUE(sawMask);
}

TEST(IdleSessionTest, AWrongPasswordClosesThePromptAndTheMenuGoesOn) {
    MenuCabinet cabinet({"breakout", "pong"}, true, kPasswordConfig);
    ASSERT_TRUE(cabinet.Start());
    // Keys typed at the prompt do not move the menu (40 is Down).
    cabinet.Run("at 100 key 27\n" + TypeKeys("\x28" "BC12", 300) + TypeKeys("4", 600) + "end 900\n");
    EXPECT_FALSE(cabinet.session->Quit());
    EXPECT_FALSE(cabinet.subsystems.idle.PasswordPromptOpen());
    EXPECT_FALSE(cabinet.subsystems.idle.PasswordAccepted());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_EQ(Count(cabinet.session->log.Text(), texts::kPasswordRefused), 1u);
    // The menu is back, and the next Escape opens a new attempt.
    EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour));
    cabinet.Run("at 1000 key 27\n" + TypeKeys("ABC123", 1200) + "end 1800\n");
    EXPECT_TRUE(cabinet.session->Quit());
}

TEST(IdleSessionTest, AHeldKeyIsOneCodeAndEscapeStartsTheEntryAgain) {
    MenuCabinet cabinet({"breakout", "pong"}, true, "PASSWORDENABLED=YES\r\nPASSWORD=AABC12\r\n");
    ASSERT_TRUE(cabinet.Start());
    // A held A repeats as key presses without a release: one code.
    cabinet.Run("at 100 key 27\nat 300 keydown 65\nat 330 keydown 65\nat 360 keydown 65\nat 390 keyup 65\n"
                "end 500\n");
    EXPECT_EQ(cabinet.subsystems.idle.MaskedEntry(), "*XXXXX");
    cabinet.Run("at 600 key 27\nend 700\n");
    EXPECT_TRUE(cabinet.subsystems.idle.PasswordPromptOpen());
    EXPECT_EQ(cabinet.subsystems.idle.MaskedEntry(), "XXXXXX");
    cabinet.Run(TypeKeys("AABC12", 800) + "end 1300\n");
    EXPECT_TRUE(cabinet.session->Quit());
}

TEST(IdleSessionTest, ThePasswordAlsoGuardsTheExitZone) {
    MenuCabinet cabinet({"breakout", "pong"}, true, std::string(kPasswordConfig) + "SHUTDOWN=YES\r\n");
    // The run zone of the demo layout becomes the "EXIT" zone.
    auto bytes = cabinet.files.ReadFile("layouts\\Demo\\Layout.cfg");
    ASSERT_TRUE(bytes);
    LayoutText text;
    LayoutDocument document;
    ReadLayoutBytes(*bytes, text, document, LayoutReadContext{});
    LayoutSource source;
    source.globals = document.globals;
    source.objects = document.objects;
    ASSERT_EQ(source.objects[kKindClickZone1 + 2].action, "RUNGAME");
    source.objects[kKindClickZone1 + 2].action = "EXIT";
    const LayoutWriteResult written = FormatLayout(source);
    ASSERT_TRUE(written.ok) << written.error;
    cabinet.files.AddFile("layouts\\Demo\\Layout.cfg", written.bytes);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 click 400 100\nend 300\n");
    EXPECT_FALSE(cabinet.session->Quit());
    EXPECT_TRUE(cabinet.subsystems.idle.PasswordPromptOpen());
    cabinet.Run(TypeKeys("ABC123", 400) + "end 1000\n");
    EXPECT_TRUE(cabinet.session->Quit());
    // The zone's way out: the power-off, no closing screen and no plug-in exit.
    EXPECT_EQ(cabinet.session->systemBus.calls.size(), 1u);
    EXPECT_FALSE(cabinet.session->state->flags.exiting);
}

TEST(IdleSessionTest, TheClosingScreenPausesOnlyForGreetings) {
    for (const bool greetings : {false, true}) {
        MenuCabinet cabinet({"breakout", "pong"}, true, greetings ? "GREETINGS=YES\r\n" : "GREETINGS=NO\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 27\nend 10000\n");
        ASSERT_TRUE(cabinet.session->Quit());
        const uint32_t took = cabinet.session->Elapsed() - 100;
        if (greetings) {
            EXPECT_GE(took, 3000u);
            EXPECT_LT(took, 3300u);
        } else {
            EXPECT_LT(took, 200u);
        }
        EXPECT_TRUE(cabinet.session->state->flags.exiting);
        // The last frame is the closing screen: white text on black, no menu.
        EXPECT_FALSE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour)) << greetings;
        if (greetings) {
            EXPECT_TRUE(AnyPixel(cabinet, 0, 110, 640, 140, 0xFFFF)); // the thanks page under the banner
        } else {
            EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 200, 20, 0xFFFF));
        }
    }
}

TEST(IdleSessionTest, PowerOffGoesToLogindAndFallsBackToTheCommand) {
    {
        MenuCabinet cabinet({"breakout"}, false, "SHUTDOWN=YES\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 27\nend 500\n");
        EXPECT_TRUE(cabinet.session->Quit());
        ASSERT_EQ(cabinet.session->systemBus.calls.size(), 1u);
        EXPECT_EQ(cabinet.session->systemBus.calls[0].member, "PowerOff");
        EXPECT_NE(cabinet.session->log.Text().find(texts::kPowerOffRequested), std::string::npos);
        EXPECT_TRUE(cabinet.session->processes.started.empty());
    }
    {
        MenuCabinet cabinet({"breakout"}, false, "SHUTDOWN=YES\r\n");
        cabinet.session->systemBus.refuse = true;
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 27\nend 500\n");
        EXPECT_TRUE(cabinet.session->Quit());
        ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
        EXPECT_EQ(cabinet.session->processes.started[0].arguments, PowerOffFallbackCommand());
        EXPECT_NE(cabinet.session->log.Text().find(texts::kPowerOffRefusedPrefix), std::string::npos);
    }
    {
        // Without SHUTDOWN nothing is asked.
        MenuCabinet cabinet({"breakout"}, false);
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 27\nend 500\n");
        EXPECT_TRUE(cabinet.session->Quit());
        EXPECT_TRUE(cabinet.session->systemBus.calls.empty());
    }
}

TEST(IdleSessionTest, APreviewNeverPowersOff) {
    testing::MenuCabinet cabinet({"breakout"}, false, "SHUTDOWN=YES\r\nPASSWORDENABLED=YES\r\nPASSWORD=ABC123\r\n");
    cabinet.session->state->flags.preview = true;
    cabinet.session->state->commandLine.preview = true;
    cabinet.session->state->commandLine.previewPath = "layouts\\Demo\\Layout.cfg";
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 27\nend 500\n");
    // The preview leaves at once, without the prompt, and does not switch the machine off.
    EXPECT_TRUE(cabinet.session->Quit());
    EXPECT_TRUE(cabinet.session->systemBus.calls.empty());
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    EXPECT_NE(cabinet.session->log.Text().find(texts::kPowerOffSkippedInPreview), std::string::npos);
}

TEST(IdleSessionTest, AStopRequestRunsTheExitSteps) {
    ledwiz::FakeTransport fake;
    fake.Plug(0xF0, false);
    fake.Plug(7, false);
    MenuCabinet cabinet({"breakout", "pong"}, true,
                        std::string(kPasswordConfig) +
                            "NOWRITE=NO\r\nLEDWIZENABLED=YES\r\nGPWIZENABLED=YES\r\nGPWIZFRONTENDMODE=2\r\n"
                            "SHUTDOWN=YES\r\nGREETINGS=YES\r\n",
                        &fake);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\nat 200 terminate\nend 5000\n");
    ASSERT_TRUE(cabinet.session->Quit());
    EXPECT_EQ(cabinet.session->ExitCode(), 0);
    // No password, no power-off of its own, no greeting pause: but the position is saved, the lamps
    // are off and the joystick units are in mode 0.
    EXPECT_LT(cabinet.session->Elapsed(), 1000u);
    EXPECT_TRUE(cabinet.session->systemBus.calls.empty());
    EXPECT_TRUE(cabinet.files.IsFile("Quelix.cfg.mem"));
    EXPECT_NE(cabinet.session->log.Text().find(texts::kLeavingOnSignal), std::string::npos);
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_EQ(fake.WrittenTo(7).back(), ledwiz::EncodeGpWizMode(0));
}

// -- The slide show --

struct SlideShow {
    explicit SlideShow(bool keepRatio)
        : cabinet({"breakout", "pong"}, true,
                  std::string("SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nSCREENSAVERDIR=saver\\\r\n"
                              "SCREENSAVEREXTENSION=png\r\nSCREENSAVERKEEPRATIO=") +
                      (keepRatio ? "YES" : "NO") + "\r\n") {
        cabinet.WritePicture("saver\\a.png", 64, 32, kWide);
        cabinet.files.AddFile("saver\\b.png", "this is no picture");
        cabinet.WritePicture("saver\\c.png", 32, 64, kTall);
    }
    static constexpr uint16_t kWide = Rgb565(255, 0, 255);
    static constexpr uint16_t kTall = Rgb565(0, 255, 255);
    MenuCabinet cabinet;
};

TEST(IdleSessionTest, TheSlideShowStretchesEachPictureInTurn) {
    SlideShow show(false);
    ASSERT_TRUE(show.cabinet.Start());
    // The names come in the folder's order; find where each one is.
    const auto& names = show.cabinet.subsystems.idle.SaverPictures();
    ASSERT_EQ(names.size(), 3u);
    // The first picture comes more than 5 s after the last change (start-up, on the virtual clock).
    show.cabinet.Run("end 4500\n");
    EXPECT_EQ(show.cabinet.Pixel(0, 0), show.cabinet.Pixel(639, 479));
    // Fifteen seconds later three pictures have been shown, each over the whole screen or (the broken
    // one) a black screen, and the broken one was logged once.
    std::vector<std::string> seen;
    for (uint32_t t = 4500; t < 20000; t += 500) {
        show.cabinet.Run("end " + std::to_string(t) + "\n");
        const uint16_t pixel = show.cabinet.Pixel(320, 240);
        const std::string what = pixel == SlideShow::kWide ? "a" : pixel == SlideShow::kTall ? "c" : pixel == 0 ? "b" : "?";
        if (seen.empty() || seen.back() != what)
            seen.push_back(what);
        EXPECT_EQ(show.cabinet.Pixel(0, 0), pixel) << t;
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "?"), 0);
    EXPECT_EQ(Count(show.cabinet.session->log.Text(), texts::kSaverPictureUnreadablePrefix), 1u);
    // A key brings the menu back at once.
    show.cabinet.Run("at 20100 key 40\nend 20300\n");
    EXPECT_TRUE(AnyPixel(show.cabinet, 0, 0, 640, 480, testing::kBackgroundColour));
}

TEST(IdleSessionTest, TheSlideShowKeepsTheRatioAndWaitsForItsNextPicture) {
    SlideShow show(true);
    ASSERT_TRUE(show.cabinet.Start());
    show.cabinet.Run("end 4500\n");
    const size_t framesBefore = show.cabinet.session->Presented().PresentedCount();
    const size_t passesBefore = show.cabinet.session->Passes();
    bool sawWide = false;
    bool sawTall = false;
    for (uint32_t t = 5000; t < 25000; t += 500) {
        show.cabinet.Run("end " + std::to_string(t) + "\n");
        if (show.cabinet.Pixel(320, 240) == SlideShow::kWide) {
            sawWide = true;
            // 2:1 fitted into 640 by 480: 640 by 240, centred.
            EXPECT_EQ(show.cabinet.Pixel(320, 119), 0);
            EXPECT_EQ(show.cabinet.Pixel(320, 120), SlideShow::kWide);
            EXPECT_EQ(show.cabinet.Pixel(320, 359), SlideShow::kWide);
            EXPECT_EQ(show.cabinet.Pixel(320, 360), 0);
        } else if (show.cabinet.Pixel(320, 240) == SlideShow::kTall) {
            sawTall = true;
            // 1:2: 320 by 480 from x 160.
            EXPECT_EQ(show.cabinet.Pixel(159, 240), 0);
            EXPECT_EQ(show.cabinet.Pixel(160, 240), SlideShow::kTall);
            EXPECT_EQ(show.cabinet.Pixel(479, 240), SlideShow::kTall);
            EXPECT_EQ(show.cabinet.Pixel(480, 240), 0);
        }
    }
    EXPECT_TRUE(sawWide);
    EXPECT_TRUE(sawTall);
    // About 20 s of still show: a frame per picture, and the loop slept between them (a pass every
    // 100 ms at most, not one per display frame).
    EXPECT_LE(show.cabinet.session->Presented().PresentedCount() - framesBefore, 8u);
    EXPECT_LE(show.cabinet.session->Passes() - passesBefore, 230u);
}

TEST(IdleSessionTest, ASaverFolderWithoutPicturesKeepsTheMenuWithoutSpinning) {
    for (const char* delay : {"0", "-5", "1000"}) {
        MenuCabinet cabinet({"breakout"}, true,
                            std::string("SCREENSAVER=YES\r\nSCREENSAVERDIR=nothing\\\r\nSCREENSAVERDELAY=") + delay +
                                "\r\n");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("end 5000\n");
        EXPECT_NE(cabinet.session->log.Text().find(texts::kNoImageFound), std::string::npos);
        EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour)) << delay;
        EXPECT_LE(cabinet.session->Passes(), 400u) << delay;
    }
}

// -- Music and the play queue --

TEST(IdleSessionTest, TheMusicKeyPausesAndResumesAndAPausedPieceIsNotRestarted) {
    MenuCabinet cabinet({"breakout"}, true, "MUSICENABLED=YES\r\nCOCKTAIL=NO\r\n");
    cabinet.files.AddFile("layouts\\Demo\\BkMusic.mp3", "music");
    cabinet.files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                          "PLAYER2_START=50\r\nESCAPE=27\r\nPLAYER2_BT2=77\r\n");
    ASSERT_TRUE(cabinet.Start());
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    ASSERT_TRUE(audio.MusicPlaying());
    const size_t started = audio.musicStarted.size();
    cabinet.Run("at 100 key 77\nend 1000\n");
    EXPECT_TRUE(audio.musicPaused);
    EXPECT_TRUE(cabinet.subsystems.idle.MusicPaused());
    EXPECT_EQ(audio.musicStarted.size(), started);
    cabinet.Run("at 1100 key 77\nend 1300\n");
    EXPECT_FALSE(audio.musicPaused);
    // With no music the key does nothing.
    audio.StopMusic();
    cabinet.subsystems.media.Sounds().StopMusic();
    cabinet.session->state->settings.config.MUSICENABLED = YesNoFlag::FromBool(false);
    cabinet.Run("at 1400 key 77\nend 1600\n");
    EXPECT_FALSE(cabinet.subsystems.idle.MusicPaused());
}

TEST(IdleSessionTest, ThePlayQueuePlaysTheLastQueuedFirst) {
    MenuCabinet cabinet({"breakout", "pong", "rebound"}, true, "JUKEBOX=YES\r\nROMEXTENSION=mp3\r\n");
    ASSERT_TRUE(cabinet.Start());
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    cabinet.Run("end 100\n");
    EXPECT_TRUE(audio.musicStarted.empty()); // an empty queue plays nothing
    cabinet.subsystems.lists.Lists().playQueue = {"breakout", "pong.zip", "rebound"};
    cabinet.session->state->flags.playPending = true;
    std::vector<std::string> order;
    for (uint32_t t = 200; t < 1000; t += 100) {
        cabinet.Run("end " + std::to_string(t) + "\n");
        if (audio.MusicPlaying() && (order.empty() || order.back() != audio.music)) {
            order.push_back(audio.music);
            audio.EndMusic();
        }
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_NE(order[0].find("rebound.mp3"), std::string::npos);
    EXPECT_NE(order[1].find("pong.mp3"), std::string::npos); // cut before its last "."
    EXPECT_NE(order[2].find("breakout.mp3"), std::string::npos);
    EXPECT_FALSE(cabinet.session->state->flags.playPending);
}

TEST(IdleSessionTest, RandomSongsThatFailAreNotTriedOnEveryPass) {
    MenuCabinet cabinet({"breakout", "pong"}, true,
                        "JUKEBOX=YES\r\nAUTORUN=YES\r\nSCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\n"
                        "SCREENSAVERMUSIC=NO\r\nROMEXTENSION=mp3\r\n");
    cabinet.files.AddFile("roms\\breakout.mp3", "not music");
    cabinet.files.AddFile("roms\\pong.mp3", "not music");
    ASSERT_TRUE(cabinet.Start());
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    for (const char* rom : {"breakout", "pong"})
        audio.failing.insert(cabinet.files.HostPath(std::string("roms\\") + rom + ".mp3"));
    cabinet.Run("end 21000\n");
    // Twenty seconds of attract mode: one try every five seconds at most.
    const size_t failures = Count(cabinet.session->log.Text(), texts::kMusicFailedPrefix);
    EXPECT_GE(failures, 1u);
    EXPECT_LE(failures, 5u);
}

// -- Demo games --

TEST(IdleSessionTest, ADemoGameStartsAfterTheDelayAndEndsAtItsTimer) {
    MenuCabinet cabinet({"breakout", "pong"}, true,
                        "AUTORUN=YES\r\nSCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nGAMEDEMODELAY=5000\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 900\n");
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    cabinet.Run("end 1500\n");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_NE(cabinet.session->log.Text().find(texts::kTimerInit), std::string::npos);
    cabinet.Run("at 1600 focus lost\nend 7000\n");
    EXPECT_NE(cabinet.session->log.Text().find(texts::kTerminateProcess), std::string::npos);
}

TEST(IdleSessionTest, AListWithNoGameNeverStartsADemo) {
    MenuCabinet cabinet({}, true, "AUTORUN=YES\r\nSCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 10000\n");
    EXPECT_TRUE(cabinet.session->processes.started.empty());
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// -- The video saver --

Picture565 SolidFrame(uint16_t colour) {
    Picture565 frame;
    frame.width = 16;
    frame.height = 12;
    frame.pixels.assign(16 * 12, colour);
    return frame;
}

TEST(IdleSessionTest, TheVideoSaverPlaysItsVideosInTurnUntilADirectionKey) {
    MenuCabinet cabinet({"breakout", "pong"}, true,
                        "SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nSCREENSAVERUSEVIDEO=YES\r\n"
                        "SCREENSAVERVIDEODIR=videos\r\n");
    constexpr uint16_t kFirst = Rgb565(255, 0, 255), kSecond = Rgb565(0, 255, 255);
    cabinet.files.AddFile("videos\\one.avi", "video");
    cabinet.files.AddFile("videos\\two.AVI", "video");
    cabinet.files.AddFile("videos\\broken.avi", "no video in it");
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("videos\\one.avi"), {{SolidFrame(kFirst), SolidFrame(kFirst)}});
    videos.Add(cabinet.files.HostPath("videos\\two.AVI"), {{SolidFrame(kSecond)}});
    ASSERT_TRUE(cabinet.Start());
    ASSERT_EQ(cabinet.subsystems.idle.SaverVideos().size(), 3u);

    // Each video's frames in turn, over the whole screen, then the next video; the broken one is
    // passed over with one log line. A mouse move meanwhile waits in the queue.
    std::vector<uint16_t> shown;
    cabinet.Run("at 1500 mouse 10 10\nend 1600\n");
    for (int step = 0; step < 12; ++step) {
        videos.Advance();
        cabinet.Run("end " + std::to_string(1700 + step * 100) + "\n");
        const uint16_t pixel = cabinet.Pixel(320, 240);
        EXPECT_EQ(cabinet.Pixel(0, 0), pixel);
        if (shown.empty() || shown.back() != pixel)
            shown.push_back(pixel);
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), kFirst), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), kSecond), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), testing::kBackgroundColour), shown.end());
    EXPECT_EQ(Count(cabinet.session->log.Text(), texts::kSaverVideoUnreadablePrefix), 1u);
    EXPECT_TRUE(cabinet.subsystems.idle.HoldsWindowEvents());

    // Down ends the saver; the menu comes back and the same key moves the selection.
    cabinet.Run("at 3000 keydown 40\nat 3050 keyup 40\nend 3200\n");
    EXPECT_FALSE(cabinet.subsystems.idle.HoldsWindowEvents());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour));
}

TEST(IdleSessionTest, AVideoSaverWithNothingToPlayGivesTheMenuBack) {
    MenuCabinet cabinet({"breakout", "pong"}, true,
                        "SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nSCREENSAVERUSEVIDEO=YES\r\n"
                        "SCREENSAVERVIDEODIR=videos\r\n");
    cabinet.files.AddFile("videos\\broken.avi", "no video in it");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 5000\n");
    EXPECT_FALSE(cabinet.subsystems.idle.HoldsWindowEvents());
    EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour));
    EXPECT_EQ(Count(cabinet.session->log.Text(), texts::kSaverVideoUnreadablePrefix), 1u);
    EXPECT_LE(cabinet.session->Passes(), 2000u);
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// -- The start-up video --

TEST(IdleSessionTest, TheStartUpVideoNeverHoldsStartUpForever) {
    struct Case {
        const char* name;
        bool registered;
        bool keyHeld;
        std::string_view logged;
        uint32_t atMost;
    };
    const Case cases[] = {
        {"does not open", false, false, texts::kIntroVideoUnreadablePrefix, 100},
        {"stalls", true, false, texts::kIntroVideoStalled, kIntroStallMs + 200},
        {"ended by its key", true, true, "", 100},
    };
    for (const Case& c : cases) {
        MenuCabinet cabinet({"breakout"}, true, "USEINTROAVI=YES\r\nINTROAVIFILE=intro.avi\r\n");
        cabinet.files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                              "PLAYER2_START=50\r\nESCAPE=27\r\nPLAYER1_BT1=65\r\n");
        cabinet.files.AddFile("intro.avi", "video");
        if (c.registered)
            cabinet.subsystems.frame.OwnVideos().Add(cabinet.files.HostPath("intro.avi"),
                                                     {{SolidFrame(Rgb565(255, 0, 0))}});
        cabinet.session->keyboard.Set(65, c.keyHeld);
        ASSERT_TRUE(cabinet.Start()) << c.name;
        EXPECT_LE(cabinet.session->Elapsed(), c.atMost) << c.name;
        if (!c.logged.empty()) {
            EXPECT_NE(cabinet.session->log.Text().find(c.logged), std::string::npos) << c.name;
        }
        cabinet.session->keyboard.Set(65, false);
        cabinet.Run("end " + std::to_string(cabinet.session->Elapsed() + 500) + "\n");
        EXPECT_TRUE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour)) << c.name;
    }
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// -- The jukebox's attract text --

TEST(IdleSessionTest, TheAttractTextMovesEveryFiveSecondsEvenWithoutAHeight) {
    for (const char* height : {"480", "0", "-20"}) {
        MenuCabinet cabinet({"breakout"}, true,
                            std::string("JUKEBOX=YES\r\nAUTORUN=YES\r\nSCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\n"
                                        "SCREENSAVERMUSIC=NO\r\nRESOLUTIONY=") +
                                height + "\r\n");
        ASSERT_TRUE(cabinet.Start()) << height;
        auto* drawn = dynamic_cast<BlockTextRenderer*>(cabinet.session->ownText.get());
        ASSERT_NE(drawn, nullptr);
        drawn->calls.clear();
        cabinet.Run("end 17000\n");
        size_t shown = 0;
        for (const auto& call : drawn->calls) {
            if (call.text != texts::kAttractText)
                continue;
            ++shown;
            EXPECT_EQ(call.x, 10);
            EXPECT_GE(call.y, 0);
            EXPECT_LT(call.y, 480);
        }
        // Sixteen seconds of attract mode: a new place every five seconds.
        EXPECT_GE(shown, 2u) << height;
        EXPECT_LE(shown, 4u) << height;
        EXPECT_FALSE(AnyPixel(cabinet, 0, 0, 640, 480, testing::kBackgroundColour)) << height;
    }
}

} // namespace
} // namespace quelix
