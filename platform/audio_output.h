#pragma once
// Short sounds and music by host file path, as a sound library plays them: sounds mix over each other
// and over the music; one music plays at a time. Failures come back as false with the library's word
// in *why, so that the caller can log it and decide when to try again.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Whether a sound device is open; without one nothing plays and every play fails.
    virtual bool Ready() const = 0;
    // Starts the sound (WAV, OGG...) at once, without waiting for it; false when the file does not
    // decode or no channel is free.
    virtual bool PlaySound(std::string_view hostPath, std::string* why = nullptr) = 0;
    // Stops the music that plays, then starts this one (MP3, OGG, WAV...), again and again when loop.
    virtual bool PlayMusic(std::string_view hostPath, bool loop, std::string* why = nullptr) = 0;
    virtual void StopMusic() = 0;
    // Pauses or resumes the music; paused music still counts as playing. Nothing without music.
    virtual void PauseMusic(bool paused) = 0;
    // Music counts as playing until it ends (or is stopped), whether or not its length is known.
    virtual bool MusicPlaying() const = 0;
};

// In memory, for tests: it records what it was asked to play, fails the files named in `failing`, and
// lets a test end the music as its end would.
class MemoryAudioOutput final : public AudioOutput {
public:
    bool Ready() const override { return ready; }
    bool PlaySound(std::string_view hostPath, std::string* why = nullptr) override;
    bool PlayMusic(std::string_view hostPath, bool loop, std::string* why = nullptr) override;
    void StopMusic() override;
    void PauseMusic(bool paused) override { musicPaused = paused && !music.empty(); }
    bool MusicPlaying() const override { return !music.empty(); }
    // The music reached its end: a looping one starts again, another stops.
    void EndMusic();

    bool ready = true;
    std::set<std::string, std::less<>> failing;
    std::vector<std::string> soundsPlayed;
    std::vector<std::string> musicStarted;
    std::string music; // playing now; empty when none
    bool musicLoops = false;
    bool musicPaused = false;
    int musicStops = 0; // music that was playing and was stopped (by StopMusic or by a new one)
};

} // namespace quelix
