#include "frontend/display/media/sound_player.h"

#include "frontend/display/media/media_texts.h"
#include "platform/text.h"

namespace quelix {

void SoundPlayer::SetLayoutFolder(std::string folder) {
    layoutFolder_ = std::move(folder);
    failedSounds_.clear();
}

bool SoundPlayer::PlaySound(std::string_view name) {
    if (!soundsEnabled_ || name.empty())
        return false;
    std::string path;
    if (!layoutFolder_.empty() && files_.IsFile(JoinPath(layoutFolder_, name)))
        path = JoinPath(layoutFolder_, name);
    else if (files_.IsFile(name))
        path = std::string(name);
    else
        return false;
    const std::string host = files_.HostPath(path);
    // A sound that does not play is said once; navigation would repeat it at every key.
    if (failedSounds_.count(host) != 0)
        return false;
    std::string why;
    if (audio_.PlaySound(host, &why))
        return true;
    failedSounds_.insert(host);
    log_.Write(std::string(texts::kSoundFailedPrefix) + host + ": " + why + "\r\n");
    return false;
}

bool SoundPlayer::PlayMusic(std::string_view hostPath, bool loop) {
    const uint32_t now = clock_.Ticks();
    if (!failedMusic_.empty() && hostPath == failedMusic_ && TicksSince(now, failedMusicAt_) <= kMusicRetryMs)
        return false;
    std::string why;
    if (audio_.PlayMusic(hostPath, loop, &why)) {
        failedMusic_.clear();
        return true;
    }
    if (hostPath != failedMusic_)
        log_.Write(std::string(texts::kMusicFailedPrefix) + std::string(hostPath) + ": " + why + "\r\n");
    failedMusic_ = std::string(hostPath);
    failedMusicAt_ = now;
    return false;
}

void SoundPlayer::StopMusic() {
    audio_.StopMusic();
}

} // namespace quelix
