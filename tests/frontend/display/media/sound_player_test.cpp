// Sounds by name and music with its back-off, over the in-memory audio output and a virtual clock.
#include "frontend/display/media/media_texts.h"
#include "frontend/display/media/sound_player.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Builds a skin folder holding navigate.wav, plus intro.wav outside it, so a sound can be found
// either by name in the layout folder or by full path.
struct PlayerFixture {
    PlayerFixture() {
        files.AddFolder("C:\\skin");
        files.AddFile("C:\\skin\\navigate.wav", "RIFF");
        files.AddFile("C:\\sounds\\intro.wav", "RIFF");
        player.SetLayoutFolder("C:\\skin");
        player.SetSoundsEnabled(true);
    }
    std::string Host(std::string_view path) { return files.HostPath(path); }
    // Counts lines by their "\r\n" endings, stepping two characters past each one, so a last line
    // without an ending is not counted.
    size_t LogLines() {
        const std::string text = log.Text();
        size_t lines = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++lines;
        return lines;
    }

    MemoryFileSystem files;
    VirtualClock clock{1000};
    RecordingDebugOutput log;
    MemoryAudioOutput audio;
    // Declared last because members are built in declaration order, so the files, clock, log and
    // audio it is given already exist.
    SoundPlayer player{files, clock, log, audio};
};

TEST(SoundPlayerTest, ASoundIsLookedForInTheLayoutFolderThenAsAPath) {
    PlayerFixture f;
    EXPECT_TRUE(f.player.PlaySound("navigate.wav"));
    EXPECT_TRUE(f.player.PlaySound("C:\\sounds\\intro.wav"));
    // gamelaunch.wav is in neither the layout folder nor given as a path.
    EXPECT_FALSE(f.player.PlaySound("gamelaunch.wav")); // missing: nothing plays, nothing is said
    ASSERT_EQ(f.audio.soundsPlayed.size(), 2u);
    EXPECT_EQ(f.audio.soundsPlayed[0], f.Host("C:\\skin\\navigate.wav"));
    EXPECT_EQ(f.audio.soundsPlayed[1], f.Host("C:\\sounds\\intro.wav"));
    EXPECT_EQ(f.LogLines(), 0u);

    f.player.SetSoundsEnabled(false);
    EXPECT_FALSE(f.player.PlaySound("navigate.wav"));
    EXPECT_EQ(f.audio.soundsPlayed.size(), 2u);
}

TEST(SoundPlayerTest, AGarbageSoundIsLoggedOnceAndTriedAgainWithTheNextLayout) {
    PlayerFixture f;
    // The memory output refuses any host path in failing, which stands for a file that is not a
    // playable sound.
    f.audio.failing.insert(f.Host("C:\\skin\\navigate.wav"));
    for (int press = 0; press < 5; ++press)
        EXPECT_FALSE(f.player.PlaySound("navigate.wav"));
    EXPECT_EQ(f.LogLines(), 1u);
    EXPECT_EQ(f.log.Text().rfind(std::string(texts::kSoundFailedPrefix) + f.Host("C:\\skin\\navigate.wav") + ": ", 0),
              0u)
        << f.log.Text();
    f.audio.failing.clear();
    // Setting the layout folder again, even to the same one, lets a sound that failed be tried
    // once more.
    f.player.SetLayoutFolder("C:\\skin");
    EXPECT_TRUE(f.player.PlaySound("navigate.wav"));
}

TEST(SoundPlayerTest, NewMusicStopsTheOldAndAFailingFileWaitsBeforeItIsTriedAgain) {
    PlayerFixture f;
    EXPECT_TRUE(f.player.PlayMusic("/music/a.mp3", true));
    EXPECT_TRUE(f.player.MusicPlaying());
    EXPECT_TRUE(f.player.PlayMusic("/music/b.mp3", false));
    EXPECT_EQ(f.audio.musicStops, 1);
    EXPECT_EQ(f.audio.music, "/music/b.mp3");
    // Music of unknown length plays until its end.
    f.audio.EndMusic();
    EXPECT_FALSE(f.player.MusicPlaying());

    f.audio.failing.insert("/music/broken.mp3");
    // Starts so far, so that the check below can prove exactly one more start after the wait.
    const size_t tries = f.audio.musicStarted.size();
    EXPECT_FALSE(f.player.PlayMusic("/music/broken.mp3", true));
    // The loop asks again every frame: nothing is tried, nothing more is logged.
    for (int frame = 0; frame < 100; ++frame) {
        f.clock.Advance(16);
        // 100 frames of 16 ms add up to 1600 ms, so these expectations hold only while
        // kMusicRetryMs is longer than that.
        EXPECT_FALSE(f.player.PlayMusic("/music/broken.mp3", true));
    }
    EXPECT_EQ(f.LogLines(), 1u);
    EXPECT_TRUE(f.log.Contains(std::string(texts::kMusicFailedPrefix) + "/music/broken.mp3: not music\r\n"));
    f.clock.Advance(kMusicRetryMs);
    f.audio.failing.clear();
    EXPECT_TRUE(f.player.PlayMusic("/music/broken.mp3", true));
    EXPECT_EQ(f.audio.musicStarted.size(), tries + 1);

    // Another file, or a new selection, is tried at once.
    f.audio.failing.insert("/music/c.mp3");
    // c.mp3 fails here and is logged, which starts its wait.
    EXPECT_FALSE(f.player.PlayMusic("/music/c.mp3", false));
    EXPECT_TRUE(f.player.PlayMusic("/music/a.mp3", false));
    // c.mp3 is still failing, and it is refused again.
    EXPECT_FALSE(f.player.PlayMusic("/music/c.mp3", false));
    f.audio.failing.clear();
    // Clears the remembered failure so c.mp3 is tried at once, without waiting.
    f.player.ForgetMusicFailure();
    EXPECT_TRUE(f.player.PlayMusic("/music/c.mp3", false));
}

} // namespace
} // namespace quelix
