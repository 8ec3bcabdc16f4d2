#include "platform/playback_clock.h"

#include <cmath>

namespace quelix {

void PlaybackClock::Start() {
    startTicks_ = clock_.Ticks();
    startPositionMs_ = 0;
}

double PlaybackClock::NowMs() {
    const uint32_t now = clock_.Ticks();
    if (sound_) {
        const AudioStream::Position played = sound_->Played();
        // Until the device takes its first sound the video runs on the clock from its start.
        if (played.frames > 0 && sound_->SampleRate() > 0)
            return static_cast<double>(played.frames) * 1000.0 / sound_->SampleRate() +
                   TicksSince(now, played.atTicks);
    }
    return startPositionMs_ + TicksSince(now, startTicks_);
}

void PlaybackClock::Restart(double positionMs) {
    if (sound_)
        return;
    startTicks_ = clock_.Ticks();
    startPositionMs_ = positionMs;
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
