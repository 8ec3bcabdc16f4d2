#pragma once
// Short sounds and music by host file path, as a sound library plays them: sounds mix over each other
// and over the music; one music plays at a time. Failures come back as false with the library's word
// in *why, so that the caller can log it and decide when to try again.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// One stream of sound made by a decoder (a video's sound track), mixed over the sounds and the music:
// 16-bit stereo frames at the output's rate. The decoder writes, the sound device reads; both sides
// may be on different threads. Played() is what the device has taken so far and when it last took
// some, on the front end's tick count, so that a video can set its pictures by what is heard.
class AudioStream {
public:
    struct Position {
        uint64_t frames = 0;  // frames of the stream the device has played since it opened
        uint32_t atTicks = 0; // the tick count when the last of them was taken (silence counts not)
    };
    virtual ~AudioStream() = default;
    virtual int SampleRate() const = 0;
    // Appends up to frames stereo frames (2 samples each); returns how many it took (fewer when full).
    virtual size_t Write(const int16_t* samples, size_t frames) = 0;
    // Frames written and not yet played.
    virtual size_t Queued() const = 0;
    virtual size_t Capacity() const = 0;
    virtual Position Played() const = 0;
    // A paused stream is silent and the device takes nothing from it (Played() stands still); what
    // was written waits, and plays from where it stopped once resumed. Writing goes on until full.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;
};

// In memory, for tests: the test plays frames as the device would, at the virtual time it chooses.
class MemoryAudioStream final : public AudioStream {
public:
    explicit MemoryAudioStream(int rate = 44100, size_t capacity = 44100) : rate_(rate), capacity_(capacity) {}
    int SampleRate() const override { return rate_; }
    size_t Write(const int16_t* samples, size_t frames) override;
    size_t Queued() const override;
    size_t Capacity() const override { return capacity_; }
    Position Played() const override;
    void SetPaused(bool paused) override;
    bool Paused() const override;
    // The device takes up to frames frames at ticks (silence beyond what was written, uncounted;
    // nothing while paused).
    void Play(size_t frames, uint32_t ticks);
    // Every sample written so far, played or not, in order.
    std::vector<int16_t> Written() const;

private:
    const int rate_;
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<int16_t> written_;
    size_t playedFrames_ = 0;
    Position position_;
    bool paused_ = false;
};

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
    // A stream mixed over everything else until it is destroyed; null when no device is open (a
    // video then plays silent, on the clock).
    virtual std::unique_ptr<AudioStream> OpenStream() { return nullptr; }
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
    // Streams are made in memory and kept here too (streams.back() is the last opened), for the test
    // to play and read, also once the player has let its stream go.
    std::unique_ptr<AudioStream> OpenStream() override;
    std::vector<std::shared_ptr<MemoryAudioStream>> streams;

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
