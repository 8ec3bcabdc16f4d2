#include "platform/audio_output.h"

#include <algorithm>

namespace quelix {

bool MemoryAudioOutput::PlaySound(std::string_view hostPath, std::string* why) {
    if (!ready || failing.count(hostPath) != 0) {
        if (why)
            *why = ready ? "not a sound" : "no sound device";
        return false;
    }
    soundsPlayed.emplace_back(hostPath);
    return true;
}

bool MemoryAudioOutput::PlayMusic(std::string_view hostPath, bool loop, std::string* why) {
    StopMusic();
    if (!ready || failing.count(hostPath) != 0) {
        if (why)
            *why = ready ? "not music" : "no sound device";
        return false;
    }
    music = std::string(hostPath);
    musicLoops = loop;
    musicPaused = false;
    musicStarted.push_back(music);
    return true;
}

void MemoryAudioOutput::StopMusic() {
    if (music.empty())
        return;
    music.clear();
    musicPaused = false;
    ++musicStops;
}

void MemoryAudioOutput::EndMusic() {
    if (!musicLoops)
        music.clear();
}

} // namespace quelix

namespace quelix {

namespace {
// The test's view and the player's handle share one stream.
class SharedStream final : public AudioStream {
public:
    explicit SharedStream(std::shared_ptr<MemoryAudioStream> stream) : stream_(std::move(stream)) {}
    int SampleRate() const override { return stream_->SampleRate(); }
    size_t Write(const int16_t* samples, size_t frames) override { return stream_->Write(samples, frames); }
    size_t Queued() const override { return stream_->Queued(); }
    size_t Capacity() const override { return stream_->Capacity(); }
    Position Played() const override { return stream_->Played(); }
    void SetPaused(bool paused) override { stream_->SetPaused(paused); }
    bool Paused() const override { return stream_->Paused(); }

private:
    std::shared_ptr<MemoryAudioStream> stream_;
};
} // namespace

std::unique_ptr<AudioStream> MemoryAudioOutput::OpenStream() {
    if (!ready)
        return nullptr;
    streams.push_back(std::make_shared<MemoryAudioStream>());
    return std::make_unique<SharedStream>(streams.back());
}

size_t MemoryAudioStream::Write(const int16_t* samples, size_t frames) {
    std::lock_guard lock(mutex_);
    const size_t queued = written_.size() / 2 - playedFrames_;
    const size_t taken = std::min(frames, capacity_ > queued ? capacity_ - queued : 0);
    written_.insert(written_.end(), samples, samples + taken * 2);
    return taken;
}

size_t MemoryAudioStream::Queued() const {
    std::lock_guard lock(mutex_);
    return written_.size() / 2 - playedFrames_;
}

AudioStream::Position MemoryAudioStream::Played() const {
    std::lock_guard lock(mutex_);
    return position_;
}

void MemoryAudioStream::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool MemoryAudioStream::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void MemoryAudioStream::Play(size_t frames, uint32_t ticks) {
    std::lock_guard lock(mutex_);
    if (paused_)
        return;
    // Silence after the written sound counts for nothing: the stream's time stands where its sound
    // ran out, and whoever follows it goes on by the clock from there.
    const size_t played = std::min(written_.size() / 2 - playedFrames_, frames);
    playedFrames_ += played;
    position_.frames += played;
    if (played > 0)
        position_.atTicks = ticks;
}

std::vector<int16_t> MemoryAudioStream::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

} // namespace quelix
