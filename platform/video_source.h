#pragma once
// Videos played into 5-6-5 frames. A player decodes on its own thread at the video's own frame rate
// and hands each finished frame over through a double buffer: the caller takes the newest complete
// frame, never one being written. Videos that loop start again at their end; others stop and say
// they are finished, keeping their last frame.
#include "platform/picture_decoder.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// A frame rate that reads as 0, negative, not a number or beyond any display plays at this rate.
inline constexpr double kDefaultVideoFrameRate = 25.0;
inline constexpr double kMaxVideoFrameRate = 240.0;
// The rate a video's own numbers give, or the default when they are unusable.
double SaneFrameRate(double rate);

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual double FrameRate() const = 0;
    // Whether a frame arrived since the last TakeFrame.
    virtual bool HasNewFrame() const = 0;
    // Copies the newest frame into out when one arrived since the last call; false otherwise.
    virtual bool TakeFrame(Picture565& out) = 0;
    // The end was reached without looping, or the file broke off; no frame follows.
    virtual bool Finished() const = 0;
    // Why a started video never played (the file did not open, has no video...); empty otherwise.
    virtual std::string Failure() const { return {}; }
    // A paused video holds where it stands: no new frame comes and its sound is silent and not
    // taken; it is not finished meanwhile, however long the pause. Resumed, it goes on from that same
    // place, neither jumping ahead nor hurrying through the frames of the pause.
    virtual void SetPaused(bool /*paused*/) {}
    virtual bool Paused() const { return false; }
};

struct VideoOptions {
    bool loop = true;       // start again at the end; otherwise stop and say finished
    bool withSound = false; // play the video's sound too (when it has some and a device is open)
};

class VideoSource {
public:
    virtual ~VideoSource() = default;
    // Opens and starts the video; null with *why set when the file does not open or has no video.
    virtual std::unique_ptr<VideoPlayer> Open(std::string_view hostPath, VideoOptions options,
                                              std::string* why = nullptr) = 0;
    std::unique_ptr<VideoPlayer> Open(std::string_view hostPath, bool loop, std::string* why = nullptr) {
        return Open(hostPath, VideoOptions{loop, false}, why);
    }
    // Starts the video without holding the caller up while the file is opened and probed: the player
    // comes back at once (no frame yet); a file that does not open gives a player that is finished
    // with the reason in Failure(). By default the file is opened here and now.
    virtual std::unique_ptr<VideoPlayer> Start(std::string_view hostPath, VideoOptions options);
};

// In memory, for tests: videos are lists of frames registered by path; a test hands out their frames
// one by one (as time would) with Advance.
class MemoryVideoSource final : public VideoSource {
public:
    struct Video {
        std::deque<Picture565> frames;
        double frameRate = kDefaultVideoFrameRate;
    };
    void Add(std::string path, Video video) { videos_[std::move(path)] = std::move(video); }
    using VideoSource::Open;
    std::unique_ptr<VideoPlayer> Open(std::string_view hostPath, VideoOptions options,
                                      std::string* why = nullptr) override;
    // Every open player that is not paused moves on to its next frame (the first call shows the first
    // frame).
    void Advance();
    size_t Opened() const { return opened_; }
    size_t Playing() const;
    // The paths opened so far with their options, in order.
    struct Opening {
        std::string path;
        VideoOptions options;
    };
    const std::vector<Opening>& Openings() const { return openings_; }

private:
    class Player;
    std::map<std::string, Video, std::less<>> videos_;
    std::deque<Player*> players_;
    size_t opened_ = 0;
    std::vector<Opening> openings_;
    friend class Player;
};

} // namespace quelix
