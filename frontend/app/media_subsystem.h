#pragma once
// Pictures, sounds and music in the running front end: the plain copies of a layout's scrambled
// pictures made at activation and deleted when it is left, sounds by name while SOUNDENABLED is
// "YES", and the music through the sound player (which backs off from a file that fails).
#include "frontend/app/hooks.h"
#include "frontend/display/layout/scrambled_pictures.h"
#include "frontend/display/media/sound_player.h"

namespace quelix {

class MenuFrame;
struct FrontEndState;
struct Services;

class MediaSubsystem final : public MediaHooks {
public:
    MediaSubsystem(Services& services, FrontEndState& state, AudioOutput& audio, MenuFrame& frame);

    void DeleteTemporaryPictures() override;
    // Converts the layout folder's scrambled pictures into plain ones before the layout's pictures
    // are loaded; the next frame loads them all again.
    bool LoadLayoutImages() override;
    void PlaySound(std::string_view name) override;
    bool MusicPlaying() const override;
    void PlayMusic(std::string_view hostPath, bool repeat) override;
    void StopMusic() override;
    void PauseMusic(bool paused) override;
    void FreeFrameCaches() override;

    SoundPlayer& Sounds() { return sounds_; }
    const ScrambledPictures& Scrambled() const { return scrambled_; }

private:
    FrontEndState& state_;
    MenuFrame& frame_;
    ScrambledPictures scrambled_;
    SoundPlayer sounds_;
};

} // namespace quelix
