#pragma once
// Pictures, sounds and music in the running front end: the plain copies of a layout's scrambled
// pictures made at activation and deleted when it is left, sounds by name while SOUNDENABLED is
// "YES", the music through the sound player (which backs off from a file that fails), and the loading
// screen's video.
#include "frontend/app/hooks.h"
#include "frontend/display/layout/scrambled_pictures.h"
#include "frontend/display/media/loading_video.h"
#include "frontend/display/media/video_wall.h"
#include "frontend/display/media/video_window.h"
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
    bool DrawLoadingVideo(std::string_view loadingScreen) override;
    void StopLoadingVideo() override { loading_.Stop(); }
    bool StartVideoWall(int mode, const std::vector<std::string>& videos) override;
    void DrawVideoWall() override;
    void StopVideoWall() override { wall_.Stop(); }
    const VideoWall& Wall() const { return wall_; }
    // The video list's window: its video plays with its sound, over the whole screen.
    void PlayVideo(std::string_view hostPath) override;
    bool VideoWindowOpen() const override { return window_.Open(); }
    bool VideoEnded() const override { return window_.Ended(); }
    bool VideoPlaying() const override { return window_.Playing(); }
    void CloseVideoWindow() override { window_.Close(); }
    void PauseVideo(bool paused) override { window_.SetPaused(paused); }
    bool VideoPaused() const override { return window_.Paused(); }
    void DrawVideoWindow() override;
    void StopPreviewVideos() override;
    const VideoWindow& Window() const { return window_; }

    SoundPlayer& Sounds() { return sounds_; }
    const ScrambledPictures& Scrambled() const { return scrambled_; }
    const LoadingVideo& Loading() const { return loading_; }

private:
    Services& services_;
    FrontEndState& state_;
    MenuFrame& frame_;
    ScrambledPictures scrambled_;
    SoundPlayer sounds_;
    LoadingVideo loading_;
    SpriteContext context_;
    VideoWall wall_; // after context_
    VideoWindow window_;
};

} // namespace quelix
