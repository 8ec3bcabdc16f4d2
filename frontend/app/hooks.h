#pragma once
// What start-up and the main loop reach in the other subsystems. Each interface has a default that
// does nothing, so the front end runs whole before every subsystem is in place; each subsystem
// replaces its own when it lands.
#include "frontend/settings/action.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct FrontEndConfig;
class CoinClock;

// What the window procedure tells every script engine about the keyboard and the pointer: the main
// script object and each loaded plug-in slot listen alike.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void SetLastKey(uint32_t /*virtualKey*/) {}
    virtual void SetPointer(int /*x*/, int /*y*/) {}
    virtual void SetLeftButton(bool /*down*/) {}
    virtual void SetRightButton(bool /*down*/) {}
};

// Plug-ins (32 slots, each with its own script engine).
class PluginHooks : public InputListener {
public:
    virtual ~PluginHooks() = default;
    virtual void ClearLoadedFlags() {}
    // Releases and reloads every slot, and publishes the configuration and lists to each loaded one.
    virtual void Reload() {}
    // Called once the configuration's file has been read: its plug-ins are read then (their folder and
    // browse switch are the configuration's own), and each slot learns the configuration's names.
    virtual void FillConfigurationFields(std::string_view /*configName*/, std::string_view /*fileName*/) {}
    virtual void FillCurrentItem() {}
    virtual void SendEvent(std::string_view /*event*/) {}
    // True when a plug-in consumed the key.
    virtual bool OfferKey(uint32_t /*virtualKey*/) { return false; }
    // The name of the control an action comes from ("PLAYER1_DOWN", "CREDIT5"), stored where every
    // loaded plug-in's scripts can read it.
    virtual void SetControlEvent(std::string_view /*event*/) {}
};

// The main (layout) script.
class ScriptHooks : public InputListener {
public:
    virtual ~ScriptHooks() = default;
    virtual bool InitEngine() { return true; }
    // Starts the layout's script when the layout folder has one; false when the engine failed.
    virtual bool RunLayoutScript(std::string_view /*path*/) { return true; }
    // Forgets the previous layout's script before the layout folder is looked at (a layout without
    // one runs none).
    virtual void ClearLayoutScript() {}
    // The layout script's OnFrameDisplay (FRAMESCRIPT): after the back buffer is cleared, before the
    // layout's objects are drawn.
    virtual void RunFrameEvent() {}
    // A legacy layout's layer (0 to 9) is about to be drawn: the layout script's OnLayerDisplay
    // (LAYERSCRIPT) runs with GetCurrentLayer answering the layer.
    virtual void RunLayerEvent(int /*layer*/) {}
    // The layout script draws on every frame (FRAMESCRIPT), or a plug-in does (PluginRender).
    virtual bool DrawsEveryFrame() const { return false; }
    virtual bool Running() const { return false; }
    virtual void SendConfigurationInitialised() {}
    // The layout script took the controls (CONTROLSCRIPT): control events go to it and the front end
    // does not carry the actions out.
    virtual bool HasControls() const { return false; }
    virtual void SendControlEvent(std::string_view /*event*/) {}
    // The layout script asked for input events (INPUTSCRIPT): run before each key press of the menu
    // and each poll of the joystick.
    virtual bool WantsInput() const { return false; }
    virtual void RunInputEvent() {}
    // A script error's dialog, drawn over everything until its OK; the front end then ends.
    virtual bool ErrorDialogOpen() const { return false; }
    virtual void DrawErrorDialog() {}
    virtual void ErrorDialogKey(uint32_t /*virtualKey*/) {}
    virtual void ErrorDialogClick(int /*x*/, int /*y*/) {}
    // A script error ended the front end (its dialog closed, or there was none to show).
    virtual bool QuitRequested() const { return false; }
};

// Lamps and joystick modes.
class LightingHooks {
public:
    virtual ~LightingHooks() = default;
    virtual void InitBoards() {}
    virtual void RunSequence(std::string_view /*sequence*/) {}
    virtual void SetGpWizMode(int /*board*/, int /*mode*/) {}
    virtual void EnterScreenSaverMode() {}
    virtual void EnterGameMode() {}
    virtual void LoadGameLighting(std::string_view /*romName*/) {}
    // The selection moved to another game (the game's own lighting when the menu mode asks for it);
    // costs the caller only the queueing of the new lamp states.
    virtual void SelectionChanged(std::string_view /*romName*/) {}
    // A game is about to start: its lighting (in-game mode 7) and its GP-Wiz49 mode.
    virtual void GameLaunching(std::string_view /*romName*/) {}
    // The front end has the foreground back: GP-Wiz49 units return to the front-end mode.
    virtual void BackToFrontEnd() {}
    // Every lamp off, whatever the configuration says (before another configuration is chosen).
    virtual void AllOff() {}
    // The last step of leaving: the animation ends (at most 2 s), lamps off, GP-Wiz49 units to mode 0.
    virtual void ShutDown() {}
    // The device log overlay, drawn over the composed menu frame.
    virtual void DrawHardwareStatus() {}
    // The script methods LEDWIZ_Init, _ClearStates, _ClearProfiles, _SetState, _SetIntensity, _Send.
    virtual bool LedWizInit(int /*board*/) { return false; }
    virtual void LedWizClearStates() {}
    virtual void LedWizClearProfiles() {}
    virtual void LedWizSetState(int /*board*/, int /*output*/, bool /*on*/) {}
    virtual void LedWizSetIntensity(int /*board*/, int /*output*/, int /*intensity*/) {}
    virtual void LedWizSend() {}
};

// Pictures, videos, music and sounds.
class MediaHooks {
public:
    virtual ~MediaHooks() = default;
    virtual void ResetCachedIndexes() {}
    virtual void DeleteTemporaryPictures() {}
    virtual bool LoadLayoutImages() { return true; }
    virtual void PlayIntroVideo(std::string_view /*file*/, bool /*withSound*/) {}
    virtual void PlaySound(std::string_view /*file*/) {}
    virtual bool MusicPlaying() const { return false; }
    virtual void PlayMusic(std::string_view /*hostPath*/, bool /*repeat*/) {}
    virtual void StopMusic() {}
    // Pauses or resumes the music that plays; paused music still counts as playing.
    virtual void PauseMusic(bool /*paused*/) {}
    virtual bool VideoWindowOpen() const { return false; }
    virtual bool VideoEnded() const { return false; }
    virtual void CloseVideoWindow() {}
    virtual bool VideoPlaying() const { return false; }
    virtual void PlayVideo(std::string_view /*hostPath*/) {}
    // Holds the video window's video where it stands (its sound with it) or lets it go on; a paused
    // video still counts as playing.
    virtual void PauseVideo(bool /*paused*/) {}
    virtual bool VideoPaused() const { return false; }
    // The video window's newest picture over the back buffer (the video layer draws it).
    virtual void DrawVideoWindow() {}
    // The media zones' preview videos stop; the next composed frame starts them again.
    virtual void StopPreviewVideos() {}
    virtual void FreeFrameCaches() {}
    // The loading screen's video (LOADINGSCREEN naming an ".avi" that existed at activation): its
    // newest picture over the whole back buffer; false when there is none to show (the caller then
    // draws the built-in loading screen).
    virtual bool DrawLoadingVideo(std::string_view /*loadingScreen*/) { return false; }
    // The game took the screen (or the menu is back): the loading video stops decoding.
    virtual void StopLoadingVideo() {}
    // The video screen saver's wall: moving tiles (mode 1) or the grid (mode 2) of these videos
    // (cabinet paths, in list order), by the configuration's SCREENSAVERVIDEOMAX,
    // SCREENSAVERVIDEOBORDER and SCREENSAVERUSEVIDEOSOUND; false when it shows nothing (no videos).
    virtual bool StartVideoWall(int /*mode*/, const std::vector<std::string>& /*videos*/) { return false; }
    // One frame of the wall into the back buffer (the caller presents it).
    virtual void DrawVideoWall() {}
    virtual void StopVideoWall() {}
};

// Game lists and their side lists.
class ListHooks {
public:
    virtual ~ListHooks() = default;
    virtual void AddPlugNPlayModule(std::string_view /*name*/) {}
    virtual void ReadVerticalList() {}
    virtual void BuildConfigurationFileList() {}
    virtual void BuildDatList() {}
    virtual void ReadCloneList() {}
    virtual void ReadTitleList() {}
    virtual void ReadTranslationFile() {}
    virtual void BuildGameList() {}
    virtual size_t GameCount() const { return 0; }
    virtual std::string RomName(size_t /*index*/) const { return {}; }
    virtual std::string FileName(size_t /*index*/) const { return {}; }
    virtual size_t ConfigurationFileCount() const { return 0; }
    virtual size_t DatFileCount() const { return 0; }
    // True when the list holds only the stand-ins for an empty one ("NO ROMS FOUND!" and the
    // extension entries): nothing in it is a game to run.
    virtual bool PlaceholdersOnly() const { return false; }
};

// List position, actions, selectors, overlay and filter.
class NavigationHooks {
public:
    virtual ~NavigationHooks() = default;
    struct Position {
        int top = 0;
        int offset = 0;
        int orientation = 0;
    };
    // Reads configuration path + ".mem"; 0, 0 when it is missing or unreadable.
    virtual Position ReadPositionMemory(std::string_view /*configPath*/) { return {}; }
    virtual void SavePositionMemory() {}
    virtual void RestorePosition(const Position& /*position*/) {}
    virtual size_t SelectedIndex() const { return 0; }
    // An action the controls handed on (the menu's moves, run, back, favourites).
    virtual void DoAction(Action /*action*/) {}
    virtual void KeyToAction(uint32_t /*virtualKey*/) {}
    virtual void OpenMouseDevice() {}
    virtual void PollGameControls() {}
    virtual void HandleClick(int /*x*/, int /*y*/) {}
    virtual void OpenConfigurationSelector() {}
    virtual void OpenDatSelector() {}
    virtual void OpenFilterDialog() {}
    virtual void CloseFilterDialog() {}
    virtual void UserListKey() {}
    virtual void SelectorKey(uint32_t /*virtualKey*/) {}
    virtual void OverlayKey(uint32_t /*virtualKey*/) {}
    virtual void DrawSelector() {}
    virtual void DrawOverlay() {}
    // The game list was built again (a configuration's content loaded, the menu back after a game):
    // the user list comes back when it was shown.
    virtual void ListBuilt() {}
};

// Launching, external commands, and the return from a game.
class LaunchHooks {
public:
    virtual ~LaunchHooks() = default;
    virtual void LaunchGame(std::string_view /*romName*/, bool /*asDemo*/) {}
    virtual void RunLoadConfigCommand(std::string_view /*configPath*/) {}
    virtual void RunCustomCommand(int /*number*/, std::string_view /*name*/, std::string_view /*extension*/) {
    }
    virtual void DrawLoadingScreen() {}
    // The sequence that runs when the front end has the screen back after a game. False when nothing
    // took it on: the front end then does the least that gives the player the menu back.
    virtual bool ReturnFromGame() { return false; }
    // The run action on the selected entry of the menu (its rom name and its own extension).
    virtual void RunSelected(std::string_view romName, std::string_view /*extension*/) { LaunchGame(romName, false); }
    // The same for an entry of a multi-emulator list: its own configuration file is in force while
    // its command is built (and again for the post-run command after the game).
    virtual void RunSelectedWithConfiguration(std::string_view romName, std::string_view extension,
                                              std::string_view /*configurationPath*/) {
        RunSelected(romName, extension);
    }
    // A complete command line, started as the game (a menu of configurations' per-entry command).
    virtual bool RunCommandLine(std::string_view /*commandLine*/) { return false; }
    // The end of the return, once the display and the menu's content are back: what follows the game
    // (credits read back, rotation, joystick modes, the plug-ins told).
    virtual void FinishReturn(bool /*gameWasRunning*/) {}
    // Called by the main thread on every pass: reaps the commands and games that ended on their own.
    virtual void ReapChildren() {}
};

// Credits and coins around a game: read the game's credits settings before it starts, hand the
// credit count to a cooperating emulator through its exchange file, and take it back after.
class CreditsHooks {
public:
    virtual ~CreditsHooks() = default;
    // Reads the credits settings of a game (its own file, else the default one).
    virtual void ReadGameSettings(std::string_view /*romName*/) {}
    // The exchange file in the emulator's folder (a cabinet path ending with "\").
    virtual void WriteExchangeFile(std::string_view /*emulatorFolder*/) {}
    virtual void ReadExchangeFile(std::string_view /*emulatorFolder*/) {}
    // A configuration was activated: the coin settings go back to their defaults (the count stays).
    virtual void ConfigurationActivated() {}
    // A coin of mechanism 1 or 2: the coin keys (after their debounce and events) and the script
    // actions ActionInsertCredit1 / ActionInsertCredit2. True when it added credits.
    virtual bool InsertCoin(int /*mechanism*/) { return false; }
    // While a game has the screen, on each pass of the loop: the coins the keyboard hook saw.
    virtual void WatchGameCoins() {}
    // The debounce clock of the coins that counted, shared with the coin keys (null: none).
    virtual CoinClock* CoinDebounce() { return nullptr; }
    // Jukebox and video lists: whether an item may be queued (and its credit taken), and an item
    // taken out of the queue giving its credit back.
    virtual bool ChargeQueuedItem() { return true; }
    virtual void RefundQueuedItem() {}
    // The credits line over the composed menu frame.
    virtual void DrawCreditsLine() {}
};

// Screen saver, attract mode, music key, password and leaving.
class IdleHooks {
public:
    virtual ~IdleHooks() = default;
    virtual void PrepareScreenSaver() {}
    virtual void CollectScreenSaverVideos() {}
    virtual void ScreenSaverStep() {}
    virtual void DrawAttractText() {}
    virtual void PlayRandomSong() {}
    virtual void MusicKey() {}
    virtual bool PasswordPromptOpen() const { return false; }
    virtual bool PasswordAccepted() const { return false; }
    virtual void StartPasswordPrompt() {}
    virtual void PasswordInput() {}
    virtual void DrawPasswordScreen() {}
    virtual void VideoKeys() {}
    // A key pressed while the video window plays: kept for the next VideoKeys, so that a tap shorter
    // than the repeat delay is not missed.
    virtual void VideoKeyPressed(uint32_t /*virtualKey*/) {}
    virtual void ServicePlayQueue() {}
    // Leaving the front end; false when nothing took it on (the front end then closes at once).
    virtual bool Exit() { return false; }
    virtual void DrawVideoFrame() {}
    // A key press while the password prompt is open (one code per press, never the held state).
    virtual void PasswordKey(uint32_t /*virtualKey*/) {}
    // The layout's "EXIT" click zone.
    virtual void ExitZone() {}
    // Leaving because the process was asked to stop (a service stop, the system's own power-off): the
    // exit steps without the password, the power-off or the pauses. False when nothing took it on.
    virtual bool LeaveOnStop() { return false; }
    // Milliseconds from `now` until the screen saver has something new to show (UINT32_MAX: nothing
    // on its own); the loop sleeps that long instead of polling a still slide show.
    virtual uint32_t MsUntilSaverStep(uint32_t /*now*/) { return 0; }
    // The video saver runs: the window's events wait in their queue, in order, until it ends (only the
    // direction keys, read from the keyboard's state, end it).
    virtual bool HoldsWindowEvents() const { return false; }
    // The start-up video, over the screen until it ends or PLAYER1_BT1 is held; the window's events
    // wait meanwhile. False when nothing took it on.
    virtual bool PlayIntroVideo(std::string_view /*file*/, bool /*withSound*/) { return false; }
};

// Menu frame composition and the device log overlay.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void ComposeMenuFrame() {}
    virtual void DrawDeviceLog() {}
    virtual void ClearSelectorText() {}
    // Milliseconds from `now` until the menu frame changes by itself (blinking, trajectories,
    // scrolling): 0 when it changes every frame, UINT32_MAX when nothing moves on its own.
    virtual uint32_t MsUntilNextChange(uint32_t /*now*/) { return 0; }
};

// The layout as activation reads it.
class LayoutHooks {
public:
    virtual ~LayoutHooks() = default;
    // Reads the layout file; false when it cannot be read (activation then fails).
    virtual bool ReadLayout(std::string_view /*path*/) { return true; }
    // The legacy layout setting BACKGROUND_MUSIC ("NO" when the layout does not set it).
    virtual std::string BackgroundMusicSetting() const { return "NO"; }
    virtual void ClearClickZones() {}
    // The layout's own size (resolutionx, resolutiony); 0 when the layout does not give one.
    virtual int Width() const { return 0; }
    virtual int Height() const { return 0; }
    // The layout's control value: 1 lists vertically (Down and Up move by entry).
    virtual int ListControl() const { return 1; }
};

// One set of all of them; an unset member uses the do-nothing default.
struct Hooks {
    PluginHooks* plugins = nullptr;
    ScriptHooks* scripts = nullptr;
    LightingHooks* lighting = nullptr;
    MediaHooks* media = nullptr;
    ListHooks* lists = nullptr;
    NavigationHooks* navigation = nullptr;
    LaunchHooks* launch = nullptr;
    IdleHooks* idle = nullptr;
    FrameHooks* frame = nullptr;
    LayoutHooks* layout = nullptr;
    // Where the controls hand their actions; unset, the front end carries them out through the
    // hooks above (tests put a recording sink here).
    ActionSink* actions = nullptr;
    CreditsHooks* credits = nullptr;
};

} // namespace quelix
