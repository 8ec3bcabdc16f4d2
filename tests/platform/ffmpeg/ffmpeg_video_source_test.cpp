// Videos through FFmpeg: small files made with Debian's ffmpeg from generated colours (data/). Frames
// arrive on the worker's time, so these tests wait for them with a deadline (real time: the decoder
// paces by the steady clock).
#include "platform/ffmpeg/ffmpeg_video_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

namespace quelix {
namespace {

std::string Data(const std::string& name) {
    return std::string(QUELIX_SOURCE_DIR) + "/tests/platform/ffmpeg/data/" + name;
}

// Takes frames until the player finishes or the deadline passes; returns how many arrived.
int TakeFrames(VideoPlayer& player, std::chrono::milliseconds deadline, Picture565& last) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    int frames = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (player.TakeFrame(last))
            ++frames;
        else if (player.Finished())
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

TEST(FfmpegVideoSourceTest, AVideoPlaysItsFramesAtItsRateAndFinishes) {
    FfmpegVideoSource source;
    std::string why;
    auto player = source.Open(Data("red.avi"), false, &why);
    ASSERT_TRUE(player) << why;
    EXPECT_EQ(player->Width(), 32);
    EXPECT_EQ(player->Height(), 24);
    EXPECT_DOUBLE_EQ(player->FrameRate(), 30.0);
    Picture565 frame;
    const auto started = std::chrono::steady_clock::now();
    const int frames = TakeFrames(*player, std::chrono::seconds(5), frame);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(player->Finished());
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 6);
    // Six frames at 30 a second: a fifth of a second, not as fast as the decoder can go.
    EXPECT_GE(took, std::chrono::milliseconds(120));
    ASSERT_EQ(frame.width, 32);
    ASSERT_EQ(frame.pixels.size(), 32u * 24u);
    const uint16_t pixel = frame.pixels[12 * 32 + 16];
    EXPECT_GE(pixel >> 11, 28) << std::hex << pixel; // red, within the codec's rounding
    EXPECT_LE((pixel >> 5) & 63, 6) << std::hex << pixel;
    EXPECT_LE(pixel & 31, 3) << std::hex << pixel;
}

TEST(FfmpegVideoSourceTest, RowsThatAreNoWholeVectorBlockAreConvertedWithinTheirBuffers) {
    // 34 pixels make a row of 68 bytes: the converter's block writes pass its end.
    FfmpegVideoSource source;
    std::string why;
    auto player = source.Open(Data("odd.avi"), false, &why);
    ASSERT_TRUE(player) << why;
    Picture565 frame;
    EXPECT_GE(TakeFrames(*player, std::chrono::seconds(5), frame), 1);
    ASSERT_EQ(frame.width, 34);
    ASSERT_EQ(frame.pixels.size(), 34u * 22u);
    const uint16_t corner = frame.pixels.back();
    EXPECT_GE((corner >> 5) & 63, 20) << std::hex << corner; // green to the last pixel
}

TEST(FfmpegVideoSourceTest, ALoopingVideoStartsAgainAtItsEnd) {
    FfmpegVideoSource source;
    auto player = source.Open(Data("red.avi"), true);
    ASSERT_TRUE(player);
    Picture565 frame;
    const int frames = TakeFrames(*player, std::chrono::milliseconds(600), frame);
    EXPECT_FALSE(player->Finished());
    EXPECT_GT(frames, 6);
    player.reset(); // stops the worker while it waits for the next frame
}

TEST(FfmpegVideoSourceTest, FilesThatAreNoVideoAreRefusedWithWhy) {
    FfmpegVideoSource source;
    for (const char* name : {"sound_only.wav", "garbage.avi", "missing.avi"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(source.Open(Data(name), false, &why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    source.Open(Data("sound_only.wav"), false, &why);
    EXPECT_EQ(why, "no video stream");
}

TEST(FfmpegVideoSourceTest, ATruncatedVideoPlaysWhatItHasAndFinishes) {
    FfmpegVideoSource source;
    std::string why;
    auto player = source.Open(Data("truncated.avi"), true, &why);
    if (!player)
        return; // refused at open: as good, the still picture shows
    Picture565 frame;
    TakeFrames(*player, std::chrono::seconds(5), frame);
    EXPECT_TRUE(player->Finished() || frame.width == 64);
}

TEST(VideoSourceTest, FrameRatesThatAreNoRatesPlayAtTheDefault) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double garbage : {0.0, -25.0, nan, inf, 0.5, 90000.0})
        EXPECT_EQ(SaneFrameRate(garbage), kDefaultVideoFrameRate) << garbage;
    for (double rate : {1.0, 23.976, 30.0, 60.0, 240.0})
        EXPECT_EQ(SaneFrameRate(rate), rate);
}

} // namespace
} // namespace quelix
