#pragma once
// Where a playing video stands, in milliseconds of the video. A video with sound follows its sound:
// the position is what the sound device has played of it, and the clock since the last of it was
// taken (so the position moves smoothly between the device's takes, and goes on by the clock where
// the sound runs out or the device stalls). A silent video follows the clock since it began. The
// pictures are then shown, held back or left out by TimeFrame so that what is seen matches what is
// heard.
#include "platform/audio_output.h"
#include "platform/clock.h"

#include <cstdint>

namespace quelix {

class PlaybackClock {
public:
    // sound: null for a silent video; it must outlive the clock.
    PlaybackClock(Clock& clock, const AudioStream* sound) : clock_(clock), sound_(sound) {}

    // The video begins now (position 0).
    void Start();
    double NowMs();
    // A silent video that fell far behind (a busy machine, a debugger) goes on from positionMs rather
    // than rushing through the frames it missed. A video with sound keeps its sound's time.
    void Restart(double positionMs);
    bool FollowsSound() const { return sound_ != nullptr; }

    // The video holds where it stood at atTicks: the position stays there, however long the pause.
    // Its sound must be held with it (the stream takes nothing meanwhile).
    void Pause(uint32_t atTicks);
    // The video goes on from the position it was held at, as if no time had passed: it neither jumps
    // nor hurries through the frames of the pause.
    void Resume();
    bool Paused() const { return paused_; }

private:
    double NowMsAt(uint32_t now) const;

    Clock& clock_;
    const AudioStream* sound_;
    uint32_t startTicks_ = 0;
    double startPositionMs_ = 0;
    bool paused_ = false;
    double pausedMs_ = 0;
    // Since the last resume: the sound's time runs on by the clock from the resume, not from its last
    // take before the pause, and never reads earlier than where the video was held.
    bool resumed_ = false;
    uint32_t resumeTicks_ = 0;
    double floorMs_ = 0;
};

enum class FrameTiming {
    Show, // its time has come
    Wait, // too early: wait waitMs and ask again
    Drop, // too late to be worth drawing: the next frame is nearer its time
};
struct FrameStep {
    FrameTiming timing = FrameTiming::Show;
    uint32_t waitMs = 0;
};

// A frame more than this many frame periods late is left out.
inline constexpr double kLateFramePeriods = 2.0;
// A silent video this late starts its clock again at the frame.
inline constexpr double kRestartAfterMs = 1000.0;

// What to do with a frame due at frameMs, frames lasting periodMs, the video now at nowMs. A frame
// that mustShow (the first of a video, so that a picture appears at all) is never left out.
FrameStep TimeFrame(double frameMs, double periodMs, double nowMs, bool mustShow);

} // namespace quelix
