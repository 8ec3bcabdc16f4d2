#pragma once
// Videos through FFmpeg (libavformat, libavcodec, libswscale): each player decodes on its own worker
// thread, converts to 5-6-5 at the video's own size and paces the frames by the video's frame rate.
#include "platform/video_source.h"

namespace quelix {

class FfmpegVideoSource final : public VideoSource {
public:
    std::unique_ptr<VideoPlayer> Open(std::string_view hostPath, bool loop, std::string* why = nullptr) override;
};

} // namespace quelix
