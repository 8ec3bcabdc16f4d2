#include "frontend/app/media_subsystem.h"

#include "frontend/app/front_end.h"
#include "frontend/app/menu_frame.h"
#include "frontend/display/display_device.h"
#include "frontend/display/media/media_texts.h"

namespace quelix {

MediaSubsystem::MediaSubsystem(Services& services, FrontEndState& state, AudioOutput& audio, MenuFrame& frame)
    : services_(services), state_(state), frame_(frame), scrambled_(services.files, services.log),
      sounds_(services.files, services.clock, services.log, audio),
      loading_(services.files, services.log, services.video ? *services.video : frame.OwnVideos()),
      context_{services.files, services.pictures, services.text, services.log},
      wall_(services.files, services.video ? *services.video : frame.OwnVideos(), context_, services.clock.Ticks()),
      window_(services.video ? *services.video : frame.OwnVideos(), services.log) {
    // A menu frame means the loading screen is gone (a game given up, or back in a window).
    frame_.SetOnMenuFrame([this] { loading_.Stop(); });
}

void MediaSubsystem::DeleteTemporaryPictures() {
    scrambled_.RemoveConverted();
}

bool MediaSubsystem::LoadLayoutImages() {
    const FrontEndConfig& config = state_.Config();
    if (!config.TEMPLATEDIR.empty())
        scrambled_.Convert(config.TEMPLATEDIR);
    sounds_.SetLayoutFolder(config.TEMPLATEDIR);
    loading_.Prepare(config.LOADINGSCREEN);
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
    // The video window's sound has the speakers: music waits until its video ends.
    if (window_.Playing())
        return;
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
    // The menu's content is loaded again (after a game, or for another configuration): the loading
    // video has done its work.
    loading_.Stop();
}

bool MediaSubsystem::StartVideoWall(int mode, const std::vector<std::string>& videos) {
    wall_.Stop();
    if (videos.empty() || !services_.display.Initialised())
        return false;
    const FrontEndConfig& config = state_.Config();
    VideoWallSettings settings;
    settings.mode = mode == static_cast<int>(VideoWallMode::Grid) ? VideoWallMode::Grid : VideoWallMode::MovingTiles;
    settings.tiles = config.SCREENSAVERVIDEOMAX;
    settings.border = config.SCREENSAVERVIDEOBORDER.Yes();
    settings.withSound = config.SCREENSAVERUSEVIDEOSOUND.Yes();
    settings.framePicture = std::string(texts::kVideoZonePicture);
    settings.videos = videos;
    wall_.Start(std::move(settings), services_.display.BufferWidth(), services_.display.BufferHeight());
    return true;
}

void MediaSubsystem::DrawVideoWall() {
    if (wall_.Running() && services_.display.Initialised())
        wall_.Draw(services_.display.BackBuffer());
}

void MediaSubsystem::PlayVideo(std::string_view hostPath) {
    window_.Play(hostPath);
}

void MediaSubsystem::StopPreviewVideos() {
    frame_.StopPreviewVideos();
}

void MediaSubsystem::DrawVideoWindow() {
    if (services_.display.Initialised())
        window_.Draw(services_.display.BackBuffer());
}

bool MediaSubsystem::DrawLoadingVideo(std::string_view loadingScreen) {
    if (!services_.display.Initialised())
        return false;
    return loading_.Draw(loadingScreen, services_.display.BackBuffer());
}

} // namespace quelix
