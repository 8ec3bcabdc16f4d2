// Videos through FFmpeg: small files made with Debian's ffmpeg from generated colours (data/). Frames
// arrive on the worker's time, so these tests wait for them with a deadline (real time: the decoder
// paces by the steady clock).
#include "platform/ffmpeg/ffmpeg_video_source.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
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

TEST(FfmpegVideoSourceTest, AStartedVideoOpensOnItsOwnThreadAndSaysWhyWhenItCannot) {
    FfmpegVideoSource source;
    for (const char* name : {"sound_only.wav", "garbage.avi", "missing.avi"}) {
        SCOPED_TRACE(name);
        auto player = source.Start(Data(name), VideoOptions{false, false});
        ASSERT_TRUE(player); // at once, whatever the file
        Picture565 frame;
        EXPECT_EQ(TakeFrames(*player, std::chrono::seconds(5), frame), 0);
        EXPECT_TRUE(player->Finished());
        EXPECT_FALSE(player->Failure().empty());
    }
    auto player = source.Start(Data("red.avi"), VideoOptions{false, false});
    ASSERT_TRUE(player);
    Picture565 frame;
    EXPECT_GE(TakeFrames(*player, std::chrono::seconds(5), frame), 1);
    EXPECT_EQ(frame.width, 32);
    EXPECT_EQ(player->Width(), 32);
    EXPECT_DOUBLE_EQ(player->FrameRate(), 30.0);
    EXPECT_TRUE(player->Failure().empty());
    // Let go while it may still be opening: nothing waits for the file.
    for (int i = 0; i < 5; ++i)
        source.Start(Data("red.avi"), VideoOptions{true, false}).reset();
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

// tone.avi: 10 blue frames at 25 a second with 0.4 s of a 440 Hz tone (22050 Hz, mono).
TEST(FfmpegVideoSourceTest, AVideoWithSoundPlaysItInStereoAtTheOutputsRate) {
    MemoryAudioOutput output;
    FfmpegVideoSource source(&output);
    std::string why;
    auto player = source.Open(Data("tone.avi"), VideoOptions{false, true}, &why);
    ASSERT_TRUE(player) << why;
    ASSERT_EQ(output.streams.size(), 1u);
    MemoryAudioStream& sound = *output.streams[0];
    // Nobody takes the sound here: the pictures go on by the clock.
    Picture565 frame;
    EXPECT_GE(TakeFrames(*player, std::chrono::seconds(5), frame), 1);
    EXPECT_TRUE(player->Finished());
    const std::vector<int16_t> written = sound.Written();
    // 0.4 s at 44100 frames a second, two samples each (the converter may keep a few back).
    EXPECT_NEAR(static_cast<double>(written.size()), 0.4 * 44100 * 2, 44100 * 2 * 0.02);
    int16_t loudest = 0;
    for (size_t i = 0; i + 1 < written.size(); i += 2) {
        EXPECT_EQ(written[i], written[i + 1]) << "mono goes to both sides alike, at " << i;
        loudest = std::max<int16_t>(loudest, written[i]);
    }
    EXPECT_GT(loudest, 1000);
}

TEST(FfmpegVideoSourceTest, ThePicturesWaitForTheSound) {
    // A device that hardly takes anything: the sound's time stands still, and so do the pictures.
    MemoryAudioOutput output;
    FfmpegVideoSource source(&output);
    auto player = source.Open(Data("tone.avi"), VideoOptions{false, true});
    ASSERT_TRUE(player);
    ASSERT_EQ(output.streams.size(), 1u);
    MemoryAudioStream& sound = *output.streams[0];
    RealClock clock;
    int frames = 0;
    Picture565 frame;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < end) {
        sound.Play(1, clock.Ticks());
        if (player->TakeFrame(frame))
            ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The whole video lasts 0.4 s; with the sound held, little more than its first frame shows.
    EXPECT_FALSE(player->Finished());
    EXPECT_LE(frames, 3);
    EXPECT_GE(frames, 1);
}

TEST(FfmpegVideoSourceTest, ALoopingVideoWhoseSoundIsShorterStartsItsSoundAgainWithItsPictures) {
    // short_tone.avi: 0.4 s of pictures, 0.2 s of tone. The second pass's tone starts at 0.4 s of
    // sound, after 0.2 s of silence, so that it stays with the pictures pass after pass.
    MemoryAudioOutput output;
    FfmpegVideoSource source(&output);
    auto player = source.Open(Data("short_tone.avi"), VideoOptions{true, true});
    ASSERT_TRUE(player);
    ASSERT_EQ(output.streams.size(), 1u);
    MemoryAudioStream& sound = *output.streams[0];
    constexpr size_t kRate = 44100;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound.Written().size() < 2 * kRate / 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<int16_t> written = sound.Written();
    ASSERT_GE(written.size(), 2 * kRate / 2);
    auto loudest = [&](double from, double to) {
        int loud = 0;
        for (size_t i = static_cast<size_t>(from * kRate) * 2; i < static_cast<size_t>(to * kRate) * 2; ++i)
            loud = std::max(loud, std::abs(static_cast<int>(written[i])));
        return loud;
    };
    EXPECT_GT(loudest(0.0, 0.19), 1000);
    EXPECT_LT(loudest(0.21, 0.39), 10); // silence to the end of the pictures
    EXPECT_GT(loudest(0.41, 0.5), 1000); // the tone again with the second pass
}

TEST(FfmpegVideoSourceTest, SoundIsLeftOutWhenNotAskedForOrWithoutADevice) {
    MemoryAudioOutput output;
    FfmpegVideoSource source(&output);
    auto silent = source.Open(Data("tone.avi"), VideoOptions{false, false});
    ASSERT_TRUE(silent);
    EXPECT_TRUE(output.streams.empty());
    output.ready = false;
    auto noDevice = source.Open(Data("tone.avi"), VideoOptions{false, true});
    ASSERT_TRUE(noDevice);
    EXPECT_TRUE(output.streams.empty());
    Picture565 frame;
    EXPECT_GE(TakeFrames(*noDevice, std::chrono::seconds(5), frame), 1);
    EXPECT_TRUE(noDevice->Finished());
    // A video without sound asked to play it plays silent.
    output.ready = true;
    auto mute = source.Open(Data("red.avi"), VideoOptions{false, true});
    ASSERT_TRUE(mute);
    EXPECT_TRUE(output.streams.empty());
}

// A clock the test moves by hand and the decoder's thread reads.
class SharedVirtualClock final : public Clock {
public:
    uint32_t Ticks() override { return now_.load(); }
    void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }

private:
    std::atomic<uint32_t> now_{1000};
};

// Whether a frame arrives within the (real) time the decoder's thread needs to hand it over.
bool FrameArrives(VideoPlayer& player, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    Picture565 frame;
    return TakeFrames(player, within, frame) > 0;
}

TEST(FfmpegVideoSourceTest, APausedVideoShowsNoNewFrameAndGoesOnFromTheSamePlaceWhenResumed) {
    // red.avi: 6 frames at 30 a second, timed by a clock that moves only when the test says.
    SharedVirtualClock clock;
    FfmpegVideoSource source(nullptr, &clock);
    auto player = source.Open(Data("red.avi"), false);
    ASSERT_TRUE(player);
    Picture565 frame;
    ASSERT_EQ(TakeFrames(*player, std::chrono::seconds(5), frame), 1); // the first, then the clock stands
    clock.Advance(34);
    ASSERT_TRUE(FrameArrives(*player, std::chrono::milliseconds(100)));
    player->SetPaused(true);
    EXPECT_TRUE(player->Paused());
    // Half a second of pause: the four frames left would all be due, and late.
    clock.Advance(500);
    EXPECT_FALSE(FrameArrives(*player, std::chrono::milliseconds(150)));
    EXPECT_FALSE(player->Finished());
    player->SetPaused(false);
    EXPECT_FALSE(player->Paused());
    // On from the second frame's place: the third comes only once its own time has come...
    EXPECT_FALSE(FrameArrives(*player, std::chrono::milliseconds(60)));
    // ...and then each of the rest in turn, none left out, none hurried.
    for (int next = 3; next <= 6; ++next) {
        SCOPED_TRACE(next);
        clock.Advance(34);
        EXPECT_TRUE(FrameArrives(*player, std::chrono::milliseconds(100)));
    }
    clock.Advance(100);
    TakeFrames(*player, std::chrono::seconds(5), frame);
    EXPECT_TRUE(player->Finished());
}

TEST(FfmpegVideoSourceTest, APausedVideoHoldsItsSoundAndIsNotOverMeanwhile) {
    SharedVirtualClock clock;
    MemoryAudioOutput output;
    FfmpegVideoSource source(&output, &clock);
    // Paused before the file has even opened: its sound is held from the start.
    auto player = source.Start(Data("tone.avi"), VideoOptions{false, true});
    ASSERT_TRUE(player);
    player->SetPaused(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.streams.empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(output.streams.size(), 1u);
    MemoryAudioStream& sound = *output.streams[0];
    EXPECT_TRUE(sound.Paused());
    sound.Play(44100, clock.Ticks());
    EXPECT_EQ(sound.Played().frames, 0u);
    player->SetPaused(false);
    EXPECT_FALSE(sound.Paused());
    // Half the video, its sound taken as a device would; then a long pause in the middle.
    Picture565 frame;
    auto play = [&](int steps) {
        for (int i = 0; i < steps && !player->Finished(); ++i) {
            clock.Advance(40);
            sound.Play(44100 / 25, clock.Ticks());
            TakeFrames(*player, std::chrono::milliseconds(30), frame);
        }
    };
    play(5);
    player->SetPaused(true);
    EXPECT_TRUE(sound.Paused());
    const uint64_t heard = sound.Played().frames;
    clock.Advance(10000);
    sound.Play(44100, clock.Ticks());
    EXPECT_EQ(sound.Played().frames, heard);
    EXPECT_FALSE(FrameArrives(*player, std::chrono::milliseconds(100)));
    EXPECT_FALSE(player->Finished());
    player->SetPaused(false);
    play(30);
    EXPECT_TRUE(player->Finished());
    EXPECT_GT(sound.Played().frames, heard);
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
