#pragma once
// Sounds and music through SDL2_mixer: WAV, OGG, MP3 and what else the mixer was built with. Sounds
// are decoded once and kept (a few, by path); music streams from its file.
#include "platform/audio_output.h"
#include "platform/log.h"

#include <list>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace quelix {

class SdlAudioOutput final : public AudioOutput {
public:
    // Opens the default sound device; without one (no sound card, a dummy driver that refuses) the
    // output stays silent and says why in the log.
    explicit SdlAudioOutput(DebugOutput* log = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Ready() const override { return ready_; }
    bool PlaySound(std::string_view hostPath, std::string* why = nullptr) override;
    bool PlayMusic(std::string_view hostPath, bool loop, std::string* why = nullptr) override;
    void StopMusic() override;
    void PauseMusic(bool paused) override;
    bool MusicPlaying() const override;

private:
    struct Sound {
        std::string path;
        Mix_Chunk* chunk = nullptr;
    };
    void FreeSound(Sound& sound);

    DebugOutput* log_;
    bool ready_ = false;
    bool sdlAudioStarted_ = false;
    std::list<Sound> sounds_; // most recently played first
    Mix_Music* music_ = nullptr;
};

} // namespace quelix
