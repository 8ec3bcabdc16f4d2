#include "platform/playback_clock.h"

#include <algorithm>
#include <cmath>

namespace quelix {

namespace {
// A stamp at most this far after now was taken by another thread a moment later, not a wrap.
constexpr uint32_t kStampAheadMs = 60000;
// Milliseconds from then to now; a stamp a little after now counts as now.
double Since(uint32_t now, uint32_t then) {
    if (TicksSince(then, now) <= kStampAheadMs)
        return 0.0;
    return static_cast<double>(TicksSince(now, then));
}
} // namespace

void PlaybackClock::Start() {
    startTicks_ = clock_.Ticks();
    startPositionMs_ = 0;
    paused_ = false;
    resumed_ = false;
    floorMs_ = 0;
}

double PlaybackClock::NowMs() {
    if (paused_)
        return pausedMs_;
    const double now = NowMsAt(clock_.Ticks());
    if (now >= floorMs_) {
        floorMs_ = 0; // past where it was held: the sound alone says where the video is again
        return now;
    }
    return floorMs_;
}

double PlaybackClock::NowMsAt(uint32_t now) const {
    if (sound_) {
        const AudioStream::Position played = sound_->Played();
        // Until the device takes its first sound the video runs on the clock from its start.
        if (played.frames > 0 && sound_->SampleRate() > 0) {
            double since = Since(now, played.atTicks);
            if (resumed_)
                since = std::min(since, Since(now, resumeTicks_));
            return static_cast<double>(played.frames) * 1000.0 / sound_->SampleRate() + since;
        }
    }
    return startPositionMs_ + Since(now, startTicks_);
}

void PlaybackClock::Pause(uint32_t atTicks) {
    if (paused_)
        return;
    pausedMs_ = std::max(NowMsAt(atTicks), floorMs_);
    paused_ = true;
}

void PlaybackClock::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    const uint32_t now = clock_.Ticks();
    startTicks_ = now;
    startPositionMs_ = pausedMs_;
    resumed_ = true;
    resumeTicks_ = now;
    floorMs_ = pausedMs_;
}

void PlaybackClock::Restart(double positionMs) {
    if (sound_)
        return;
    startTicks_ = clock_.Ticks();
    startPositionMs_ = positionMs;
    floorMs_ = 0;
}

FrameStep TimeFrame(double frameMs, double periodMs, double nowMs, bool mustShow) {
    // Within a millisecond counts as on time: the tick count cannot say better.
    if (frameMs - nowMs >= 1.0)
        return {FrameTiming::Wait, static_cast<uint32_t>(std::ceil(frameMs - nowMs))};
    if (!mustShow && nowMs - frameMs > kLateFramePeriods * periodMs)
        return {FrameTiming::Drop, 0};
    return {FrameTiming::Show, 0};
}

} // namespace quelix
