// The video list's window on the menu cabinet: the run key plays the selected video with its sound,
// its pictures cover the menu while it plays, the keys go to it meanwhile, and the menu comes back
// when it ends or is stopped.
#include "frontend/app/media_subsystem.h"
#include "frontend/display/media/media_texts.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

constexpr uint16_t kFirst = Rgb565(255, 0, 255), kSecond = Rgb565(0, 255, 255);

Picture565 Solid(uint16_t colour) {
    return Picture565{8, 6, std::vector<uint16_t>(48, colour)};
}

struct VideoCabinet {
    VideoCabinet() : cabinet({"clip1", "clip2"}, true, "VIDEO=YES\r\nROMEXTENSION=avi\r\n") {
        cabinet.files.AddFile("roms\\clip1.avi", "video");
        cabinet.files.AddFile("roms\\clip2.avi", "video");
        videos().Add(cabinet.files.HostPath("roms\\clip1.avi"), {{Solid(kFirst), Solid(kSecond)}, 25.0});
    }
    MemoryVideoSource& videos() { return cabinet.subsystems.frame.OwnVideos(); }
    MediaSubsystem& media() { return cabinet.subsystems.media; }
    // Runs the selected entry through the run key (Return), then lets the video move on.
    void RunSelected(uint32_t at) {
        cabinet.Run("at " + std::to_string(at) + " key 13\nend " + std::to_string(at + 100) + "\n");
    }
    MenuCabinet cabinet;
};

TEST(VideoWindowTest, TheRunKeyPlaysTheVideoWithItsSoundOverTheMenuUntilItEnds) {
    VideoCabinet c;
    ASSERT_TRUE(c.cabinet.Start());
    c.RunSelected(100);
    ASSERT_EQ(c.videos().Openings().size(), 1u);
    EXPECT_NE(c.videos().Openings()[0].path.find("clip1.avi"), std::string::npos);
    EXPECT_TRUE(c.videos().Openings()[0].options.withSound);
    EXPECT_FALSE(c.videos().Openings()[0].options.loop);
    EXPECT_TRUE(c.media().VideoPlaying());
    EXPECT_TRUE(c.cabinet.session->processes.started.empty()); // a video list launches no emulator

    // Each picture over the whole screen, stretched, as the video moves on.
    c.videos().Advance();
    c.cabinet.Run("end 300\n");
    EXPECT_EQ(c.cabinet.Pixel(0, 0), kFirst);
    EXPECT_EQ(c.cabinet.Pixel(639, 479), kFirst);
    c.videos().Advance();
    c.cabinet.Run("end 400\n");
    EXPECT_EQ(c.cabinet.Pixel(320, 240), kSecond);

    // At its end the window closes by itself and the menu is back.
    c.videos().Advance();
    c.cabinet.Run("end 600\n");
    EXPECT_FALSE(c.media().VideoWindowOpen());
    EXPECT_FALSE(c.media().VideoPlaying());
    EXPECT_EQ(c.cabinet.Pixel(0, 0), testing::kBackgroundColour);
}

TEST(VideoWindowTest, TheKeysWhileAVideoPlaysStopItAndLeaveTheFrontEndRunning) {
    // Escape and Backspace both stop the video; neither leaves the front end nor moves the menu.
    for (const char* key : {"27", "8"}) {
        SCOPED_TRACE(key);
        VideoCabinet c;
        ASSERT_TRUE(c.cabinet.Start());
        c.RunSelected(100);
        c.videos().Advance();
        c.cabinet.Run("end 300\n");
        ASSERT_TRUE(c.media().VideoPlaying());
        c.cabinet.Run(std::string("at 400 keydown ") + key + "\nat 600 keyup " + key + "\nend 800\n");
        EXPECT_FALSE(c.media().VideoPlaying());
        EXPECT_FALSE(c.media().VideoWindowOpen());
        EXPECT_FALSE(c.cabinet.session->Quit());
        EXPECT_EQ(c.cabinet.Pixel(0, 0), testing::kBackgroundColour);
        EXPECT_EQ(c.cabinet.subsystems.navigation.SelectedIndex(), 0u);
    }
}

TEST(VideoWindowTest, UpPausesTheVideoAndDownResumesItFromTheSamePicture) {
    // Held through a look at the keys, or tapped between two looks (down and up 5 ms apart, or both
    // in one go, which the keyboard snapshot never shows): each counts. The joystick does the same.
    const struct {
        const char* name;
        const char* up;
        const char* down;
    } taps[] = {
        {"held", "at 400 keydown 38\nat 600 keyup 38\n", "at 700 keydown 40\nat 900 keyup 40\n"},
        {"short tap", "at 401 keydown 38\nat 406 keyup 38\n", "at 701 keydown 40\nat 706 keyup 40\n"},
        {"press and release at once", "at 401 key 38\n", "at 701 key 40\n"},
        {"joystick", "at 400 joy y 0\nat 600 joy y 32767\n", "at 700 joy y 65535\nat 900 joy y 32767\n"},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        VideoCabinet c;
        ASSERT_TRUE(c.cabinet.Start());
        c.RunSelected(100);
        c.videos().Advance();
        c.cabinet.Run("end 300\n");
        ASSERT_EQ(c.cabinet.Pixel(0, 0), kFirst);

        c.cabinet.Run(std::string(tap.up) + "end 650\n");
        EXPECT_TRUE(c.media().VideoPaused());
        // Paused: time goes by, no picture follows, and the video still plays (the keys stay its own).
        c.videos().Advance();
        c.cabinet.Run("end 690\n");
        EXPECT_EQ(c.cabinet.Pixel(0, 0), kFirst);
        EXPECT_TRUE(c.media().VideoPlaying());
        EXPECT_EQ(c.cabinet.subsystems.navigation.SelectedIndex(), 0u);

        c.cabinet.Run(std::string(tap.down) + "end 950\n");
        EXPECT_FALSE(c.media().VideoPaused());
        c.videos().Advance();
        c.cabinet.Run("end 1050\n");
        EXPECT_EQ(c.cabinet.Pixel(0, 0), kSecond); // the next picture, not one past it
        EXPECT_EQ(c.cabinet.subsystems.navigation.SelectedIndex(), 0u);
    }
}

TEST(VideoWindowTest, AKeyPressedForAVideoThatEndedDoesNotReachTheNextOne) {
    VideoCabinet c;
    ASSERT_TRUE(c.cabinet.Start());
    c.RunSelected(100);
    c.videos().Advance();
    c.cabinet.Run("end 300\n");
    ASSERT_TRUE(c.media().VideoPlaying());
    // Up pressed, and the video ends before the keys are looked at.
    c.cabinet.subsystems.idle.VideoKeyPressed(38);
    c.media().CloseVideoWindow();
    c.cabinet.Run("end 2000\n");
    c.RunSelected(2100);
    c.videos().Advance();
    c.cabinet.Run("end 2400\n");
    EXPECT_FALSE(c.media().VideoPaused());
    EXPECT_EQ(c.cabinet.Pixel(0, 0), kFirst);
}

TEST(VideoWindowTest, MusicWaitsWhileAVideoPlays) {
    VideoCabinet c;
    ASSERT_TRUE(c.cabinet.Start());
    c.RunSelected(100);
    ASSERT_TRUE(c.media().VideoPlaying());
    MemoryAudioOutput& audio = c.cabinet.subsystems.ownAudio;
    const size_t before = audio.musicStarted.size();
    c.media().PlayMusic("/music/song.mp3", false);
    EXPECT_EQ(audio.musicStarted.size(), before);
    EXPECT_FALSE(c.media().MusicPlaying());
}

TEST(VideoWindowTest, AVideoThatDoesNotOpenIsSaidOnceAndTheMenuStays) {
    VideoCabinet c;
    ASSERT_TRUE(c.cabinet.Start());
    c.cabinet.Run("at 100 key 40\nend 150\n"); // clip2: its file is there, its video is not
    c.RunSelected(200);
    c.cabinet.Run("end 600\n");
    EXPECT_FALSE(c.media().VideoWindowOpen());
    EXPECT_EQ(c.cabinet.Pixel(0, 0), testing::kBackgroundColour);
    const std::string log = c.cabinet.session->log.Text();
    const size_t first = log.find(texts::kVideoFailedPrefix);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(texts::kVideoFailedPrefix, first + 1), std::string::npos);
}

} // namespace
} // namespace quelix
