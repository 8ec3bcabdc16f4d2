#include "platform/ffmpeg/ffmpeg_video_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace quelix {

namespace {

// Larger than any video a cabinet plays in a zone; a file announcing more is refused before a frame
// buffer is made for it.
constexpr int kMaxVideoSide = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

class FfmpegVideoPlayer final : public VideoPlayer {
public:
    FfmpegVideoPlayer(std::unique_ptr<AVFormatContext, FormatCloser> format,
                      std::unique_ptr<AVCodecContext, CodecCloser> codec, int stream, double rate, bool loop)
        : format_(std::move(format)), codec_(std::move(codec)), stream_(stream), rate_(rate), loop_(loop),
          width_(codec_->width), height_(codec_->height) {
        // swscale writes whole vector blocks: rows padded to 64 bytes, and a block to spare at the end.
        const size_t pixels = static_cast<size_t>(stride_) * height_ + 64;
        back_.resize(pixels);
        front_.resize(pixels);
        worker_ = std::thread([this] { Run(); });
    }

    ~FfmpegVideoPlayer() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable())
            worker_.join();
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    double FrameRate() const override { return rate_; }
    bool HasNewFrame() const override {
        std::lock_guard lock(mutex_);
        return fresh_;
    }
    bool TakeFrame(Picture565& out) override {
        std::lock_guard lock(mutex_);
        if (!fresh_)
            return false;
        out.width = width_;
        out.height = height_;
        out.pixels.resize(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(out.pixels.data() + static_cast<size_t>(y) * width_,
                        front_.data() + static_cast<size_t>(y) * stride_, sizeof(uint16_t) * width_);
        fresh_ = false;
        return true;
    }
    bool Finished() const override { return finished_.load(); }

private:
    // Waits until the frame's time (or the player is stopped); false when stopped.
    bool WaitUntil(std::chrono::steady_clock::time_point when) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_until(lock, when, [this] { return stop_; });
    }

    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    // Converts the decoded frame into the back buffer, waits for its time and hands it over.
    bool Emit(AVFrame* frame) {
        if (frame->width != width_ || frame->height != height_)
            return true; // a size change mid-stream: such frames are left out
        scale_.reset(sws_getCachedContext(scale_.release(), frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format), width_, height_,
                                          AV_PIX_FMT_RGB565LE, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale_)
            return true;
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(back_.data()), nullptr, nullptr, nullptr};
        int strides[4] = {stride_ * 2, 0, 0, 0};
        sws_scale(scale_.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
        const auto due = start_ + std::chrono::microseconds(static_cast<int64_t>(shown_ * 1e6 / rate_));
        // Far behind (a busy machine, a debugger): start the clock again rather than rush.
        if (std::chrono::steady_clock::now() - due > std::chrono::seconds(1))
            start_ = std::chrono::steady_clock::now() -
                     std::chrono::microseconds(static_cast<int64_t>(shown_ * 1e6 / rate_));
        else if (!WaitUntil(due))
            return false;
        {
            std::lock_guard lock(mutex_);
            back_.swap(front_);
            fresh_ = true;
        }
        ++shown_;
        return true;
    }

    // Sends a packet (null: the end) and hands over every frame it gives; false when stopped.
    bool Decode(AVPacket* packet, AVFrame* frame, size_t& frames) {
        if (avcodec_send_packet(codec_.get(), packet) < 0 && packet)
            return true; // a damaged packet: go on with the next
        while (avcodec_receive_frame(codec_.get(), frame) == 0) {
            ++frames;
            const bool going = Emit(frame);
            av_frame_unref(frame);
            if (!going)
                return false;
        }
        return true;
    }

    void Run() {
        std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
        if (!packet || !frame) {
            finished_ = true;
            return;
        }
        start_ = std::chrono::steady_clock::now();
        size_t framesThisPass = 0;
        while (!Stopped()) {
            const int read = av_read_frame(format_.get(), packet.get());
            if (read < 0) {
                // The end, or a file that breaks off: what the decoder still holds comes out first.
                if (!Decode(nullptr, frame.get(), framesThisPass))
                    break;
                if (!loop_ || framesThisPass == 0)
                    break;
                framesThisPass = 0;
                if (av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD) < 0)
                    break;
                avcodec_flush_buffers(codec_.get());
                continue;
            }
            if (packet->stream_index == stream_ && !Decode(packet.get(), frame.get(), framesThisPass)) {
                av_packet_unref(packet.get());
                break;
            }
            av_packet_unref(packet.get());
        }
        finished_ = true;
    }

    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> codec_;
    std::unique_ptr<SwsContext, ScaleFreer> scale_;
    const int stream_;
    const double rate_;
    const bool loop_;
    const int width_;
    const int height_;
    const int stride_ = FFALIGN(width_ * 2, 64) / 2; // pixels a row of the buffers takes
    // Written by the worker only; handed over by swapping with front_ under the lock.
    std::vector<uint16_t> back_;
    std::vector<uint16_t> front_;
    bool fresh_ = false;
    bool stop_ = false;
    std::atomic<bool> finished_{false};
    std::chrono::steady_clock::time_point start_;
    uint64_t shown_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_; // last: started once everything above is in place
};

} // namespace

std::unique_ptr<VideoPlayer> FfmpegVideoSource::Open(std::string_view hostPath, bool loop, std::string* why) {
    auto fail = [&](std::string reason) -> std::unique_ptr<VideoPlayer> {
        if (why)
            *why = std::move(reason);
        return nullptr;
    };
    av_log_set_level(AV_LOG_QUIET);
    const std::string path(hostPath);
    AVFormatContext* rawFormat = nullptr;
    if (int error = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); error < 0)
        return fail(AvError(error));
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (int error = avformat_find_stream_info(format.get(), nullptr); error < 0)
        return fail(AvError(error));
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return fail("no video stream");
    std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
    if (!codec)
        return fail("out of memory");
    AVStream* video = format->streams[stream];
    if (int error = avcodec_parameters_to_context(codec.get(), video->codecpar); error < 0)
        return fail(AvError(error));
    codec->thread_count = 1; // one worker per video is enough for zone-sized videos
    if (int error = avcodec_open2(codec.get(), decoder, nullptr); error < 0)
        return fail(AvError(error));
    if (codec->width <= 0 || codec->height <= 0 || codec->width > kMaxVideoSide || codec->height > kMaxVideoSide)
        return fail("video size out of range");
    AVRational rational = video->avg_frame_rate;
    if (rational.num <= 0 || rational.den <= 0)
        rational = video->r_frame_rate;
    const double rate = SaneFrameRate(rational.den > 0 ? av_q2d(rational) : 0.0);
    return std::make_unique<FfmpegVideoPlayer>(std::move(format), std::move(codec), stream, rate, loop);
}

} // namespace quelix
