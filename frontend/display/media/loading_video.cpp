#include "frontend/display/media/loading_video.h"

#include "frontend/display/media/media_texts.h"


namespace quelix {

bool IsLoadingVideo(std::string_view loadingScreen) {
    return loadingScreen.find(".avi") != std::string_view::npos ||
           loadingScreen.find(".AVI") != std::string_view::npos;
}

void LoadingVideo::Prepare(std::string_view loadingScreen) {
    Stop();
    failed_ = false;
    path_.clear();
    if (IsLoadingVideo(loadingScreen) && files_.IsFile(loadingScreen))
        path_ = std::string(loadingScreen);
}

bool LoadingVideo::Draw(std::string_view loadingScreen, Surface& target) {
    if (path_.empty() || failed_ || loadingScreen != path_ || target.IsEmpty())
        return false;
    if (!player_)
        player_ = videos_.Start(files_.HostPath(path_), VideoOptions{true, false});
    if (player_->Finished() && picture_.IsEmpty() && !player_->Failure().empty()) {
        failed_ = true;
        log_.Write(std::string(texts::kVideoFailedPrefix) + path_ + ": " + player_->Failure() + "\r\n");
        player_.reset();
        return false;
    }
    if (player_->TakeFrame(frame_))
        CopyPicture(frame_, picture_);
    if (picture_.IsEmpty())
        return false;
    Blit(target, target.Bounds(), picture_, picture_.Bounds());
    return true;
}

void LoadingVideo::Stop() {
    player_.reset();
    frame_ = Picture565{};
    picture_.Release();
}

} // namespace quelix
