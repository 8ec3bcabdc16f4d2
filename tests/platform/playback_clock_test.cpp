// The video's clock and the timing of its frames, on a virtual clock with a sound stream in memory
// played as a device would take it.
#include "platform/playback_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelix {
namespace {

constexpr int kRate = 1000; // one frame of sound per millisecond keeps the figures readable

TEST(PlaybackClockTest, ASilentVideoRunsOnTheClockFromItsStartAndRestartsWhereItIsTold) {
    VirtualClock clock(5000);
    PlaybackClock playback(clock, nullptr);
    playback.Start();
    EXPECT_DOUBLE_EQ(playback.NowMs(), 0);
    clock.Advance(40);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 40);
    playback.Restart(900);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 900);
    clock.Advance(10);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 910);
    EXPECT_FALSE(playback.FollowsSound());
}

TEST(PlaybackClockTest, AVideoWithSoundStandsWhereTheSoundIsAndMovesOnByTheClockBetweenTakes) {
    VirtualClock clock(5000);
    MemoryAudioStream sound(kRate, 10000);
    std::vector<int16_t> samples(2 * 3000, 7);
    ASSERT_EQ(sound.Write(samples.data(), 3000), 3000u);
    PlaybackClock playback(clock, &sound);
    playback.Start();
    clock.Advance(30);
    // Before the device takes anything the clock stands in.
    EXPECT_DOUBLE_EQ(playback.NowMs(), 30);
    // The device starts late: the picture waits for the sound.
    clock.Advance(70);
    sound.Play(50, clock.Ticks());
    EXPECT_DOUBLE_EQ(playback.NowMs(), 50);
    clock.Advance(20);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 70);
    // A device slower than the clock holds the picture back with it.
    sound.Play(10, clock.Ticks());
    EXPECT_DOUBLE_EQ(playback.NowMs(), 60);
    // Restarting is for silent videos only: the sound keeps its time.
    playback.Restart(5000);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 60);
    EXPECT_TRUE(playback.FollowsSound());
}

TEST(PlaybackClockTest, WhereTheSoundRunsOutTheClockGoesOnFromItsLastSound) {
    VirtualClock clock(0);
    MemoryAudioStream sound(kRate, 10000);
    std::vector<int16_t> samples(2 * 100, 1);
    sound.Write(samples.data(), 100);
    PlaybackClock playback(clock, &sound);
    playback.Start();
    clock.Advance(10);
    sound.Play(80, clock.Ticks());
    clock.Advance(10);
    sound.Play(80, clock.Ticks()); // only 20 were left: they end at 100 ms of sound, taken at 20
    clock.Advance(500);
    sound.Play(80, clock.Ticks()); // silence: the sound's time stands still, the clock does not
    EXPECT_DOUBLE_EQ(playback.NowMs(), 100 + 500);
}

TEST(PlaybackClockTest, FramesAreShownOnTimeHeldBackWhenEarlyAndLeftOutWhenFarLate) {
    struct Case {
        double frame, now;
        bool mustShow;
        FrameTiming timing;
        uint32_t waitMs;
    } cases[] = {
        {100, 100, false, FrameTiming::Show, 0},
        {100, 100.5, false, FrameTiming::Show, 0},
        {100, 99.5, false, FrameTiming::Show, 0}, // within the tick's precision
        {100, 90, false, FrameTiming::Wait, 10},
        {100, 89.5, false, FrameTiming::Wait, 11},
        {100, 100 + 2 * 40, false, FrameTiming::Show, 0}, // two periods late: still worth drawing
        {100, 100 + 2 * 40 + 1, false, FrameTiming::Drop, 0},
        {100, 5000, true, FrameTiming::Show, 0}, // the first frame shows, however late
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " at " << c.now);
        const FrameStep step = TimeFrame(c.frame, 40, c.now, c.mustShow);
        EXPECT_EQ(step.timing, c.timing);
        EXPECT_EQ(step.waitMs, c.waitMs);
    }
}

TEST(MemoryAudioStreamTest, TakesNoMoreThanItsCapacityAndCountsOnlyWhatWasWrittenAsPlayed) {
    MemoryAudioStream sound(kRate, 100);
    std::vector<int16_t> samples(2 * 150, 3);
    EXPECT_EQ(sound.Write(samples.data(), 150), 100u);
    EXPECT_EQ(sound.Queued(), 100u);
    sound.Play(60, 7);
    EXPECT_EQ(sound.Queued(), 40u);
    EXPECT_EQ(sound.Write(samples.data(), 150), 60u);
    sound.Play(500, 9);
    EXPECT_EQ(sound.Played().frames, 160u);
    EXPECT_EQ(sound.Played().atTicks, 9u);
    sound.Play(500, 11); // nothing left: the last take's time stays
    EXPECT_EQ(sound.Played().atTicks, 9u);
}

} // namespace
} // namespace quelix
