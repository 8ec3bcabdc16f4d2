#include "frontend/app/launch/launcher.h"

#include "formats/config/front_end_config.h"
#include "frontend/app/app_texts.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/launch/launch_texts.h"
#include "frontend/app/screen.h"
#include "frontend/display/display_device.h"
#include "frontend/display/sprite.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/window_events.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

template <typename T> T* OrDefault(T* given) {
    static T fallback;
    return given ? given : &fallback;
}

struct TemplateSwitches {
    const std::string* text;
    const YesNoFlag* hidden;
    const YesNoFlag* wait;
};

TemplateSwitches SwitchesOf(const FrontEndConfig& config, TemplateCommandKind kind) {
    switch (kind) {
    case TemplateCommandKind::PreRun:
        return {&config.PRERUNCOMMAND, &config.HIDEPRERUNCOMMAND, &config.WAITFORENDPRECOMMAND};
    case TemplateCommandKind::PostRun:
        return {&config.POSTRUNCOMMAND, &config.HIDEPOSTRUNCOMMAND, &config.WAITFORENDPOSTCOMMAND};
    case TemplateCommandKind::LoadConfiguration:
        return {&config.LOADCONFIGCOMMAND, &config.HIDELOADCONFIGCOMMAND, &config.WAITFORENDLOADCONFIGCOMMAND};
    case TemplateCommandKind::Custom1:
        return {&config.CUSTOM1COMMAND, &config.HIDECUSTOM1COMMAND, &config.WAITFORENDCUSTOM1COMMAND};
    case TemplateCommandKind::Custom2:
        return {&config.CUSTOM2COMMAND, &config.HIDECUSTOM2COMMAND, &config.WAITFORENDCUSTOM2COMMAND};
    case TemplateCommandKind::Custom3:
        break;
    }
    return {&config.CUSTOM3COMMAND, &config.HIDECUSTOM3COMMAND, &config.WAITFORENDCUSTOM3COMMAND};
}

const YesNoFlag& UseSwitchOf(const FrontEndConfig& config, int customNumber) {
    return customNumber == 1 ? config.USECUSTOM1COMMAND
           : customNumber == 2 ? config.USECUSTOM2COMMAND
                               : config.USECUSTOM3COMMAND;
}

bool IsVideoPath(std::string_view path) {
    return path.find(".avi") != std::string_view::npos || path.find(".AVI") != std::string_view::npos;
}

} // namespace

// The LOADINGSCREEN picture, decoded once per path and size rather than at every loading frame.
struct Launcher::LoadingPicture {
    explicit LoadingPicture(const SpriteContext& c) : context(c), sprite(context) {}
    SpriteContext context;
    Sprite sprite;
    std::string path;
    int width = 0;
    int height = 0;
};

Launcher::Launcher(FrontEndState& state, GameSession& game, LaunchServices services, LaunchLookups lookups,
                   LaunchPeers peers)
    : state_(state), game_(game), s_(services), lookups_(std::move(lookups)),
      peers_{OrDefault(peers.plugins), OrDefault(peers.media), OrDefault(peers.lighting),
             OrDefault(peers.credits)},
      watcher_([events = &services.events] { events->Wake(); }) {}

Launcher::~Launcher() {
    watcher_.Stop();
}

std::string Launcher::EmulatorFolder() const {
    auto setting = ParseEmulatorSetting(state_.Config().MAMEEXE);
    return setting ? std::string(FolderOf(setting->program)) : std::string();
}

void Launcher::ShowRunError(std::string_view line) {
    if (s_.display.Initialised()) {
        s_.display.Clear();
        s_.display.DrawText(0, 0, texts::kRunError, 0, 16, 0x00FFFFFF);
        s_.display.DrawText(0, 20, line, 0, 16, 0x00FFFFFF);
        s_.screen.Present(1);
    }
    s_.clock.Sleep(texts::kRunErrorMs);
    state_.MarkFrameDirty();
}

bool Launcher::RunTemplateCommand(TemplateCommandKind kind, std::string_view value) {
    const FrontEndConfig& config = state_.Config();
    const TemplateSwitches switches = SwitchesOf(config, kind);
    s_.log.Write(*switches.text + "\r\n");

    TemplateValues values;
    values.loadConfiguration = kind == TemplateCommandKind::LoadConfiguration;
    if (values.loadConfiguration)
        values.configPath = std::string(value);
    else
        values.romName = std::string(value);
    values.romExtension = config.ROMEXTENSION;
    values.romDir = HostFolderPath(config.ROMDIR, s_.files);
    if (!values.loadConfiguration && lookups_.parentOf)
        values.cloneOf = lookups_.parentOf(value);

    auto command = TemplateCommand(*switches.text, values, s_.files);
    if (!command) {
        s_.log.Write(std::string(texts::kUnbalancedQuotes) + *switches.text + "\r\n");
        ShowRunError(*switches.text);
        return false;
    }
    ProcessOptions options;
    options.arguments = command->arguments;
    options.workingFolder = command->workingFolder;
    options.hidden = switches.hidden->Yes();
    auto process = s_.processes.Start(options);
    if (!process) {
        ShowRunError(command->logLine);
        return false;
    }
    if (switches.wait->Yes()) {
        s_.processes.Wait(*process, UINT32_MAX);
        s_.processes.Release(*process);
        return true;
    }
    if (kind == TemplateCommandKind::PreRun) {
        // One pre-run process is kept, to end it after the game; an older one is only tracked.
        if (preRun_)
            s_.processes.Release(*preRun_);
        preRun_ = process;
    } else {
        s_.processes.Release(*process); // tracked by the runner until it ends
    }
    return true;
}

bool Launcher::StartGame(const LaunchCommand& command, bool hidden, bool asDemo) {
    const FrontEndConfig& config = state_.Config();
    if (config.CREDITS.Yes())
        peers_.credits->WriteExchangeFile(EmulatorFolder());

    state_.stamps.lastInput = s_.clock.Ticks();
    s_.log.Write(command.logLine + "\r\n" + command.workingFolder + "\r\n");
    peers_.plugins->SendEvent(texts::kEventRunGame);

    ProcessOptions options;
    options.arguments = command.arguments;
    options.workingFolder = command.workingFolder;
    options.hidden = hidden;
    auto process = game_.Start(options);
    if (!process) {
        s_.log.Write(texts::kErrorRunningGame);
        ShowRunError(command.logLine);
        return false;
    }
    state_.MarkFrameDirty();
    // Only a game that attract mode started is a demo the timer may end.
    if (asDemo && config.AUTORUN.Yes()) {
        s_.hook.ResetKeyCount();
        s_.log.Write(texts::kTimerInit);
        game_.SetDemoTimer(static_cast<uint32_t>(std::max<int32_t>(0, config.GAMEDEMODELAY)));
    }
    watcher_.Watch(s_.processes, *process);
    return true;
}

bool Launcher::RunGame(std::string_view romName, std::string_view ownExtension, bool asDemo) {
    if (game_.InProgress())
        return false; // one game at a time
    const FrontEndConfig& config = state_.Config();
    s_.hook.ResetKeyCount();
    if (romName.empty()) {
        s_.log.Write(texts::kNoGameToRun);
        return false;
    }

    // The whole command is known before anything runs: a rom without translation starts nothing,
    // not even the pre-run command.
    GameArgument argument;
    argument.romName = std::string(romName);
    argument.ownExtension = std::string(ownExtension);
    if (config.USETRANSFILE.Yes() && lookups_.translationOf)
        argument.translation = lookups_.translationOf(romName);
    argument.frontEndFolder = s_.files.HostPath("");
    GameCommandResult built = GameCommand(config, argument, s_.files);
    if (built.cancelled) {
        s_.log.Write(std::string(texts::kNoTranslation) + std::string(romName) + "\r\n");
        return false;
    }

    if (config.USEPRERUNCOMMAND.Yes() && config.DISABLEDEFAULTRUN.Yes()) {
        // The pre-run command takes the emulator's place: it is the game, watched and waited for.
        TemplateValues values;
        values.romName = std::string(romName);
        values.romExtension = config.ROMEXTENSION;
        values.romDir = HostFolderPath(config.ROMDIR, s_.files);
        if (lookups_.parentOf)
            values.cloneOf = lookups_.parentOf(romName);
        s_.log.Write(config.PRERUNCOMMAND + "\r\n");
        auto command = TemplateCommand(config.PRERUNCOMMAND, values, s_.files);
        if (!command) {
            ShowRunError(config.PRERUNCOMMAND);
            return false;
        }
        lastLaunched_ = std::string(romName);
        return StartGame(*command, config.HIDEPRERUNCOMMAND.Yes(), asDemo);
    }
    if (!built.command) {
        const std::string line = built.error ? built.error->line : config.MAMEEXE;
        s_.log.Write(texts::kErrorRunningGame);
        ShowRunError(line);
        return false;
    }
    if (config.USEPRERUNCOMMAND.Yes())
        RunTemplateCommand(TemplateCommandKind::PreRun, romName);

    lastLaunched_ = std::string(romName);
    // The game's lamps (in-game mode 7) and its GP-Wiz49 joystick mode.
    peers_.lighting->GameLaunching(romName);
    return StartGame(*built.command, config.HIDEEMULATORRUN.Yes(), asDemo);
}

bool Launcher::RunCommandLine(std::string_view commandLine, bool asDemo) {
    if (game_.InProgress())
        return false;
    s_.hook.ResetKeyCount();
    auto command = RawCommand(commandLine, s_.files);
    if (!command) {
        s_.log.Write(std::string(texts::kUnbalancedQuotes) + std::string(commandLine) + "\r\n");
        ShowRunError(commandLine);
        return false;
    }
    return StartGame(*command, state_.Config().HIDEEMULATORRUN.Yes(), asDemo);
}

void Launcher::LaunchGame(std::string_view romName, bool asDemo) {
    RunGame(romName, "", asDemo);
}

bool Launcher::UseGameConfiguration(std::string_view path) {
    FrontEndConfig& config = state_.Config();
    savedConfiguration_ = std::make_unique<FrontEndConfig>(config);
    ResetConfigurationForGame(config);
    ConfigReadContext context{s_.files, nullptr, {}, {}};
    if (!LoadConfigFile(config, path, context)) {
        RestoreConfiguration();
        s_.log.Write(std::string(texts::kGameConfigurationMissing) + std::string(path) + "\r\n");
        return false;
    }
    return true;
}

void Launcher::RestoreConfiguration() {
    if (!savedConfiguration_)
        return;
    // The copy, not the file read again: what the front end changed since (orientation, exclusive
    // mode) stays as it was.
    state_.Config() = std::move(*savedConfiguration_);
    savedConfiguration_.reset();
}

void Launcher::RunSelectedWithConfiguration(std::string_view romName, std::string_view extension,
                                            std::string_view configurationPath) {
    if (game_.InProgress())
        return;
    gameConfiguration_.clear();
    if (!state_.Config().USEENHANCELIST.Yes() || configurationPath.empty()) {
        RunSelected(romName, extension);
        return;
    }
    // The game's own configuration is in force only while its command is built.
    if (!UseGameConfiguration(configurationPath)) {
        ShowRunError(configurationPath);
        return;
    }
    RunSelected(romName, extension);
    RestoreConfiguration();
    gameConfiguration_ = std::string(configurationPath);
}

void Launcher::RunSelected(std::string_view romName, std::string_view extension) {
    if (game_.InProgress())
        return;
    const FrontEndConfig& config = state_.Config();
    if (romName.empty()) {
        s_.log.Write(texts::kNoGameToRun);
        return;
    }
    if (state_.flags.soundsOn)
        peers_.media->PlaySound(texts::kGameLaunchSound);
    const std::string perGame = GetCustomValue(config, romName);
    if (config.CREDITS.Yes())
        peers_.credits->ReadGameSettings(romName);
    if (perGame == kNotFound) {
        RunGame(romName, extension, false);
        return;
    }
    if (config.LEDWIZMODEJEU == LightingMode::GameLighting)
        peers_.lighting->LoadGameLighting(romName);
    lastLaunched_ = std::string(romName);
    RunCommandLine(perGame, false);
}

void Launcher::RunLoadConfigCommand(std::string_view configPath) {
    RunTemplateCommand(TemplateCommandKind::LoadConfiguration, configPath);
}

void Launcher::RunCustomCommand(int number, std::string_view name, std::string_view extension) {
    if (number < 1 || number > 3 || !UseSwitchOf(state_.Config(), number).Yes())
        return;
    (void)extension; // the templates name the configuration's extension ([ROMEXT])
    const auto kind = number == 1   ? TemplateCommandKind::Custom1
                      : number == 2 ? TemplateCommandKind::Custom2
                                    : TemplateCommandKind::Custom3;
    RunTemplateCommand(kind, name);
}

void Launcher::DrawLoadingPicture() {
    const FrontEndConfig& config = state_.Config();
    const int width = s_.display.BufferWidth();
    const int height = s_.display.BufferHeight();
    if (!loadingPicture_)
        loadingPicture_ = std::make_unique<LoadingPicture>(SpriteContext{s_.files, s_.pictures, s_.text, s_.log});
    LoadingPicture& picture = *loadingPicture_;
    if (picture.path != config.LOADINGSCREEN || picture.width != width || picture.height != height) {
        picture.sprite.CreateFromFile(config.LOADINGSCREEN, width, height);
        picture.sprite.EnableColourKey(false);
        picture.path = config.LOADINGSCREEN;
        picture.width = width;
        picture.height = height;
    }
    picture.sprite.Draw(s_.display.BackBuffer());
}

void Launcher::DrawLoadingScreen() {
    const FrontEndConfig& config = state_.Config();
    if (config.LEDWIZEVENT2.Yes())
        peers_.lighting->RunSequence(config.LEDWIZEVENT2SCRIPT);
    if (s_.display.Initialised()) {
        s_.display.Clear();
        const std::string& screen = config.LOADINGSCREEN;
        constexpr uint32_t kRed = 255;
        constexpr uint32_t kYellow = 65535;
        if (IsVideoPath(screen) && peers_.media->DrawLoadingVideo(screen)) {
            // The loading video's picture is drawn.
        } else if (screen.empty() || screen == texts::kLoadingScreenNone || IsVideoPath(screen)) {
            // The built-in loading picture (also while the loading video shows nothing).
            s_.display.SetFaceName("Arial");
            s_.display.DrawTextInRect(s_.display.BackBuffer().Bounds(), std::string(texts::kLoadingText), 0, 32,
                                      0x00FFFFFF, TextAlign::Center, true);
        } else if (s_.files.IsFile(screen)) {
            DrawLoadingPicture();
        } else {
            s_.display.DrawText(0, 100, std::string(texts::kLoadingScreenNotFound) + screen, 20, 20, kRed, kYellow);
        }
        if (TicksSince(s_.clock.Ticks(), game_.LaunchTime()) > texts::kLoadingWarningMs)
            s_.display.DrawText(0, 100, texts::kLoadingDelayExpired, 10, 10, kRed, kYellow);
    }
    if (TicksSince(s_.clock.Ticks(), game_.LaunchTime()) > texts::kLoadingDelayMs) {
        // The menu comes back; the process, if it ever starts, is still tracked and reaped.
        watcher_.Stop();
        game_.Abandon();
        state_.MarkFrameDirty();
    }
}

bool Launcher::ReturnFromGame() {
    const FrontEndConfig& config = state_.Config();
    ++activations_;
    const bool wasRunning = game_.Running() || game_.Process().has_value();
    if (wasRunning) {
        // A multi-emulator entry's own configuration says what follows its game.
        const bool ownConfiguration = config.USEENHANCELIST.Yes() && !gameConfiguration_.empty() &&
                                      UseGameConfiguration(gameConfiguration_);
        const FrontEndConfig& game = state_.Config();
        if (game.USEPRERUNCOMMAND.Yes() && game.KILLPRERUNCOMMAND.Yes() && preRun_) {
            s_.processes.Terminate(*preRun_, 500);
            s_.processes.Release(*preRun_);
            preRun_.reset();
        }
        if (game.USEPOSTRUNCOMMAND.Yes())
            RunTemplateCommand(TemplateCommandKind::PostRun, lastLaunched_);
        if (ownConfiguration)
            RestoreConfiguration();
    }
    gameConfiguration_.clear();
    watcher_.Stop();
    // The front end comes here once the process has ended; one that has not is still tracked.
    game_.Finish();
    state_.stamps.lastInput = s_.clock.Ticks();
    // Where no window manager hands the focus back, the front end takes it.
    s_.screen.Raise();
    // The front end rebuilds the display and the menu's content, then calls FinishReturn.
    return false;
}

void Launcher::FinishReturn(bool gameWasRunning) {
    FrontEndConfig& config = state_.Config();
    if (gameWasRunning && state_.flags.soundsOn && !s_.files.IsFile(config.TEMPLATEDIR + "BkMusic.mp3"))
        peers_.media->PlaySound(texts::kGameExitSound);
    if (config.CREDITS.Yes())
        peers_.credits->ReadExchangeFile(EmulatorFolder());
    const std::string rom = UpperCase1252(lastLaunched_);
    if (config.AUTOROTATE.Yes()) {
        const bool vertical = lookups_.isVertical && lookups_.isVertical(rom);
        config.LAYOUTORIENTATION = vertical ? config.AUTOROTATEORIENTATION : LayoutOrientation::Horizontal;
    }
    if (config.GPWIZENABLED.Yes()) {
        state_.checkPoints.emplace_back(texts::kCheckPoint1);
        state_.checkPoints.push_back(std::string(texts::kTimeStamp) + std::to_string(s_.clock.Ticks()));
        for (int board = 7; board <= 10; ++board)
            peers_.lighting->SetGpWizMode(board, config.GPWIZFRONTENDMODE);
    }
    peers_.plugins->SendEvent(texts::kEventBackToQuelix);
    state_.MarkFrameDirty();
}

void Launcher::ReapChildren() {
    s_.processes.Reap();
    game_.ReapAbandoned();
}

} // namespace quelix
