// Pictures, sounds and music of the running front end on the menu cabinet: scrambled pictures are
// made plain at activation and shown, then deleted at exit; sounds follow SOUNDENABLED; the background
// music plays and a failing one is not tried at every frame.
#include "formats/layout/layout_writer.h"
#include "formats/layout/qlx_picture.h"
#include "frontend/app/media_subsystem.h"
#include "frontend/display/media/media_texts.h"
#include "platform/png_writer.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(MediaSubsystemTest, AScrambledBackgroundIsMadePlainAtActivationShownAndDeletedAtExit) {
    MenuCabinet cabinet;
    // The demo background is replaced by a scrambled one only.
    const uint16_t colour = Rgb565(200, 100, 0);
    std::vector<uint16_t> pixels(640 * 480, colour);
    cabinet.files.Remove("layouts\\Demo\\background.png");
    cabinet.files.AddFile("layouts\\Demo\\Layout.qlx", ScrambleQlx(EncodePng565(pixels.data(), 640, 480, 640)));
    // A layout of only its background, named by the plain copy's name.
    LayoutSource source = DefaultLayoutSource();
    for (LayoutRecord& object : source.objects)
        object.visible = 0;
    LayoutRecord& background = source.objects[kKindLayout];
    background.visible = -1;
    background.width = 640;
    background.height = 480;
    background.imagefilename = "Layout.png";
    std::string error;
    ASSERT_TRUE(WriteLayoutFile(cabinet.files, "layouts\\Demo\\Layout.cfg", source, &error)) << error;
    EXPECT_FALSE(cabinet.files.IsFile("layouts\\Demo\\Layout.png"));

    ASSERT_TRUE(cabinet.Start());
    EXPECT_TRUE(cabinet.files.IsFile("layouts\\Demo\\Layout.png"));
    cabinet.Run("at 100 shot s\n");
    EXPECT_EQ(cabinet.Pixel(600, 470), colour);
    cabinet.Run("at 200 key 27\nend 2000\n");
    EXPECT_FALSE(cabinet.files.IsFile("layouts\\Demo\\Layout.png"));
    EXPECT_TRUE(cabinet.files.IsFile("layouts\\Demo\\Layout.qlx"));
}

TEST(MediaSubsystemTest, SoundsPlayOnlyWithSoundEnabled) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        MenuCabinet cabinet({"breakout", "pong"}, true, enabled ? "SOUNDENABLED=YES\r\n" : "");
        cabinet.files.AddFile("layouts\\Demo\\intro.wav", "RIFF");
        ASSERT_TRUE(cabinet.Start());
        const auto& played = cabinet.subsystems.ownAudio.soundsPlayed;
        EXPECT_EQ(played.size(), enabled ? 1u : 0u);
        if (enabled && !played.empty()) {
            EXPECT_NE(played[0].find("intro.wav"), std::string::npos);
        }
    }
}

TEST(MediaSubsystemTest, AFailingBackgroundMusicIsNotTriedAtEveryFrame) {
    MenuCabinet cabinet({"breakout", "pong"}, true, "MUSICENABLED=YES\r\n");
    cabinet.files.AddFile("layouts\\Demo\\BkMusic.mp3", "not music");
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    audio.failing.insert(cabinet.files.HostPath("layouts\\Demo\\BkMusic.mp3"));
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\nat 200 key 38\nend 3000\n");
    EXPECT_TRUE(cabinet.session->log.Contains(texts::kMusicFailedPrefix));
    // Three seconds of frames: the start-up try and at most the loop's first one.
    EXPECT_TRUE(audio.musicStarted.empty());
    audio.failing.clear();
    cabinet.Run("end 9000\n");
    ASSERT_FALSE(audio.musicStarted.empty());
    EXPECT_TRUE(audio.MusicPlaying());
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST(MediaSubsystemTest, TheLoadingVideoPlaysWhileTheGameComesAndStopsWhenTheMenuIsBack) {
    MenuCabinet cabinet({"pong"}, false, "LOADINGSCREEN=layouts\\loading.avi\r\nLOADSLEEP=0\r\n");
    cabinet.files.AddFile("layouts\\loading.avi", "video");
    const uint16_t first = Rgb565(0, 200, 100), second = Rgb565(100, 0, 200);
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("layouts\\loading.avi"),
               {{Picture565{2, 2, std::vector<uint16_t>(4, first)}, Picture565{2, 2, std::vector<uint16_t>(4, second)}},
                25.0});
    ASSERT_TRUE(cabinet.Start());
    const LoadingVideo& loading = cabinet.subsystems.media.Loading();
    EXPECT_EQ(loading.Prepared(), "layouts\\loading.avi");
    EXPECT_FALSE(loading.Playing()); // made ready, not started
    cabinet.Run("at 100 key 49\nat 200 shot loading\n");
    EXPECT_TRUE(loading.Playing());
    videos.Advance();
    cabinet.Run("at 300 shot loading\n");
    EXPECT_EQ(cabinet.Pixel(0, 0), first);
    EXPECT_EQ(cabinet.Pixel(639, 479), first); // stretched over the screen
    videos.Advance();
    cabinet.Run("at 400 shot loading\n");
    EXPECT_EQ(cabinet.Pixel(320, 240), second);
    cabinet.Run("at 500 focus lost\nat 900 exit 0\nat 1000 shot back\n");
    EXPECT_FALSE(loading.Playing());
    EXPECT_NE(cabinet.Pixel(0, 0), second);
}

TEST(MediaSubsystemTest, ALoadingVideoThatDoesNotOpenLeavesTheBuiltInLoadingScreen) {
    for (const char* config : {"LOADINGSCREEN=layouts\\broken.avi\r\nLOADSLEEP=0\r\n",
                               "LOADINGSCREEN=layouts\\missing.AVI\r\nLOADSLEEP=0\r\n"}) {
        SCOPED_TRACE(config);
        MenuCabinet cabinet({"pong"}, false, config);
        cabinet.files.AddFile("layouts\\broken.avi", "not a video");
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 key 49\nat 200 shot loading\nat 300 shot loading\n");
        EXPECT_FALSE(cabinet.subsystems.media.Loading().Playing());
        // The built-in loading text on a cleared screen.
        EXPECT_EQ(cabinet.Pixel(0, 0), 0);
        bool text = false;
        for (int x = 0; x < 640 && !text; ++x)
            for (int y = 200; y < 280 && !text; ++y)
                text = cabinet.Pixel(x, y) != 0;
        EXPECT_TRUE(text);
    }
}

TEST(LoadingVideoTest, OnlyNamesWithTheVideoExtensionAreVideos) {
    EXPECT_TRUE(IsLoadingVideo("a\\b.avi"));
    EXPECT_TRUE(IsLoadingVideo("a\\b.AVI"));
    EXPECT_FALSE(IsLoadingVideo("a\\b.Avi")); // as the value is compared: the two spellings only
    EXPECT_FALSE(IsLoadingVideo("a\\b.png"));
    EXPECT_FALSE(IsLoadingVideo(""));
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST(MediaSubsystemTest, TheVideoWallTakesTheSaverSettingsAndDrawsIntoTheBackBuffer) {
    MenuCabinet cabinet({"pong"}, false,
                        "SCREENSAVERVIDEOMAX=3\r\nSCREENSAVERVIDEOBORDER=YES\r\nSCREENSAVERUSEVIDEOSOUND=YES\r\n");
    cabinet.files.AddFile("savers\\a.avi", "video");
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("savers\\a.avi"), {{Picture565{2, 2, std::vector<uint16_t>(4, 7)}}, 25.0});
    ASSERT_TRUE(cabinet.Start());
    MediaSubsystem& media = cabinet.subsystems.media;
    EXPECT_FALSE(media.StartVideoWall(1, {}));
    ASSERT_TRUE(media.StartVideoWall(1, {"savers\\a.avi"}));
    EXPECT_EQ(media.Wall().Tiles().size(), 3u);
    ASSERT_EQ(videos.Openings().size(), 3u);
    EXPECT_TRUE(videos.Openings()[0].options.withSound);
    EXPECT_FALSE(videos.Openings()[1].options.withSound);
    videos.Advance();
    media.DrawVideoWall();
    media.StopVideoWall();
    EXPECT_FALSE(media.Wall().Running());
    ASSERT_TRUE(media.StartVideoWall(2, {"savers\\a.avi"}));
    EXPECT_EQ(media.Wall().Tiles().size(), 15u);
}

} // namespace
} // namespace quelix
