#pragma once
// Sounds by name and music by file, over the platform's audio output. A sound name is looked for in
// the layout folder first, then taken as a path; a missing file plays nothing. Music that fails to
// play is not tried again at every frame: the same file waits kMusicRetryMs (another file is tried at
// once, as a new selection brings), and each failure is logged once.
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace quelix {

inline constexpr uint32_t kMusicRetryMs = 5000;

class SoundPlayer {
public:
    SoundPlayer(FileSystem& files, Clock& clock, DebugOutput& log, AudioOutput& audio)
        : files_(files), clock_(clock), log_(log), audio_(audio) {}

    // SOUNDENABLED of the active configuration: without it no sound plays (music is apart).
    void SetSoundsEnabled(bool on) { soundsEnabled_ = on; }
    // The layout folder sound names are looked for in; a new folder tries failed sounds again.
    void SetLayoutFolder(std::string folder);

    // True when a sound started.
    bool PlaySound(std::string_view name);
    // Stops the music that plays and starts this file; true when it plays.
    bool PlayMusic(std::string_view hostPath, bool loop);
    void StopMusic();
    void PauseMusic(bool paused) { audio_.PauseMusic(paused); }
    bool MusicPlaying() const { return audio_.MusicPlaying(); }
    // A new selection: failed music may be tried again at once.
    void ForgetMusicFailure() { failedMusic_.clear(); }

private:
    FileSystem& files_;
    Clock& clock_;
    DebugOutput& log_;
    AudioOutput& audio_;
    bool soundsEnabled_ = false;
    std::string layoutFolder_;
    std::set<std::string, std::less<>> failedSounds_;
    std::string failedMusic_;
    uint32_t failedMusicAt_ = 0;
};

} // namespace quelix
