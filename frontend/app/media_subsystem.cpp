#include "frontend/app/media_subsystem.h"

#include "frontend/app/front_end.h"
#include "frontend/app/menu_frame.h"

namespace quelix {

MediaSubsystem::MediaSubsystem(Services& services, FrontEndState& state, AudioOutput& audio, MenuFrame& frame)
    : state_(state), frame_(frame), scrambled_(services.files, services.log),
      sounds_(services.files, services.clock, services.log, audio) {}

void MediaSubsystem::DeleteTemporaryPictures() {
    scrambled_.RemoveConverted();
}

bool MediaSubsystem::LoadLayoutImages() {
    const FrontEndConfig& config = state_.Config();
    if (!config.TEMPLATEDIR.empty())
        scrambled_.Convert(config.TEMPLATEDIR);
    sounds_.SetLayoutFolder(config.TEMPLATEDIR);
    // Pictures made just now replace what the composer kept of an earlier activation.
    frame_.Composer().Forget();
    return true;
}

void MediaSubsystem::PlaySound(std::string_view name) {
    sounds_.SetSoundsEnabled(state_.Config().SOUNDENABLED.Yes());
    sounds_.PlaySound(name);
}

bool MediaSubsystem::MusicPlaying() const {
    return sounds_.MusicPlaying();
}

void MediaSubsystem::PlayMusic(std::string_view hostPath, bool repeat) {
    sounds_.PlayMusic(hostPath, repeat);
}

void MediaSubsystem::StopMusic() {
    sounds_.StopMusic();
}

void MediaSubsystem::PauseMusic(bool paused) {
    sounds_.PauseMusic(paused);
}

void MediaSubsystem::FreeFrameCaches() {
    frame_.Composer().Forget();
}

} // namespace quelix
