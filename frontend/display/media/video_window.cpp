#include "frontend/display/media/video_window.h"

#include "frontend/display/media/media_texts.h"


namespace quelix {

void VideoWindow::Play(std::string_view hostPath) {
    Close();
    path_ = std::string(hostPath);
    player_ = videos_.Start(hostPath, VideoOptions{false, true});
}

void VideoWindow::SetPaused(bool paused) {
    if (player_)
        player_->SetPaused(paused);
}

void VideoWindow::SayFailure() {
    // Once per video: a file that never played is closed like an ended one, so it is said here too.
    if (player_ && player_->Finished() && picture_.IsEmpty() && !player_->Failure().empty() && !failureSaid_) {
        failureSaid_ = true;
        log_.Write(std::string(texts::kVideoFailedPrefix) + path_ + ": " + player_->Failure() + "\r\n");
    }
}

void VideoWindow::Close() {
    SayFailure();
    player_.reset();
    path_.clear();
    failureSaid_ = false;
    frame_ = Picture565{};
    picture_.Release();
}

bool VideoWindow::Draw(Surface& target) {
    if (!player_ || target.IsEmpty())
        return false;
    SayFailure();
    if (player_->TakeFrame(frame_))
        CopyPicture(frame_, picture_);
    if (picture_.IsEmpty())
        return false;
    Blit(target, target.Bounds(), picture_, picture_.Bounds());
    return true;
}

} // namespace quelix
