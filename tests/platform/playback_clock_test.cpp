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

TEST(PlaybackClockTest, APausedSilentVideoStandsStillAndGoesOnFromThereWhenResumed) {
    VirtualClock clock(5000);
    PlaybackClock playback(clock, nullptr);
    playback.Start();
    clock.Advance(120);
    playback.Pause(clock.Ticks() - 20); // asked for 20 ms before the decoder saw it
    EXPECT_TRUE(playback.Paused());
    EXPECT_DOUBLE_EQ(playback.NowMs(), 100);
    clock.Advance(60000); // a minute's pause: no frame of it is owed afterwards
    EXPECT_DOUBLE_EQ(playback.NowMs(), 100);
    playback.Resume();
    EXPECT_FALSE(playback.Paused());
    EXPECT_DOUBLE_EQ(playback.NowMs(), 100);
    clock.Advance(40);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 140);
    // Pausing twice keeps the first place; resuming what is not paused changes nothing.
    playback.Pause(clock.Ticks());
    clock.Advance(10);
    playback.Pause(clock.Ticks());
    playback.Resume();
    playback.Resume();
    EXPECT_DOUBLE_EQ(playback.NowMs(), 140);
}

TEST(PlaybackClockTest, APauseStampedBeforeTheVideoBeganHoldsItAtItsStart) {
    // The pause came while the file was still opening; the video's clock started after it.
    VirtualClock clock(5000);
    PlaybackClock playback(clock, nullptr);
    clock.Advance(30);
    playback.Start();
    playback.Pause(5000);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 0);
}

TEST(PlaybackClockTest, AVideoWithSoundGoesOnFromItsPauseAsItsSoundDoes) {
    VirtualClock clock(0);
    MemoryAudioStream sound(kRate, 10000);
    std::vector<int16_t> samples(2 * 3000, 5);
    sound.Write(samples.data(), 3000);
    PlaybackClock playback(clock, &sound);
    playback.Start();
    clock.Advance(100);
    sound.Play(100, clock.Ticks()); // 100 ms of sound taken at 100
    clock.Advance(20);
    // Paused 20 ms after the last take: the picture stands at 120, the stream takes nothing more.
    sound.SetPaused(true);
    playback.Pause(clock.Ticks());
    clock.Advance(5000);
    sound.Play(100, clock.Ticks());
    EXPECT_EQ(sound.Played().frames, 100u);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 120);
    sound.SetPaused(false);
    playback.Resume();
    // Not 5 s on from the last take: on from the resume, and never back before where it stood.
    EXPECT_DOUBLE_EQ(playback.NowMs(), 120);
    clock.Advance(10);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 120); // the sound's 100 + 10: still short of the pause's place
    clock.Advance(15);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 125);
    sound.Play(40, clock.Ticks()); // the device takes again: the sound leads once more
    EXPECT_DOUBLE_EQ(playback.NowMs(), 140);
    clock.Advance(5);
    EXPECT_DOUBLE_EQ(playback.NowMs(), 145);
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

TEST(MemoryAudioStreamTest, APausedStreamTakesNothingAndGoesOnWhereItStopped) {
    MemoryAudioStream sound(kRate, 100);
    std::vector<int16_t> samples(2 * 50);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(i);
    sound.Write(samples.data(), 50);
    sound.Play(10, 1);
    sound.SetPaused(true);
    EXPECT_TRUE(sound.Paused());
    sound.Play(30, 2);
    EXPECT_EQ(sound.Played().frames, 10u);
    EXPECT_EQ(sound.Played().atTicks, 1u);
    EXPECT_EQ(sound.Queued(), 40u);
    EXPECT_EQ(sound.Write(samples.data(), 50), 50u); // writing goes on while paused
    sound.SetPaused(false);
    sound.Play(30, 3);
    EXPECT_EQ(sound.Played().frames, 40u);
    EXPECT_EQ(sound.Queued(), 60u);
}

} // namespace
} // namespace quelix
