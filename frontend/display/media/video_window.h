#pragma once
// The window a video list plays its entries in: one video at a time, with its sound, from its first
// frame to its end (never looping), its newest picture stretched over the whole screen. A video
// counts as playing until it reaches its end or is stopped, so the keys stay with it meanwhile.
#include "frontend/display/surface.h"
#include "platform/log.h"
#include "platform/video_source.h"

#include <memory>
#include <string>
#include <string_view>

namespace quelix {

class VideoWindow {
public:
    VideoWindow(VideoSource& videos, DebugOutput& log) : videos_(videos), log_(log) {}

    // Closes what plays and starts this file (a host path) at once, without waiting for it to open.
    void Play(std::string_view hostPath);
    bool Open() const { return player_ != nullptr; }
    // Open and not yet at its end (a file that failed to open has ended at once).
    bool Playing() const { return player_ && !player_->Finished(); }
    bool Ended() const { return player_ && player_->Finished(); }
    // Holds the video (and its sound) where it stands, or lets it go on from there; a paused video
    // still plays. A new video starts unpaused.
    void SetPaused(bool paused);
    bool Paused() const { return player_ && player_->Paused(); }
    void Close();
    // Whether a picture arrived that the screen does not show yet.
    bool HasNewFrame() const { return player_ && player_->HasNewFrame(); }
    // The newest picture over the whole target; false while there is none yet (the caller's frame
    // stays as it was).
    bool Draw(Surface& target);
    const std::string& Path() const { return path_; }

private:
    void SayFailure();

    VideoSource& videos_;
    DebugOutput& log_;
    std::unique_ptr<VideoPlayer> player_;
    std::string path_;
    bool failureSaid_ = false;
    Picture565 frame_;
    Surface picture_;
};

} // namespace quelix
