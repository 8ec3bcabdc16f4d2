#include "platform/ffmpeg/ffmpeg_video_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/clock.h"
#include "platform/playback_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <algorithm>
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

struct ResampleFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

// A video's sound: its decoder, the converter to the output's stereo 16-bit frames and the stream the
// frames go to.
struct VideoSound {
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    std::unique_ptr<SwrContext, ResampleFreer> resample;
    std::unique_ptr<AudioStream> stream;
    int index = -1;
};

// How long a full sound stream may hold the decoder back before its sound is let go (a device that
// stopped taking sound must not stop the pictures).
constexpr uint32_t kStalledSoundMs = 2000;
// The longest the decoder sleeps before it looks again whether it was stopped or its frame is due.
constexpr uint32_t kLongestWaitMs = 10;

// A file opened for playing: its container, its picture decoder and, when asked for and present, its
// sound.
struct OpenedVideo {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    int stream = -1;
    double rate = kDefaultVideoFrameRate;
    std::unique_ptr<VideoSound> sound;
};

// cancel (may be null): set by another thread to give up opening a slow file.
std::optional<OpenedVideo> OpenVideo(const std::string& path, const VideoOptions& options, AudioOutput* output,
                                     std::string& why, const std::atomic<bool>* cancel = nullptr);

class FfmpegVideoPlayer final : public VideoPlayer {
public:
    // A video already opened: it plays at once.
    FfmpegVideoPlayer(OpenedVideo opened, bool loop, Clock* clock)
        : loop_(loop), ticks_(clock ? *clock : realClock_) {
        Adopt(std::move(opened));
        worker_ = std::thread([this] { Run(); });
    }
    // A video opened on the worker: the caller goes on at once; a file that does not open finishes
    // the player with the reason.
    FfmpegVideoPlayer(std::string path, VideoOptions options, AudioOutput* output, Clock* clock)
        : loop_(options.loop), ticks_(clock ? *clock : realClock_) {
        worker_ = std::thread([this, path = std::move(path), options, output] {
            std::string why;
            std::optional<OpenedVideo> opened = OpenVideo(path, options, output, why, &cancel_);
            if (!opened) {
                {
                    std::lock_guard lock(mutex_);
                    failure_ = why;
                }
                finished_ = true;
                return;
            }
            Adopt(std::move(*opened));
            Run();
        });
    }

    ~FfmpegVideoPlayer() override {
        cancel_ = true;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable())
            worker_.join();
    }

    int Width() const override { return width_.load(); }
    int Height() const override { return height_.load(); }
    double FrameRate() const override { return rate_.load(); }
    std::string Failure() const override {
        std::lock_guard lock(mutex_);
        return failure_;
    }
    bool HasNewFrame() const override {
        std::lock_guard lock(mutex_);
        return fresh_;
    }
    bool TakeFrame(Picture565& out) override {
        std::lock_guard lock(mutex_);
        if (!fresh_)
            return false;
        const int width = width_.load(), height = height_.load();
        out.width = width;
        out.height = height;
        out.pixels.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(out.pixels.data() + static_cast<size_t>(y) * width,
                        front_.data() + static_cast<size_t>(y) * stride_, sizeof(uint16_t) * width);
        fresh_ = false;
        return true;
    }
    bool Finished() const override { return finished_.load(); }

    void SetPaused(bool paused) override {
        {
            std::lock_guard lock(mutex_);
            if (paused == paused_)
                return;
            paused_ = paused;
            if (paused)
                pausedAtTicks_ = ticks_.Ticks();
            // The sound stops with the picture, at once: the device takes nothing more of it.
            if (soundStream_)
                soundStream_->SetPaused(paused);
        }
        wake_.notify_all();
    }
    bool Paused() const override {
        std::lock_guard lock(mutex_);
        return paused_;
    }

private:
    // Takes over the opened file: the frame buffers are made for its size.
    void Adopt(OpenedVideo opened) {
        format_ = std::move(opened.format);
        codec_ = std::move(opened.codec);
        sound_ = std::move(opened.sound);
        stream_ = opened.stream;
        const AVStream* video = format_->streams[stream_];
        timeBase_ = av_q2d(video->time_base);
        startPts_ = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
        clock_.emplace(ticks_, sound_ ? sound_->stream.get() : nullptr);
        std::lock_guard lock(mutex_);
        // A pause asked for while the file was still opening holds its sound from the start.
        soundStream_ = sound_ ? sound_->stream.get() : nullptr;
        if (soundStream_ && paused_)
            soundStream_->SetPaused(true);
        stride_ = FFALIGN(codec_->width * 2, 64) / 2;
        // swscale writes whole vector blocks: rows padded to 64 bytes, and a block to spare at the end.
        const size_t pixels = static_cast<size_t>(stride_) * codec_->height + 64;
        back_.resize(pixels);
        front_.resize(pixels);
        width_ = codec_->width;
        height_ = codec_->height;
        rate_ = opened.rate;
    }

    // Sleeps up to ms (less when stopped or paused); false when stopped.
    bool Sleep(uint32_t ms) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_ || paused_; });
        return !stop_;
    }

    // While paused (the lock held): the video's clock stands at the moment of the pause and the
    // worker waits, handing nothing over; resumed, the clock goes on from there. False when stopped.
    bool HoldWhilePaused(std::unique_lock<std::mutex>& lock) {
        if (!paused_)
            return !stop_;
        clock_->Pause(pausedAtTicks_);
        wake_.wait(lock, [this] { return stop_ || !paused_; });
        clock_->Resume();
        return !stop_;
    }
    bool HoldWhilePaused() {
        std::unique_lock lock(mutex_);
        return HoldWhilePaused(lock);
    }

    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    double PeriodMs() const { return 1000.0 / rate_.load(); }

    // Waits for the frame's time, then converts it into the back buffer and hands it over; a frame too
    // late is left out. False when stopped.
    bool Emit(AVFrame* frame) {
        const int64_t pts = frame->best_effort_timestamp;
        const double inPassMs = pts != AV_NOPTS_VALUE ? (pts - startPts_) * timeBase_ * 1000.0
                                                      : static_cast<double>(framesThisPass_) * PeriodMs();
        ++framesThisPass_;
        passVideoMs_ = std::max(passVideoMs_, inPassMs + PeriodMs());
        const double due = passStartMs_ + inPassMs;
        for (;;) {
            if (!HoldWhilePaused())
                return false;
            double now = clock_->NowMs();
            if (!clock_->FollowsSound() && now - due > kRestartAfterMs) {
                clock_->Restart(due);
                now = due;
            }
            const FrameStep step = TimeFrame(due, PeriodMs(), now, shown_ == 0);
            if (step.timing == FrameTiming::Drop)
                return true;
            if (step.timing == FrameTiming::Show)
                break;
            if (!Sleep(std::min(step.waitMs, kLongestWaitMs)))
                return false;
        }
        const int width = width_.load(), height = height_.load();
        if (frame->width != width || frame->height != height)
            return true; // a size change mid-stream: such frames are left out
        scale_.reset(sws_getCachedContext(scale_.release(), frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format), width, height,
                                          AV_PIX_FMT_RGB565LE, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale_)
            return true;
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(back_.data()), nullptr, nullptr, nullptr};
        int strides[4] = {stride_ * 2, 0, 0, 0};
        sws_scale(scale_.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
        {
            // A pause that came while the frame was converted holds it back until the resume.
            std::unique_lock lock(mutex_);
            if (!HoldWhilePaused(lock))
                return false;
            back_.swap(front_);
            fresh_ = true;
        }
        ++shown_;
        return true;
    }

    // Hands frames of sound to the stream, waiting while it is full; a stream that takes nothing for
    // kStalledSoundMs loses the rest (what it took is counted in soundFrames_). False when stopped.
    bool WriteSound(const int16_t* samples, size_t frames) {
        AudioStream& stream = *sound_->stream;
        uint32_t waited = 0;
        while (frames > 0) {
            // A paused stream takes nothing and is no stalled device: the writer waits with it.
            if (Paused()) {
                if (!HoldWhilePaused())
                    return false;
                waited = 0;
            }
            const size_t taken = stream.Write(samples, frames);
            soundFrames_ += taken;
            samples += taken * 2;
            frames -= taken;
            if (frames == 0)
                break;
            if (taken > 0)
                waited = 0;
            else if (waited >= kStalledSoundMs)
                break;
            if (!Sleep(kLongestWaitMs))
                return false;
            waited += kLongestWaitMs;
        }
        return true;
    }

    bool WriteSilence(uint64_t frames) {
        std::vector<int16_t> silence(2 * 1024, 0);
        while (frames > 0) {
            const size_t part = static_cast<size_t>(std::min<uint64_t>(frames, 1024));
            if (!WriteSound(silence.data(), part))
                return false;
            frames -= part;
        }
        return true;
    }

    // Converts a decoded piece of sound (null: what the converter still holds) and plays it.
    bool Play(const AVFrame* frame) {
        const int in = frame ? frame->nb_samples : 0;
        const int room = swr_get_out_samples(sound_->resample.get(), in);
        if (room <= 0)
            return true;
        soundBuffer_.resize(static_cast<size_t>(room) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(soundBuffer_.data())};
        const int made = swr_convert(sound_->resample.get(), out, room,
                                     frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, in);
        if (made <= 0)
            return true;
        return WriteSound(soundBuffer_.data(), static_cast<size_t>(made));
    }

    // Sends a packet (null: the end) to a decoder and passes on every frame it gives; false when
    // stopped.
    bool Decode(AVCodecContext* codec, AVPacket* packet, AVFrame* frame, bool video) {
        if (avcodec_send_packet(codec, packet) < 0 && packet)
            return true; // a damaged packet: go on with the next
        while (avcodec_receive_frame(codec, frame) == 0) {
            const bool going = video ? Emit(frame) : Play(frame);
            av_frame_unref(frame);
            if (!going)
                return false;
        }
        return true;
    }

    // The end of a pass: what the decoders still hold comes out, and a looping video sets the start
    // of its next pass where the longer of its pictures and its sound ended (the sound padded with
    // silence to there, so that both begin again together). False when the video ends here.
    bool EndPass(AVFrame* frame) {
        if (!Decode(codec_.get(), nullptr, frame, true))
            return false;
        if (sound_) {
            if (!Decode(sound_->codec.get(), nullptr, frame, false) || !Play(nullptr))
                return false;
        }
        if (!loop_ || framesThisPass_ == 0)
            return false;
        const double rate = sound_ ? sound_->stream->SampleRate() : 0;
        const double soundEndMs = sound_ ? soundFrames_ * 1000.0 / rate : 0;
        const double passEndMs = std::max(passStartMs_ + passVideoMs_, soundEndMs);
        if (sound_ && !WriteSilence(static_cast<uint64_t>((passEndMs - soundEndMs) * rate / 1000.0)))
            return false;
        passStartMs_ = passEndMs;
        passVideoMs_ = 0;
        framesThisPass_ = 0;
        if (av_seek_frame(format_.get(), stream_, startPts_, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(codec_.get());
        if (sound_)
            avcodec_flush_buffers(sound_->codec.get());
        return true;
    }

    void Run() {
        std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
        if (!packet || !frame) {
            finished_ = true;
            return;
        }
        clock_->Start();
        while (!Stopped()) {
            const int read = av_read_frame(format_.get(), packet.get());
            if (read < 0) {
                // The end, or a file that breaks off.
                if (!EndPass(frame.get()))
                    break;
                continue;
            }
            bool going = true;
            if (packet->stream_index == stream_)
                going = Decode(codec_.get(), packet.get(), frame.get(), true);
            else if (sound_ && packet->stream_index == sound_->index)
                going = Decode(sound_->codec.get(), packet.get(), frame.get(), false);
            av_packet_unref(packet.get());
            if (!going)
                break;
        }
        // A video paused at its end is not over until it is resumed (or let go).
        HoldWhilePaused();
        finished_ = true;
    }

    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> codec_;
    std::unique_ptr<SwsContext, ScaleFreer> scale_;
    std::unique_ptr<VideoSound> sound_; // null: silent
    int stream_ = -1;
    const bool loop_;
    // Known once the file is open (0 and the default rate before).
    std::atomic<int> width_{0};
    std::atomic<int> height_{0};
    std::atomic<double> rate_{kDefaultVideoFrameRate};
    int stride_ = 0; // pixels a row of the buffers takes
    double timeBase_ = 0;
    int64_t startPts_ = 0;
    RealClock realClock_;
    Clock& ticks_; // read by the worker and by SetPaused: realClock_ or the source's
    std::optional<PlaybackClock> clock_; // the worker's own
    std::string failure_;
    std::atomic<bool> cancel_{false}; // the player is being destroyed: a file still opening is given up
    // The worker's own: where this pass began on the video's time, how far its pictures reach, the
    // frames it decoded, the sound written in all and the frames shown.
    double passStartMs_ = 0;
    double passVideoMs_ = 0;
    size_t framesThisPass_ = 0;
    uint64_t soundFrames_ = 0;
    uint64_t shown_ = 0;
    std::vector<int16_t> soundBuffer_;
    // Written by the worker only; handed over by swapping with front_ under the lock.
    std::vector<uint16_t> back_;
    std::vector<uint16_t> front_;
    bool fresh_ = false;
    bool stop_ = false;
    bool paused_ = false;
    uint32_t pausedAtTicks_ = 0;
    AudioStream* soundStream_ = nullptr; // the sound's stream once the file is open; null: silent
    std::atomic<bool> finished_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_; // last: started once everything above is in place
};

// The video's sound, ready to play into a new stream of the output; null when it has none that
// decodes or no stream opens (the video then plays silent).
std::unique_ptr<VideoSound> OpenSound(AVFormatContext* format, int videoStream, AudioOutput& output) {
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, &decoder, 0);
    if (index < 0 || !decoder)
        return nullptr;
    auto sound = std::make_unique<VideoSound>();
    sound->index = index;
    sound->codec.reset(avcodec_alloc_context3(decoder));
    if (!sound->codec || avcodec_parameters_to_context(sound->codec.get(), format->streams[index]->codecpar) < 0)
        return nullptr;
    sound->codec->thread_count = 1;
    if (avcodec_open2(sound->codec.get(), decoder, nullptr) < 0 || sound->codec->sample_rate <= 0)
        return nullptr;
    sound->stream = output.OpenStream();
    if (!sound->stream || sound->stream->SampleRate() <= 0)
        return nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout input{};
    if (sound->codec->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&input, &sound->codec->ch_layout);
    else
        av_channel_layout_default(&input, 2);
    SwrContext* resample = nullptr;
    const int made = swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, sound->stream->SampleRate(), &input,
                                         sound->codec->sample_fmt, sound->codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    sound->resample.reset(resample);
    if (made < 0 || !resample || swr_init(resample) < 0)
        return nullptr;
    return sound;
}

} // namespace

namespace {

int Cancelled(void* flag) {
    return flag && static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

std::optional<OpenedVideo> OpenVideo(const std::string& path, const VideoOptions& options, AudioOutput* output,
                                     std::string& why, const std::atomic<bool>* cancel) {
    auto fail = [&](std::string reason) -> std::optional<OpenedVideo> {
        why = std::move(reason);
        return std::nullopt;
    };
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* rawFormat = avformat_alloc_context();
    if (!rawFormat)
        return fail("out of memory");
    rawFormat->interrupt_callback.callback = Cancelled;
    rawFormat->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancel);
    // On failure the context is freed by the call.
    if (int error = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); error < 0)
        return fail(AvError(error));
    OpenedVideo opened;
    opened.format.reset(rawFormat);
    AVFormatContext* format = opened.format.get();
    if (int error = avformat_find_stream_info(format, nullptr); error < 0)
        return fail(AvError(error));
    const AVCodec* decoder = nullptr;
    opened.stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (opened.stream < 0 || !decoder)
        return fail("no video stream");
    opened.codec.reset(avcodec_alloc_context3(decoder));
    if (!opened.codec)
        return fail("out of memory");
    AVStream* video = format->streams[opened.stream];
    if (int error = avcodec_parameters_to_context(opened.codec.get(), video->codecpar); error < 0)
        return fail(AvError(error));
    opened.codec->thread_count = 1; // one worker per video is enough for zone-sized videos
    if (int error = avcodec_open2(opened.codec.get(), decoder, nullptr); error < 0)
        return fail(AvError(error));
    const int width = opened.codec->width, height = opened.codec->height;
    if (width <= 0 || height <= 0 || width > kMaxVideoSide || height > kMaxVideoSide)
        return fail("video size out of range");
    AVRational rational = video->avg_frame_rate;
    if (rational.num <= 0 || rational.den <= 0)
        rational = video->r_frame_rate;
    opened.rate = SaneFrameRate(rational.den > 0 ? av_q2d(rational) : 0.0);
    if (options.withSound && output && output->Ready())
        opened.sound = OpenSound(format, opened.stream, *output);
    return opened;
}

} // namespace

std::unique_ptr<VideoPlayer> FfmpegVideoSource::Open(std::string_view hostPath, VideoOptions options,
                                                     std::string* why) {
    std::string reason;
    std::optional<OpenedVideo> opened = OpenVideo(std::string(hostPath), options, sound_, reason);
    if (!opened) {
        if (why)
            *why = std::move(reason);
        return nullptr;
    }
    return std::make_unique<FfmpegVideoPlayer>(std::move(*opened), options.loop, clock_);
}

std::unique_ptr<VideoPlayer> FfmpegVideoSource::Start(std::string_view hostPath, VideoOptions options) {
    return std::make_unique<FfmpegVideoPlayer>(std::string(hostPath), options, sound_, clock_);
}

} // namespace quelix
