#pragma once
// The idle side of the cabinet: the screen saver and attract mode, the music key and the play queue,
// the exit password prompt, and leaving (the clean-up order, the closing screen, switching the
// machine off). Everything runs on the user-interface thread; nothing here blocks for longer than
// the closing screen's pause, and that pause ends at a stop request.
#include "frontend/app/hooks.h"
#include "frontend/app/idle/exit_password.h"
#include "frontend/settings/game_controls.h"
#include "platform/picture_decoder.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quelix {

class Clock;
class DebugOutput;
class DisplayDevice;
class FileSystem;
class JoystickDevice;
class KeyboardState;
class PictureDecoder;
class PowerControl;
class ProcessRunner;
class Screen;
class VideoPlayer;
class VideoSource;
struct FrontEndState;
struct GameLists;

struct IdleServices {
    FileSystem& files;
    Clock& clock;
    DebugOutput& log;
    Screen& screen;
    DisplayDevice& display;
    PictureDecoder& pictures;
    ProcessRunner& processes;
    PowerControl& power;
    const std::atomic<bool>& stopRequested;
    // The keyboard snapshot for the keys held while a video plays; none when null.
    KeyboardState* keyboard = nullptr;
    // Where the saver's videos come from; none play when null.
    VideoSource* video = nullptr;
    // The first joystick, whose directions and buttons act on a list video too; none when null.
    JoystickDevice* joystick = nullptr;
};

struct IdlePeers {
    MediaHooks& media;
    NavigationHooks& navigation;
    LightingHooks& lighting;
    PluginHooks& plugins;
    ListHooks& lists;
    LayoutHooks& layout;
    // The process's random entry of a list of that many (nothing for an empty one).
    std::function<std::optional<size_t>(size_t count)> randomEntry;
};

// The argument list run when the system refuses the power-off request.
inline const std::vector<std::string>& PowerOffFallbackCommand() {
    static const std::vector<std::string> command = {"systemctl", "poweroff"};
    return command;
}

// How long the greetings stay on the closing screen.
inline constexpr uint32_t kGreetingsPauseMs = 3000;
// A picture of the slide show stays this long (plus at most one pass), as does the attract text.
inline constexpr uint32_t kSaverChangeMs = 5000;
// A random song that did not play is not tried again before this.
inline constexpr uint32_t kSongRetryMs = 5000;
// How long the video saver sleeps when its video has no new frame yet.
inline constexpr uint32_t kVideoPollMs = 5;
// The video walls' pace: one frame (a move of their tiles) this often.
inline constexpr uint32_t kVideoWallFrameMs = 40;
// A key pressed while a video played counts at the next look at the keys, unless that comes this much
// later than the repeat delay: it was meant for a video that has ended meanwhile, not the next one.
inline constexpr uint32_t kVideoKeyStaleMs = 500;
// A start-up video that brings no new frame for this long has stalled: start-up goes on.
inline constexpr uint32_t kIntroStallMs = 5000;

class IdleSubsystem final : public IdleHooks {
public:
    IdleSubsystem(FrontEndState& state, GameLists& lists, IdleServices services, IdlePeers peers);
    ~IdleSubsystem() override;

    void PrepareScreenSaver() override;
    void CollectScreenSaverVideos() override;
    void ScreenSaverStep() override;
    void DrawAttractText() override;
    void PlayRandomSong() override;
    void MusicKey() override;
    bool PasswordPromptOpen() const override { return promptOpen_; }
    bool PasswordAccepted() const override { return accepted_; }
    void StartPasswordPrompt() override;
    void PasswordInput() override;
    void PasswordKey(uint32_t virtualKey) override;
    void DrawPasswordScreen() override;
    void VideoKeys() override;
    void VideoKeyPressed(uint32_t virtualKey) override;
    // The video list's window over the menu, while its video plays.
    void DrawVideoFrame() override { peers_.media.DrawVideoWindow(); }
    void ServicePlayQueue() override;
    bool Exit() override;
    void ExitZone() override;
    bool LeaveOnStop() override;
    uint32_t MsUntilSaverStep(uint32_t now) override;
    bool HoldsWindowEvents() const override { return saverVideoRunning_; }
    bool PlayIntroVideo(std::string_view file, bool withSound) override;

    // What a test looks at.
    const std::vector<std::string>& SaverPictures() const { return pictures_; }
    const std::vector<std::string>& SaverVideos() const { return videos_; }
    size_t NextPicture() const { return nextPicture_; }
    bool MusicPaused() const { return musicPaused_; }
    std::string MaskedEntry() const { return password_.Masked(); }

private:
    // The exit in its order; `promptRan` when the prompt already saved the position and deleted the
    // plain pictures. False when a playing video ended the attempt.
    bool LeaveFrontEnd(bool promptRan);
    void ShowClosingScreen(bool pause);
    void DrawGreetings();
    // The "EXIT" zone's way out: the power-off when set, then the window closes (no closing screen).
    void LeaveByExitZone();
    void SwitchOffComputer();
    void OpenPrompt(bool forExitZone);
    void SlideShowStep();
    bool ShowSaverPicture(const std::string& name, const std::string& folder, int x, int y, int width, int height);
    void RestartBackgroundMusic();
    // One step of the video saver: a direction key ends it, a finished video gives way to the next.
    void VideoSaverStep();
    void EndVideoSaver();
    // One step of the video walls (SCREENSAVERVIDEOMODE 1 and 2), drawn by the media side.
    void VideoWallStep();
    bool DirectionHeld();
    // The joystick as the video's keys read it: nothing held when there is none.
    JoystickPoll PollVideoJoystick();
    // The last queued entry, cut before its last ".".
    std::string TakeLastQueued();
    void Wait(uint32_t milliseconds);

    FrontEndState& state_;
    GameLists& lists_;
    IdleServices s_;
    IdlePeers peers_;

    std::vector<std::string> pictures_;
    std::vector<std::string> videos_;
    size_t nextPicture_ = 0;
    // Pictures that could not be shown, each logged once.
    std::set<std::string> badPictures_;
    std::unique_ptr<VideoPlayer> saverVideo_;
    Picture565 videoFrame_;
    size_t nextVideo_ = 0;
    size_t videosFailedInRow_ = 0;
    bool saverVideoRunning_ = false;
    bool wallRunning_ = false;
    uint32_t lastWallFrame_ = 0;
    std::set<std::string> badVideos_;
    std::string backgroundMusic_; // host path of the layout's music, empty without one
    bool musicPaused_ = false;
    bool songFailed_ = false;
    uint32_t songFailedAt_ = 0;

    ExitPassword password_;
    bool promptOpen_ = false;
    bool promptForExitZone_ = false;
    bool accepted_ = false;
    uint32_t lastCode_ = 0;
    bool left_ = false;
    // Keys pressed while the video window played, since the last VideoKeys, with when.
    std::map<uint32_t, uint32_t> videoKeysPressed_;
    // The joystick's centre, taken when it first answers (again after it was pulled out).
    std::optional<JoystickCalibration> joystickCalibration_;
};

} // namespace quelix
