#include "platform/audio_output.h"

namespace quelix {

bool MemoryAudioOutput::PlaySound(std::string_view hostPath, std::string* why) {
    if (!ready || failing.count(hostPath) != 0) {
        if (why)
            *why = ready ? "not a sound" : "no sound device";
        return false;
    }
    soundsPlayed.emplace_back(hostPath);
    return true;
}

bool MemoryAudioOutput::PlayMusic(std::string_view hostPath, bool loop, std::string* why) {
    StopMusic();
    if (!ready || failing.count(hostPath) != 0) {
        if (why)
            *why = ready ? "not music" : "no sound device";
        return false;
    }
    music = std::string(hostPath);
    musicLoops = loop;
    musicPaused = false;
    musicStarted.push_back(music);
    return true;
}

void MemoryAudioOutput::StopMusic() {
    if (music.empty())
        return;
    music.clear();
    musicPaused = false;
    ++musicStops;
}

void MemoryAudioOutput::EndMusic() {
    if (!musicLoops)
        music.clear();
}

} // namespace quelix
