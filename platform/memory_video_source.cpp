#include "platform/video_source.h"

#include <algorithm>
#include <cmath>

namespace quelix {

namespace {
// A video that did not open: finished before its first frame, saying why.
class FailedVideoPlayer final : public VideoPlayer {
public:
    explicit FailedVideoPlayer(std::string why) : why_(std::move(why)) {}
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    double FrameRate() const override { return kDefaultVideoFrameRate; }
    bool HasNewFrame() const override { return false; }
    bool TakeFrame(Picture565&) override { return false; }
    bool Finished() const override { return true; }
    std::string Failure() const override { return why_; }

private:
    std::string why_;
};
} // namespace

std::unique_ptr<VideoPlayer> VideoSource::Start(std::string_view hostPath, VideoOptions options) {
    std::string why;
    if (auto player = Open(hostPath, options, &why))
        return player;
    return std::make_unique<FailedVideoPlayer>(why.empty() ? std::string("does not open") : why);
}

double SaneFrameRate(double rate) {
    if (!std::isfinite(rate) || rate < 1.0 || rate > kMaxVideoFrameRate)
        return kDefaultVideoFrameRate;
    return rate;
}

class MemoryVideoSource::Player final : public VideoPlayer {
public:
    Player(MemoryVideoSource& source, const Video& video, bool loop)
        : source_(source), video_(video), loop_(loop) {
        source_.players_.push_back(this);
    }
    ~Player() override { std::erase(source_.players_, this); }
    int Width() const override { return video_.frames.empty() ? 0 : video_.frames.front().width; }
    int Height() const override { return video_.frames.empty() ? 0 : video_.frames.front().height; }
    double FrameRate() const override { return SaneFrameRate(video_.frameRate); }
    bool HasNewFrame() const override { return fresh_; }
    bool TakeFrame(Picture565& out) override {
        if (!fresh_)
            return false;
        out = video_.frames[shown_];
        fresh_ = false;
        return true;
    }
    bool Finished() const override { return finished_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const override { return paused_; }
    void Advance() {
        if (paused_)
            return;
        if (finished_ || video_.frames.empty()) {
            finished_ = true;
            return;
        }
        if (started_ && shown_ + 1 >= video_.frames.size()) {
            if (!loop_) {
                finished_ = true;
                return;
            }
            shown_ = 0;
        } else if (started_) {
            ++shown_;
        }
        started_ = true;
        fresh_ = true;
    }

private:
    MemoryVideoSource& source_;
    Video video_;
    bool loop_;
    bool started_ = false;
    bool fresh_ = false;
    bool finished_ = false;
    bool paused_ = false;
    size_t shown_ = 0;
};

std::unique_ptr<VideoPlayer> MemoryVideoSource::Open(std::string_view hostPath, VideoOptions options,
                                                     std::string* why) {
    const bool loop = options.loop;
    openings_.push_back({std::string(hostPath), options});
    auto found = videos_.find(hostPath);
    if (found == videos_.end() || found->second.frames.empty()) {
        if (why)
            *why = found == videos_.end() ? "no such video" : "no video stream";
        return nullptr;
    }
    ++opened_;
    return std::make_unique<Player>(*this, found->second, loop);
}

void MemoryVideoSource::Advance() {
    for (Player* player : players_)
        player->Advance();
}

size_t MemoryVideoSource::Playing() const {
    return players_.size();
}

} // namespace quelix
