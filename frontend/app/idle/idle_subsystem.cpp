#include "frontend/app/idle/idle_subsystem.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/idle/idle_texts.h"
#include "frontend/app/idle/saver_pictures.h"
#include "frontend/app/lists/game_lists.h"
#include "frontend/app/screen.h"
#include "frontend/display/display_device.h"
#include "frontend/display/surface.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/keyboard_state.h"
#include "platform/log.h"
#include "platform/picture_decoder.h"
#include "platform/power/power_control.h"
#include "platform/process.h"
#include "platform/video_source.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kWaitSliceMs = 100;
constexpr int kBackspace = 8;

} // namespace

IdleSubsystem::IdleSubsystem(FrontEndState& state, GameLists& lists, IdleServices services, IdlePeers peers)
    : state_(state), lists_(lists), s_(services), peers_(peers) {}

IdleSubsystem::~IdleSubsystem() = default;

// -- The screen saver --

void IdleSubsystem::PrepareScreenSaver() {
    const FrontEndConfig& config = state_.Config();
    CollectSaverNames(s_.files, s_.log, config.SCREENSAVERDIR, config.SCREENSAVEREXTENSION, pictures_);
    badPictures_.clear();
    backgroundMusic_.clear();
    const std::string music = config.TEMPLATEDIR + "BkMusic.mp3";
    if (config.MUSICENABLED.Yes() && s_.files.IsFile(music))
        backgroundMusic_ = s_.files.HostPath(music);
}

void IdleSubsystem::CollectScreenSaverVideos() {
    const FrontEndConfig& config = state_.Config();
    CollectSaverNames(s_.files, s_.log, config.SCREENSAVERVIDEODIR, "AVI", videos_, false);
}

void IdleSubsystem::ScreenSaverStep() {
    const FrontEndConfig& config = state_.Config();
    if (!config.SCREENSAVERUSEVIDEO.Yes()) {
        SlideShowStep();
    } else {
        VideoSaverStep();
    }
    RestartBackgroundMusic();
    ServicePlayQueue();
}

uint32_t IdleSubsystem::MsUntilSaverStep(uint32_t now) {
    const FrontEndConfig& config = state_.Config();
    if (config.AUTORUN.Yes() && !config.JUKEBOX.Yes())
        return 0; // demo games: the loop keeps its own pace
    if (saverVideoRunning_)
        return 0;
    const bool slideShow = !config.AUTORUN.Yes() ? !config.SCREENSAVERUSEVIDEO.Yes()
                                                 : config.SCREENSAVERMUSIC.No() || !config.SCREENSAVERUSEVIDEO.Yes();
    if (!slideShow)
        return 0;
    if (!config.AUTORUN.Yes() && pictures_.empty())
        return UINT32_MAX;
    const uint32_t since = TicksSince(now, state_.stamps.slideShowChange);
    return since > kSaverChangeMs ? 0 : kSaverChangeMs + 1 - since;
}

bool IdleSubsystem::DirectionHeld() {
    if (!s_.keyboard)
        return false;
    s_.keyboard->Refresh();
    const ActionKeyTable& keys = state_.settings.actionKeys;
    for (int action : {kActionDown, kActionLeft, kActionRight, kActionUp}) {
        if (s_.keyboard->IsHeld(keys[static_cast<size_t>(action)]))
            return true;
    }
    return false;
}

void IdleSubsystem::EndVideoSaver() {
    saverVideo_.reset();
    if (wallRunning_)
        peers_.media.StopVideoWall();
    wallRunning_ = false;
    saverVideoRunning_ = false;
    videosFailedInRow_ = 0;
    // The saver period ends: the menu comes back for a whole SCREENSAVERDELAY.
    state_.stamps.lastInput = s_.clock.Ticks();
    state_.MarkFrameDirty();
}

void IdleSubsystem::VideoSaverStep() {
    // Without videos (or with none that opens) the saver ends at once, as it always did when empty.
    if (videos_.empty() || !s_.video || DirectionHeld()) {
        EndVideoSaver();
        return;
    }
    const FrontEndConfig& config = state_.Config();
    if (config.SCREENSAVERVIDEOMODE == ScreenSaverVideoMode::MoveEveryWhere ||
        config.SCREENSAVERVIDEOMODE == ScreenSaverVideoMode::VideoWall) {
        VideoWallStep();
        return;
    }
    saverVideoRunning_ = true;
    if (!saverVideo_) {
        if (nextVideo_ >= videos_.size())
            nextVideo_ = 0;
        const std::string path = config.SCREENSAVERVIDEODIR + "\\" + videos_[nextVideo_++];
        std::string why;
        saverVideo_ = s_.video->Open(s_.files.HostPath(path), VideoOptions{false, config.SCREENSAVERUSEVIDEOSOUND.Yes()},
                                     &why);
        if (!saverVideo_) {
            // A video that does not open is passed over (said once) instead of holding the screen
            // until a key; a folder where none opens ends the saver.
            if (badVideos_.insert(path).second)
                s_.log.Write(std::string(texts::kSaverVideoUnreadablePrefix) + path + ": " + why + "\r\n");
            if (++videosFailedInRow_ >= videos_.size())
                EndVideoSaver();
            return;
        }
        videosFailedInRow_ = 0;
    }
    if (saverVideo_->TakeFrame(videoFrame_) && videoFrame_.width > 0 && videoFrame_.height > 0 &&
        s_.screen.Usable()) {
        Surface source(videoFrame_.width, videoFrame_.height);
        if (!source.IsEmpty()) {
            std::copy(videoFrame_.pixels.begin(), videoFrame_.pixels.end(), source.Pixels());
            Surface& back = s_.display.BackBuffer();
            Blit(back, back.Bounds(), source, source.Bounds());
            s_.screen.Present(config.LAYOUTORIENTATION);
        }
    } else if (saverVideo_->Finished()) {
        saverVideo_.reset(); // the next one opens on the next step
    } else {
        // No new frame yet: the loop's own wait returns at once while events are held in the queue.
        s_.clock.Sleep(kVideoPollMs);
    }
}

void IdleSubsystem::VideoWallStep() {
    const FrontEndConfig& config = state_.Config();
    if (!wallRunning_) {
        std::vector<std::string> paths;
        paths.reserve(videos_.size());
        for (const std::string& name : videos_)
            paths.push_back(config.SCREENSAVERVIDEODIR + "\\" + name);
        // Nothing to show (no display yet, or no videos): the saver period ends as an empty one does.
        if (!peers_.media.StartVideoWall(config.SCREENSAVERVIDEOMODE, paths)) {
            EndVideoSaver();
            return;
        }
        wallRunning_ = true;
        saverVideoRunning_ = true;
        lastWallFrame_ = s_.clock.Ticks() - kVideoWallFrameMs;
    }
    const uint32_t since = TicksSince(s_.clock.Ticks(), lastWallFrame_);
    if (since < kVideoWallFrameMs) {
        // The loop's own wait returns at once while events are held: the wall keeps its own pace.
        s_.clock.Sleep(kVideoWallFrameMs - since);
        return;
    }
    lastWallFrame_ = s_.clock.Ticks();
    if (s_.screen.Usable()) {
        peers_.media.DrawVideoWall();
        s_.screen.Present(config.LAYOUTORIENTATION);
    }
}

bool IdleSubsystem::PlayIntroVideo(std::string_view file, bool withSound) {
    if (!s_.video)
        return false;
    std::string why;
    std::unique_ptr<VideoPlayer> player =
        s_.video->Open(s_.files.HostPath(file), VideoOptions{false, withSound}, &why);
    if (!player) {
        // A video that does not open never ends: start-up goes on instead of waiting for a key.
        s_.log.Write(std::string(texts::kIntroVideoUnreadablePrefix) + std::string(file) + ": " + why + "\r\n");
        return true;
    }
    const ActionKeyTable& keys = state_.settings.actionKeys;
    uint32_t lastFrame = s_.clock.Ticks();
    while (!player->Finished() && !s_.stopRequested.load(std::memory_order_relaxed)) {
        if (s_.keyboard) {
            s_.keyboard->Refresh();
            if (s_.keyboard->IsHeld(keys[kActionPlayer1Bt1]))
                break;
        }
        if (player->TakeFrame(videoFrame_) && videoFrame_.width > 0 && videoFrame_.height > 0) {
            lastFrame = s_.clock.Ticks();
            Surface source(videoFrame_.width, videoFrame_.height);
            if (!source.IsEmpty() && s_.screen.Usable()) {
                std::copy(videoFrame_.pixels.begin(), videoFrame_.pixels.end(), source.Pixels());
                Surface& back = s_.display.BackBuffer();
                Blit(back, back.Bounds(), source, source.Bounds());
                s_.screen.Present(state_.Config().LAYOUTORIENTATION);
            }
            continue;
        }
        if (TicksSince(s_.clock.Ticks(), lastFrame) > kIntroStallMs) {
            s_.log.Write(texts::kIntroVideoStalled);
            break;
        }
        s_.clock.Sleep(kVideoPollMs);
    }
    videoFrame_ = {};
    state_.MarkFrameDirty();
    return true;
}

void IdleSubsystem::SlideShowStep() {
    if (pictures_.empty())
        return;
    const uint32_t now = s_.clock.Ticks();
    if (TicksSince(now, state_.stamps.slideShowChange) <= kSaverChangeMs)
        return;
    if (nextPicture_ >= pictures_.size())
        nextPicture_ = 0;
    state_.stamps.slideShowChange = now;
    if (!s_.screen.Usable())
        return;
    s_.display.Clear();
    Surface& back = s_.display.BackBuffer();
    const FrontEndConfig& config = state_.Config();
    ShowSaverPicture(pictures_[nextPicture_], config.SCREENSAVERDIR, 0, 0, back.Width(), back.Height());
    s_.screen.Present(config.LAYOUTORIENTATION);
    ++nextPicture_;
}

bool IdleSubsystem::ShowSaverPicture(const std::string& name, const std::string& folder, int x, int y, int width,
                                     int height) {
    const std::string path = folder + name;
    FileRead read = s_.files.Read(path, ReadLimit::kPicture);
    if (read.error == FileError::Missing)
        return false;
    std::optional<Picture565> picture;
    if (read.bytes)
        picture = s_.pictures.Decode(*read.bytes);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        // A broken or oversized picture shows a black period; said once, not every five seconds.
        if (badPictures_.insert(path).second)
            s_.log.Write(std::string(texts::kSaverPictureUnreadablePrefix) + path + "\r\n");
        return false;
    }
    Surface source(picture->width, picture->height);
    if (source.IsEmpty())
        return false;
    std::copy(picture->pixels.begin(), picture->pixels.end(), source.Pixels());
    const Rect target = SaverPictureRect(picture->width, picture->height, x, y, width, height,
                                         state_.Config().SCREENSAVERKEEPRATIO.Yes());
    return Blit(s_.display.BackBuffer(), target, source, source.Bounds());
}

void IdleSubsystem::DrawAttractText() {
    if (!s_.screen.Usable())
        return;
    const FrontEndConfig& config = state_.Config();
    auto component = [this] { return static_cast<unsigned>(s_.clock.Ticks() % 255); };
    const unsigned red = component();
    const unsigned green = component();
    const unsigned blue = component();
    s_.display.BackBuffer().Fill(Rgb565(red, green, blue));
    // The layout's height where the configuration gives none (a height of 0 would divide by zero).
    int height = config.RESOLUTIONY > 0 ? config.RESOLUTIONY : peers_.layout.Height();
    if (height <= 0)
        height = s_.display.BackBuffer().Height();
    height = std::max(1, height);
    const int y = static_cast<int>(s_.clock.Ticks() % static_cast<uint32_t>(height));
    const int charWidth = std::max(1, static_cast<int>(s_.clock.Ticks() % 40));
    const int charHeight = std::max(1, static_cast<int>(s_.clock.Ticks() % 40));
    s_.display.DrawText(10, y, texts::kAttractText, charWidth, charHeight, kWhite);
    s_.screen.Present(1);
}

// -- Music and the play queue --

void IdleSubsystem::PlayRandomSong() {
    const uint32_t now = s_.clock.Ticks();
    // A song that does not play is not followed by another attempt on every pass.
    if (songFailed_ && TicksSince(now, songFailedAt_) < kSongRetryMs)
        return;
    if (peers_.lists.PlaceholdersOnly())
        return;
    const auto entry = peers_.randomEntry ? peers_.randomEntry(peers_.lists.GameCount()) : std::nullopt;
    if (!entry)
        return;
    const FrontEndConfig& config = state_.Config();
    const std::string path = config.ROMDIR + peers_.lists.RomName(*entry) + "." + config.ROMEXTENSION;
    peers_.media.PlayMusic(s_.files.HostPath(path), false);
    songFailed_ = !peers_.media.MusicPlaying();
    songFailedAt_ = now;
}

void IdleSubsystem::RestartBackgroundMusic() {
    if (backgroundMusic_.empty() || !state_.Config().MUSICENABLED.Yes())
        return;
    if (peers_.media.MusicPlaying())
        return;
    musicPaused_ = false;
    peers_.media.PlayMusic(backgroundMusic_, false);
}

void IdleSubsystem::MusicKey() {
    if (!state_.Config().COCKTAIL.No())
        return; // the key flips the controls instead (the key handling does that)
    if (!peers_.media.MusicPlaying()) {
        musicPaused_ = false;
        return;
    }
    musicPaused_ = !musicPaused_;
    peers_.media.PauseMusic(musicPaused_);
}

std::string IdleSubsystem::TakeLastQueued() {
    std::string entry = std::move(lists_.playQueue.back());
    lists_.playQueue.pop_back();
    const size_t dot = entry.rfind('.');
    if (dot != std::string::npos)
        entry.resize(dot);
    return entry;
}

void IdleSubsystem::ServicePlayQueue() {
    if (lists_.playQueue.empty()) {
        state_.flags.playPending = false;
        return;
    }
    if (!state_.flags.playPending)
        return;
    const FrontEndConfig& config = state_.Config();
    if (config.JUKEBOX.Yes() && !peers_.media.MusicPlaying()) {
        const std::string name = TakeLastQueued();
        musicPaused_ = false;
        peers_.media.PlayMusic(s_.files.HostPath(config.ROMDIR + name + "." + config.ROMEXTENSION), false);
        state_.MarkFrameDirty();
    } else if (config.VIDEO.Yes() && !peers_.media.VideoPlaying()) {
        const std::string name = TakeLastQueued();
        peers_.media.PlayVideo(s_.files.HostPath(config.ROMDIR + name + "." + config.ROMEXTENSION));
        state_.MarkFrameDirty();
    }
}

JoystickPoll IdleSubsystem::PollVideoJoystick() {
    if (!s_.joystick)
        return {};
    if (!joystickCalibration_) {
        const std::optional<JoystickRange> range = s_.joystick->Range();
        if (!range)
            return {};
        joystickCalibration_ = CalibrationOf(*range);
    }
    const std::optional<JoystickReading> reading = s_.joystick->Read();
    if (!reading) {
        joystickCalibration_.reset(); // pulled out: its range is taken again when it is back
        return {};
    }
    return PollOf(*reading, *joystickCalibration_);
}

void IdleSubsystem::VideoKeyPressed(uint32_t virtualKey) {
    videoKeysPressed_[virtualKey] = s_.clock.Ticks();
}

void IdleSubsystem::VideoKeys() {
    // A key counts when it is down now or was pressed since the last look: a tap between two looks
    // (they come only every REPEATKEYDELAY) is not lost.
    std::set<uint32_t> pressed;
    const uint32_t now = s_.clock.Ticks();
    const uint32_t fresh = static_cast<uint32_t>(std::max(0, state_.Config().REPEATKEYDELAY)) + kVideoKeyStaleMs;
    for (const auto& [code, at] : videoKeysPressed_) {
        if (TicksSince(now, at) <= fresh)
            pressed.insert(code);
    }
    videoKeysPressed_.clear();
    KeyboardState* keyboard = s_.keyboard;
    if (keyboard)
        keyboard->Refresh();
    const ActionKeyTable& keys = state_.settings.actionKeys;
    auto down = [&](int32_t code) {
        return (code > 0 && pressed.count(static_cast<uint32_t>(code)) != 0) || (keyboard && keyboard->IsHeld(code));
    };
    auto held = [&](int action) { return down(keys[static_cast<size_t>(action)]); };
    const JoystickPoll stick = PollVideoJoystick();
    if (held(kActionPlayer2Bt1)) {
        state_.flags.selectorOpen = false;
    } else if (held(kActionPlayer1Bt2) || stick.buttons[2]) {
        if (peers_.media.MusicPlaying() && !musicPaused_) {
            musicPaused_ = true;
            peers_.media.PauseMusic(true);
        }
    } else if (held(kActionPlayer1Bt1) || stick.buttons[3]) {
        if (peers_.media.MusicPlaying() && musicPaused_) {
            musicPaused_ = false;
            peers_.media.PauseMusic(false);
        }
    } else if (held(kActionEscape)) {
        peers_.media.CloseVideoWindow();
        if (peers_.media.MusicPlaying()) {
            peers_.media.StopMusic();
            musicPaused_ = false;
        }
    } else if (held(kActionDown) || stick.down) {
        peers_.media.PauseVideo(false);
    } else if (held(kActionUp) || stick.up) {
        peers_.media.PauseVideo(true);
    } else if (held(kActionRight) || held(kActionLeft) || stick.right || stick.left) {
        // Nothing: the directions end the handler's list of keys.
    } else if (down(kBackspace) || held(kActionPlayer2Start) || stick.buttons[1]) {
        peers_.media.CloseVideoWindow();
    }
    state_.MarkFrameDirty();
}

// -- The exit password --

void IdleSubsystem::OpenPrompt(bool forExitZone) {
    password_.Restart();
    lastCode_ = 0;
    promptOpen_ = true;
    promptForExitZone_ = forExitZone;
    state_.stamps.lastInput = s_.clock.Ticks();
    state_.MarkFrameDirty();
}

void IdleSubsystem::StartPasswordPrompt() {
    OpenPrompt(false);
}

void IdleSubsystem::PasswordInput() {
    // The prompt is input: no screen saver starts over it.
    state_.stamps.lastInput = s_.clock.Ticks();
}

void IdleSubsystem::PasswordKey(uint32_t virtualKey) {
    if (!promptOpen_)
        return;
    state_.stamps.lastInput = s_.clock.Ticks();
    state_.MarkFrameDirty();
    // Escape starts the entry again (it also opened the prompt; its repeats land here).
    if (static_cast<int32_t>(virtualKey) == state_.settings.actionKeys[kActionEscape]) {
        password_.Restart();
        lastCode_ = virtualKey;
        return;
    }
    // A key held down repeats as more presses without a release between them: one code per press.
    const bool repeat = virtualKey == lastCode_ && state_.autoRepeat > 1;
    lastCode_ = virtualKey;
    switch (password_.Press(virtualKey, repeat, state_.Config().PASSWORD)) {
    case ExitPassword::Outcome::Typing:
        return;
    case ExitPassword::Outcome::Refused:
        promptOpen_ = false;
        accepted_ = false;
        s_.log.Write(texts::kPasswordRefused);
        return;
    case ExitPassword::Outcome::Accepted:
        promptOpen_ = false;
        accepted_ = true;
        if (promptForExitZone_)
            LeaveByExitZone();
        else
            LeaveFrontEnd(true);
        return;
    }
}

void IdleSubsystem::DrawPasswordScreen() {
    s_.display.Clear();
    s_.display.DrawText(50, 100, texts::kEnterPassword, 8, 20, kWhite);
    s_.display.DrawText(50, 120, password_.Masked(), 8, 20, kWhite);
}

// -- Leaving --

bool IdleSubsystem::Exit() {
    LeaveFrontEnd(false);
    return true;
}

void IdleSubsystem::ExitZone() {
    const FrontEndConfig& config = state_.Config();
    if (config.PASSWORDENABLED.Yes() && !state_.flags.preview && !accepted_) {
        OpenPrompt(true);
        return;
    }
    LeaveByExitZone();
}

void IdleSubsystem::LeaveByExitZone() {
    if (state_.Config().SHUTDOWN.Yes())
        SwitchOffComputer();
    state_.closeRequested = true;
}

bool IdleSubsystem::LeaveFrontEnd(bool promptRan) {
    if (!promptRan)
        peers_.media.DeleteTemporaryPictures();
    if (peers_.media.MusicPlaying())
        peers_.media.StopMusic();
    musicPaused_ = false;
    lists_.playQueue.clear();
    state_.flags.playPending = false;
    if (peers_.media.VideoWindowOpen()) {
        const bool playing = peers_.media.VideoPlaying();
        peers_.media.CloseVideoWindow();
        if (playing) {
            // Escape stopped the video of the list; the next Escape is a new attempt.
            accepted_ = false;
            state_.MarkFrameDirty();
            return false;
        }
    }
    if (!promptRan)
        peers_.navigation.SavePositionMemory();
    if (state_.Config().SHUTDOWN.Yes())
        SwitchOffComputer();
    state_.closeRequested = true;
    ShowClosingScreen(true);
    return true;
}

bool IdleSubsystem::LeaveOnStop() {
    if (left_)
        return true;
    s_.log.Write(texts::kLeavingOnSignal);
    promptOpen_ = false;
    password_.Restart();
    peers_.media.DeleteTemporaryPictures();
    if (peers_.media.MusicPlaying())
        peers_.media.StopMusic();
    musicPaused_ = false;
    lists_.playQueue.clear();
    state_.flags.playPending = false;
    if (peers_.media.VideoWindowOpen())
        peers_.media.CloseVideoWindow();
    saverVideo_.reset();
    saverVideoRunning_ = false;
    peers_.navigation.SavePositionMemory();
    state_.closeRequested = true;
    ShowClosingScreen(false);
    return true;
}

void IdleSubsystem::SwitchOffComputer() {
    if (state_.flags.preview) {
        // A layout preview is the editor's, on a desk: it never takes the machine down.
        s_.log.Write(texts::kPowerOffSkippedInPreview);
        return;
    }
    std::string why;
    if (s_.power.PowerOff(&why)) {
        s_.log.Write(texts::kPowerOffRequested);
        return;
    }
    s_.log.Write(std::string(texts::kPowerOffRefusedPrefix) + why + "\r\n");
    ProcessOptions options;
    options.arguments = PowerOffFallbackCommand();
    options.hidden = true;
    if (auto process = s_.processes.Start(options))
        s_.processes.Release(*process); // reaped by the runner once it ends
    else
        s_.log.Write(texts::kPowerOffCommandFailed);
}

void IdleSubsystem::Wait(uint32_t milliseconds) {
    const uint32_t start = s_.clock.Ticks();
    for (;;) {
        const uint32_t passed = TicksSince(s_.clock.Ticks(), start);
        if (passed >= milliseconds || s_.stopRequested.load(std::memory_order_relaxed))
            return;
        s_.clock.Sleep(std::min(kWaitSliceMs, milliseconds - passed));
    }
}

void IdleSubsystem::ShowClosingScreen(bool pause) {
    if (left_)
        return;
    left_ = true;
    const FrontEndConfig& config = state_.Config();
    if (config.LEDWIZEVENT4.Yes())
        peers_.lighting.RunSequence(config.LEDWIZEVENT4SCRIPT);
    if (s_.screen.Usable()) {
        s_.display.Clear();
        if (!config.GREETINGS.Yes()) {
            s_.display.DrawText(0, 0, texts::kThanks, 8, 20, kWhite);
            s_.screen.Present(1);
        } else {
            DrawGreetings();
            s_.screen.Present(1);
            if (pause)
                Wait(kGreetingsPauseMs);
        }
    }
    state_.flags.exiting = true;
    // The animation gets at most its grace to end, then every output goes off and the joystick units
    // return to mode 0.
    peers_.lighting.ShutDown();
    peers_.plugins.SendEvent(texts::kEventExit);
}

void IdleSubsystem::DrawGreetings() {
    Surface& back = s_.display.BackBuffer();
    const std::string picture(texts::kGreetingsPicture);
    if (s_.files.IsFile(picture)) {
        if (auto bytes = s_.files.ReadFile(picture, ReadLimit::kPicture)) {
            if (auto decoded = s_.pictures.Decode(*bytes); decoded && decoded->width > 0 && decoded->height > 0) {
                Surface source(decoded->width, decoded->height);
                if (!source.IsEmpty()) {
                    std::copy(decoded->pixels.begin(), decoded->pixels.end(), source.Pixels());
                    Blit(back, back.Bounds(), source, source.Bounds());
                    return;
                }
            }
        }
    }
    // The built-in banner: a band across the top with the name, then the thanks page.
    const Rect banner = Rect::FromSize(0, 0, back.Width(), 100);
    back.FillRect(banner, Rgb565(16, 32, 96));
    back.FrameRect(banner, Rgb565(255, 200, 0));
    s_.display.DrawTextInRect(banner, texts::kBannerTitle, 24, 60, 0x0000C8FF);
    int y = 110;
    for (std::string_view line : texts::kThanksPage) {
        s_.display.DrawText(0, y, line, 8, 20, kWhite);
        y += 30;
    }
}

} // namespace quelix
