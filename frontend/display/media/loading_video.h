#pragma once
// The loading screen's video (LOADINGSCREEN naming an ".avi"): made ready when the configuration is
// activated, if the file exists then; it starts from its first frame when the loading screen first
// shows, loops for as long as the game takes to come, and stops when the menu is back. Each loading
// frame shows its newest picture stretched over the whole screen.
#include "frontend/display/surface.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/video_source.h"

#include <memory>
#include <string>
#include <string_view>

namespace quelix {

// Whether a LOADINGSCREEN value names a video: it holds ".avi" or ".AVI".
bool IsLoadingVideo(std::string_view loadingScreen);

class LoadingVideo {
public:
    LoadingVideo(FileSystem& files, DebugOutput& log, VideoSource& videos)
        : files_(files), log_(log), videos_(videos) {}

    // The configuration's LOADINGSCREEN: a video that exists now is the one the loading screen plays;
    // anything else leaves none.
    void Prepare(std::string_view loadingScreen);
    const std::string& Prepared() const { return path_; }

    // Draws the video's newest picture over the whole target (starting the video when it does not
    // play yet); false when the prepared video is another file, does not open, or has shown no
    // picture yet, so that the caller draws its own loading screen.
    bool Draw(std::string_view loadingScreen, Surface& target);

    // The menu is back: the video stops, and starts again from its beginning at the next launch.
    void Stop();
    bool Playing() const { return player_ != nullptr; }

private:
    FileSystem& files_;
    DebugOutput& log_;
    VideoSource& videos_;
    std::string path_;
    bool failed_ = false; // it did not open: not tried again until prepared again
    std::unique_ptr<VideoPlayer> player_;
    Picture565 frame_;
    Surface picture_;
};

} // namespace quelix
