// Sounds and music through SDL2_mixer on SDL's dummy audio driver: a real WAV plays, garbage and
// missing files fail with the mixer's reason, new music replaces the old.
#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quelix {
namespace {

const bool kDummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// A tenth of a second of a 16-bit mono square wave.
std::string SquareWav() {
    const uint32_t rate = 22050, samples = rate / 10;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i)
        Put16(data, (i / 50) % 2 ? 8000 : static_cast<uint16_t>(-8000));
    std::string wav = "RIFF";
    Put32(wav, 36 + static_cast<uint32_t>(data.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1); // PCM
    Put16(wav, 1);
    Put32(wav, rate);
    Put32(wav, rate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, static_cast<uint32_t>(data.size()));
    return wav + data;
}

struct AudioFiles {
    AudioFiles() {
        folder = std::filesystem::temp_directory_path() / ("quelix-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Write("tone.wav", SquareWav());
        Write("garbage.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk");
        Write("empty.mp3", "");
    }
    ~AudioFiles() { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST(SdlAudioOutputTest, PlaysAWavAndRefusesWhatIsNoSound) {
    ASSERT_TRUE(kDummyAudio);
    AudioFiles files;
    SdlAudioOutput audio;
    if (!audio.Ready())
        GTEST_SKIP() << "no audio device, even a dummy one";
    std::string why;
    EXPECT_TRUE(audio.PlaySound(files.Path("tone.wav"), &why)) << why;
    EXPECT_TRUE(audio.PlaySound(files.Path("tone.wav"), &why)) << why; // again, from what was kept
    for (const char* bad : {"garbage.wav", "empty.mp3", "missing.wav"}) {
        why.clear();
        EXPECT_FALSE(audio.PlaySound(files.Path(bad), &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(SdlAudioOutputTest, MusicPlaysUntilStoppedAndNewMusicReplacesIt) {
    ASSERT_TRUE(kDummyAudio);
    AudioFiles files;
    SdlAudioOutput audio;
    if (!audio.Ready())
        GTEST_SKIP() << "no audio device, even a dummy one";
    std::string why;
    ASSERT_TRUE(audio.PlayMusic(files.Path("tone.wav"), true, &why)) << why;
    EXPECT_TRUE(audio.MusicPlaying());
    ASSERT_TRUE(audio.PlayMusic(files.Path("tone.wav"), false, &why)) << why;
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    why.clear();
    EXPECT_FALSE(audio.PlayMusic(files.Path("empty.mp3"), true, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST(SdlAudioOutputTest, AStreamTakesSoundUpToItsCapacityAndTheDeviceTakesItFromThere) {
    ASSERT_TRUE(kDummyAudio);
    std::unique_ptr<AudioStream> stream;
    {
        SdlAudioOutput audio;
        if (!audio.Ready())
            GTEST_SKIP() << "no audio device, even a dummy one";
        stream = audio.OpenStream();
        ASSERT_TRUE(stream);
        ASSERT_GT(stream->SampleRate(), 0);
        const size_t capacity = stream->Capacity();
        EXPECT_GE(capacity, static_cast<size_t>(stream->SampleRate())); // a second at least
        std::vector<int16_t> samples(2 * (capacity + 100), 1000);
        EXPECT_EQ(stream->Write(samples.data(), capacity + 100), capacity);
        EXPECT_LE(stream->Queued(), capacity);
        // A second stream mixes beside the first.
        EXPECT_TRUE(audio.OpenStream());
    }
    // The stream outlives its output without harm: nothing takes from it any more.
    std::vector<int16_t> samples(200, 1);
    stream->Write(samples.data(), 100);
    EXPECT_GE(stream->Played().frames + stream->Queued(), 0u);
}

TEST(SdlAudioOutputTest, APausedStreamIsNotTakenFromUntilResumed) {
    // The dummy device takes sound on its own thread in real time: the test waits for it, bounded.
    ASSERT_TRUE(kDummyAudio);
    SdlAudioOutput audio;
    if (!audio.Ready())
        GTEST_SKIP() << "no audio device, even a dummy one";
    auto stream = audio.OpenStream();
    ASSERT_TRUE(stream);
    stream->SetPaused(true);
    EXPECT_TRUE(stream->Paused());
    const size_t frames = static_cast<size_t>(stream->SampleRate()) / 2;
    std::vector<int16_t> samples(2 * frames, 500);
    ASSERT_EQ(stream->Write(samples.data(), frames), frames);
    // Several of the device's takes (2048 frames each) go by: none of them is from this stream.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(stream->Played().frames, 0u);
    EXPECT_EQ(stream->Queued(), frames);
    stream->SetPaused(false);
    EXPECT_FALSE(stream->Paused());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (stream->Played().frames == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(stream->Played().frames, 0u);
    EXPECT_EQ(stream->Played().frames + stream->Queued(), frames);
}

} // namespace
} // namespace quelix
