#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace quelix {

// Shared by the output, its streams and the device's thread: a stream may outlive the output.
struct SdlAudioOutput::Mixer {
    struct Ring {
        std::vector<int16_t> samples; // capacity * 2
        size_t read = 0;              // in frames, modulo capacity
        size_t queued = 0;
        AudioStream::Position played;
        bool paused = false; // the device takes nothing from it
    };
    std::mutex mutex;
    std::list<Ring*> rings;
    RealClock clock;
    int rate = 0;
};

namespace {

// Two seconds: a video's sound may run that far ahead of its pictures in the file.
constexpr int kStreamSeconds = 2;

class SdlAudioStream final : public AudioStream {
public:
    explicit SdlAudioStream(std::shared_ptr<SdlAudioOutput::Mixer> mixer) : mixer_(std::move(mixer)) {
        ring_.samples.assign(static_cast<size_t>(mixer_->rate) * kStreamSeconds * 2, 0);
        std::lock_guard lock(mixer_->mutex);
        mixer_->rings.push_back(&ring_);
    }
    ~SdlAudioStream() override {
        std::lock_guard lock(mixer_->mutex);
        mixer_->rings.remove(&ring_);
    }
    int SampleRate() const override { return mixer_->rate; }
    size_t Capacity() const override { return ring_.samples.size() / 2; }
    size_t Queued() const override {
        std::lock_guard lock(mixer_->mutex);
        return ring_.queued;
    }
    Position Played() const override {
        std::lock_guard lock(mixer_->mutex);
        return ring_.played;
    }
    void SetPaused(bool paused) override {
        std::lock_guard lock(mixer_->mutex);
        ring_.paused = paused;
    }
    bool Paused() const override {
        std::lock_guard lock(mixer_->mutex);
        return ring_.paused;
    }
    size_t Write(const int16_t* samples, size_t frames) override {
        std::lock_guard lock(mixer_->mutex);
        const size_t capacity = Capacity();
        const size_t taken = std::min(frames, capacity - ring_.queued);
        size_t at = (ring_.read + ring_.queued) % capacity;
        for (size_t i = 0; i < taken; ++i) {
            ring_.samples[at * 2] = samples[i * 2];
            ring_.samples[at * 2 + 1] = samples[i * 2 + 1];
            at = at + 1 == capacity ? 0 : at + 1;
        }
        ring_.queued += taken;
        return taken;
    }

private:
    std::shared_ptr<SdlAudioOutput::Mixer> mixer_;
    SdlAudioOutput::Mixer::Ring ring_;
};

// On the device's thread, after the mixer has mixed the sounds and the music.
void AddStreams(void* data, Uint8* bytes, int length) {
    auto* mixer = static_cast<SdlAudioOutput::Mixer*>(data);
    auto* out = reinterpret_cast<int16_t*>(bytes);
    const size_t frames = static_cast<size_t>(length) / 4;
    std::lock_guard lock(mixer->mutex);
    if (mixer->rings.empty())
        return;
    const uint32_t now = mixer->clock.Ticks();
    for (SdlAudioOutput::Mixer::Ring* ring : mixer->rings) {
        if (ring->paused)
            continue;
        const size_t capacity = ring->samples.size() / 2;
        const size_t taken = std::min(frames, ring->queued);
        for (size_t i = 0; i < taken; ++i) {
            const size_t at = (ring->read + i) % capacity;
            for (int c = 0; c < 2; ++c) {
                const int sum = out[i * 2 + c] + ring->samples[at * 2 + c];
                out[i * 2 + c] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
            }
        }
        ring->read = (ring->read + taken) % capacity;
        ring->queued -= taken;
        if (taken > 0) {
            ring->played.frames += taken;
            ring->played.atTicks = now;
        }
    }
}


// Navigation, launch and intro sounds are a handful; a layout with more decodes the rest again.
constexpr size_t kKeptSounds = 16;
// Sounds that overlap (quick key presses) each get a channel.
constexpr int kChannels = 16;
} // namespace

SdlAudioOutput::SdlAudioOutput(DebugOutput* log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log_)
            log_->Write(std::string("Sound: no audio: ") + SDL_GetError() + "\r\n");
        return;
    }
    sdlAudioStarted_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        if (log_)
            log_->Write(std::string("Sound: no sound device: ") + Mix_GetError() + "\r\n");
        return;
    }
    Mix_AllocateChannels(kChannels);
    ready_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2 && rate > 0) {
        mixer_ = std::make_shared<Mixer>();
        mixer_->rate = rate;
        Mix_SetPostMix(AddStreams, mixer_.get());
    }
}

SdlAudioOutput::~SdlAudioOutput() {
    if (ready_) {
        Mix_HaltChannel(-1);
        if (mixer_)
            Mix_SetPostMix(nullptr, nullptr);
        StopMusic();
        for (Sound& sound : sounds_)
            FreeSound(sound);
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (sdlAudioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::FreeSound(Sound& sound) {
    if (!sound.chunk)
        return;
    // A chunk still playing on a channel must not be freed under it.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound.chunk)
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
}

bool SdlAudioOutput::PlaySound(std::string_view hostPath, std::string* why) {
    if (!ready_) {
        if (why)
            *why = "no sound device";
        return false;
    }
    auto found = sounds_.begin();
    while (found != sounds_.end() && found->path != hostPath)
        ++found;
    if (found == sounds_.end()) {
        const std::string path(hostPath);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            if (why)
                *why = Mix_GetError();
            return false;
        }
        sounds_.push_front({path, chunk});
        if (sounds_.size() > kKeptSounds) {
            FreeSound(sounds_.back());
            sounds_.pop_back();
        }
        found = sounds_.begin();
    } else {
        sounds_.splice(sounds_.begin(), sounds_, found);
        found = sounds_.begin();
    }
    if (Mix_PlayChannel(-1, found->chunk, 0) < 0) {
        if (why)
            *why = Mix_GetError();
        return false;
    }
    return true;
}

bool SdlAudioOutput::PlayMusic(std::string_view hostPath, bool loop, std::string* why) {
    StopMusic();
    if (!ready_) {
        if (why)
            *why = "no sound device";
        return false;
    }
    const std::string path(hostPath);
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        if (why)
            *why = Mix_GetError();
        return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        if (why)
            *why = Mix_GetError();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudioOutput::StopMusic() {
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioOutput::PauseMusic(bool paused) {
    if (!music_)
        return;
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

bool SdlAudioOutput::MusicPlaying() const {
    return ready_ && music_ != nullptr && Mix_PlayingMusic() != 0;
}

} // namespace quelix

namespace quelix {

std::unique_ptr<AudioStream> SdlAudioOutput::OpenStream() {
    if (!ready_ || !mixer_)
        return nullptr;
    return std::make_unique<SdlAudioStream>(mixer_);
}

} // namespace quelix
