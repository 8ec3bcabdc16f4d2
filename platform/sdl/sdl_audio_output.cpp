#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace quelix {

namespace {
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
}

SdlAudioOutput::~SdlAudioOutput() {
    if (ready_) {
        Mix_HaltChannel(-1);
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
