#pragma once
// Videos through FFmpeg (libavformat, libavcodec, libswscale, libswresample): each player decodes on
// its own worker thread, converts the pictures to 5-6-5 at the video's own size and, when asked for
// sound and the video has some, its sound to the sound output's stream. The pictures are paced by
// the sound when there is some (what is seen follows what is heard), else by the video's frame rate.
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/video_source.h"

namespace quelix {

class FfmpegVideoSource final : public VideoSource {
public:
    // sound: where videos opened with sound play it; null: every video plays silent. clock: what the
    // pictures are timed by (the players' threads read it); null: the machine's own.
    explicit FfmpegVideoSource(AudioOutput* sound = nullptr, Clock* clock = nullptr)
        : sound_(sound), clock_(clock) {}
    using VideoSource::Open;
    std::unique_ptr<VideoPlayer> Open(std::string_view hostPath, VideoOptions options,
                                      std::string* why = nullptr) override;
    // The file is opened and probed on the player's own thread.
    std::unique_ptr<VideoPlayer> Start(std::string_view hostPath, VideoOptions options) override;

private:
    AudioOutput* sound_;
    Clock* clock_; // null: each player reads the machine's own (and may outlive the source)
};

} // namespace quelix
