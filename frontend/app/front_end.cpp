#include "frontend/app/front_end.h"

#include "frontend/app/lists/plug_n_play_scan.h"
#include "frontend/app/app_texts.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/random_entry.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace quelix {

namespace {

// The do-nothing subsystems, shared by every front end that has no real one yet; each one left in
// place is named, so that a missing seam shows.
template <typename T> T* OrDefault(T* given, std::string_view name, std::vector<std::string_view>& defaults) {
    static T fallback;
    if (given)
        return given;
    defaults.push_back(name);
    return &fallback;
}

constexpr const char* kPlugNPlayConfig = "plugnplay\\plugnplay.cfg";
constexpr const char* kPlugNPlayGlobal = "plugnplay\\global.cfg";

std::string WithExtension(std::string_view path, std::string_view extension) {
    std::string_view name = FileNameOf(path);
    size_t dot = name.rfind('.');
    size_t cut = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
    return std::string(path.substr(0, cut)) + std::string(extension);
}

} // namespace

FrontEnd::FrontEnd(Services& services, FrontEndState& state, GameSession& game, const Hooks& hooks)
    : services_(services), state_(state), game_(game), hooks_(hooks),
      layers_(LayerContext{hooks_, state_, game_, services_.clock, services_.screen, services_.log,
                           [this] { RunFrame(); }, {}, {}}) {
    hooks_.plugins = OrDefault(hooks_.plugins, "plug-ins", defaults_);
    hooks_.scripts = OrDefault(hooks_.scripts, "scripts", defaults_);
    hooks_.lighting = OrDefault(hooks_.lighting, "lighting", defaults_);
    hooks_.media = OrDefault(hooks_.media, "media", defaults_);
    hooks_.lists = OrDefault(hooks_.lists, "lists", defaults_);
    hooks_.navigation = OrDefault(hooks_.navigation, "navigation", defaults_);
    hooks_.launch = OrDefault(hooks_.launch, "launching", defaults_);
    hooks_.idle = OrDefault(hooks_.idle, "idle", defaults_);
    hooks_.frame = OrDefault(hooks_.frame, "frames", defaults_);
    hooks_.layout = OrDefault(hooks_.layout, "layout", defaults_);
    hooks_.credits = OrDefault(hooks_.credits, "credits", defaults_);
    // The main script object first, then every plug-in slot, as the window procedure has always told them.
    inputListeners_ = {hooks_.scripts, hooks_.plugins};
    keys_ = std::make_unique<KeyDownHandler>(state_.settings, hooks_.actions ? *hooks_.actions : ownActions_,
                                             controlListeners_);
    if (CoinClock* coins = hooks_.credits->CoinDebounce())
        keys_->UseCoinClock(*coins);

    ActionSink& actions = hooks_.actions ? *hooks_.actions : ownActions_;
    controls_ = std::make_unique<GameControls>(state_.settings, services_.joystick, services_.mouse, *keys_, actions,
                                               controlListeners_, services_.log);
    layers_.context.menuKey = [this](uint32_t key) { OnMenuKey(key); };
    layers_.context.pollControls = [this] {
        if (controls_->Poll()) {
            state_.stamps.lastInput = services_.clock.Ticks();
            state_.MarkFrameDirty();
        }
    };
}

void FrontEnd::Log(std::string_view text) {
    services_.log.Write(text);
}

DisplayMode FrontEnd::CurrentMode() const {
    const FrontEndConfig& config = state_.settings.config;
    // No window or mode can be larger than kLargestDisplaySide: such a value would fail at every
    // retry, and start-up retries without end, so it counts as unset.
    auto side = [](int32_t value, int fallback) {
        return value > 0 && value <= kLargestDisplaySide ? value : fallback;
    };
    DisplayMode mode;
    mode.width = side(config.RESOLUTIONX, 640);
    mode.height = side(config.RESOLUTIONY, 480);
    mode.windowed = state_.flags.windowed;
    mode.windowWidth = side(config.WINDOWWIDTH, 640);
    mode.windowHeight = side(config.WINDOWHEIGHT, 480);
    return mode;
}

bool FrontEnd::OpenDisplay(bool retryForever, int attempts) {
    for (int attempt = 0; retryForever || attempt < attempts; ++attempt) {
        if (attempt > 0) {
            // Why it failed is said once; an endless retry at start-up does not fill the log.
            if (!displayFailureLogged_) {
                displayFailureLogged_ = true;
                const std::string reason = services_.screen.LastError();
                Log(std::string(texts::kDisplayModeFailedPrefix) + (reason.empty() ? "unknown" : reason) +
                    "\r\n");
            }
            if (attempt <= 100)
                Log(texts::kInitFailRetrying);
            // A signal to leave ends the retry (the loop then closes the front end).
            services_.clock.Sleep(100);
            if (StopRequested())
                break;
        }
        if (services_.screen.Start(CurrentMode(), hooks_.layout->Width(), hooks_.layout->Height())) {
            state_.flags.displayUsable = true;
            displayFailureLogged_ = false;
            state_.MarkFrameDirty();
            return true;
        }
        if (StopRequested())
            break;
    }
    state_.flags.displayUsable = false;
    return false;
}

bool FrontEnd::StartFrontEnd() {
    FrontEndConfig& config = state_.settings.config;
    hooks_.plugins->ClearLoadedFlags();
    services_.events.ShowCursor(false);
    // A write cut short by a power cut or a kill leaves its temporary file beside the file it was
    // replacing; the front end's folder holds the files it writes itself (position memory, caches).
    services_.files.RemoveStaleTemporaries("");
    if (!defaults_.empty()) {
        std::string line(texts::kDefaultSubsystemsPrefix);
        for (std::string_view name : defaults_)
            line += " " + std::string(name);
        Log(line + "\r\n");
    }

    state_.settings.ReadKeys(services_.files, kKeysFileName);

    hooks_.scripts->InitEngine();

    if (!ChooseConfiguration())
        return false;

    state_.stamps.lastHeldInput = services_.clock.Ticks();

    if (services_.forceWindowed || (config.WINDOWMODE.Yes() && config.EXCLUSIFMODE.No())) {
        state_.flags.windowed = true;
        services_.events.ShowCursor(true);
    }

    const int attempts = services_.displayStartAttempts;
    if (!state_.flags.windowed)
        Log(texts::kActivateInit);
    if (!OpenDisplay(attempts <= 0, attempts)) {
        Log(texts::kDisplayNotOpened);
        return false;
    }
    // The joystick is calibrated once the main window exists; a pad plugged in later is taken then.
    controls_->CalibrateJoystick();
    if (config.MOUSETYPE > MouseType::KeyboardJoystickOrWheel && config.MOUSETYPE != MouseType::LightGun) {
        controls_->OpenMouseDevice();
        hooks_.navigation->OpenMouseDevice();
    }

    services_.screen.Clear();
    services_.screen.Present(1);

    if (config.USEINTROAVI.Yes())
        if (!hooks_.idle->PlayIntroVideo(config.INTROAVIFILE, !config.INTROAVISOUND.No()))
            hooks_.media->PlayIntroVideo(config.INTROAVIFILE, !config.INTROAVISOUND.No());
    if (config.SCREENSAVERUSEVIDEO.Yes())
        hooks_.idle->CollectScreenSaverVideos();

    LoadConfigurationContent();

    Log(services_.currentFolder + "\r\n");

    if (hooks_.layout->BackgroundMusicSetting() == "NO")
        hooks_.media->PlaySound("intro.wav");

    services_.hook.InstallKBHook(nullptr, 2);
    services_.hook.SetApplicationCode(kQuelixApplicationCode);

    state_.stamps.lastInput = services_.clock.Ticks();

    if (config.RUNGAMEATSTART.Yes()) {
        if (config.RANDOMSTART.No()) {
            hooks_.launch->LaunchGame(config.STARTGAME, false);
        } else {
            LaunchRandomGame(false);
        }
    }
    if (config.LEDWIZMODESELECT == LightingMode::GameLighting && hooks_.lists->GameCount() > 0)
        hooks_.lighting->LoadGameLighting(hooks_.lists->RomName(hooks_.navigation->SelectedIndex()));
    return true;
}

bool FrontEnd::ChooseConfiguration() {
    // The configuration the pointer file names ("Quelix.cfg" without one), with the vertical list.
    auto activatePointed = [this] {
        FrontEndConfig& config = state_.settings.config;
        ReadConfigPointer(config, services_.files, kConfigPointerName);
        state_.history.push_back(config.nameToActivate);
        if (!ActivateConfiguration(config.nameToActivate))
            return false;
        hooks_.lists->ReadVerticalList();
        state_.flags.plugNPlay = false;
        return true;
    };
    if (state_.flags.preview)
        return activatePointed();

    std::vector<std::string> modules = ScanPlugNPlayModules(services_.files, services_.log);
    if (!modules.empty()) {
        for (const auto& module : modules)
            hooks_.lists->AddPlugNPlayModule(module);
        state_.history.push_back(kPlugNPlayConfig);
        state_.flags.startedInPlugNPlay = true;
        if (!ActivateConfiguration(kPlugNPlayConfig))
            return false;
        state_.flags.plugNPlay = true;
    } else if (!activatePointed()) {
        return false;
    }
    hooks_.lists->BuildConfigurationFileList();
    hooks_.lists->BuildDatList();
    return true;
}

bool FrontEnd::ActivateConfiguration(const std::string& path) {
    FrontEndConfig& config = state_.settings.config;
    state_.activePath = path;
    hooks_.plugins->Reload();
    hooks_.media->ResetCachedIndexes();
    hooks_.media->DeleteTemporaryPictures();
    Log(std::string(texts::kLoadPrefix) + path + "\r\n");

    std::string name = path;
    if (state_.flags.plugNPlay) {
        ReadConfigPointer(config, services_.files, WithExtension(path, ".pnp"));
        name = config.nameToActivate;
        if (!state_.history.empty())
            state_.history.back() = name;
        state_.flags.plugNPlay = false;
    }
    size_t at = name.find("plugnplay.cfg");
    if (at != std::string::npos && at > 0) {
        name = kPlugNPlayConfig;
        state_.flags.plugNPlay = true;
    }

    if (hooks_.media->MusicPlaying())
        hooks_.media->StopMusic();
    state_.flags.soundsOn = false;

    ResetConfiguration(config);
    config.path = name;
    ConfigReadContext context{services_.files, &services_.messages, services_.currentFolder,
                              [this] { services_.events.ShowCursor(true); }};
    if (!LoadConfigFile(config, name, context))
        return false;
    hooks_.credits->ConfigurationActivated();
    // The configuration's own folder and its layout folder are written too (position memory, list
    // caches, plain copies of scrambled pictures).
    if (!FolderOf(name).empty())
        services_.files.RemoveStaleTemporaries(FolderOf(name));
    if (!config.TEMPLATEDIR.empty())
        services_.files.RemoveStaleTemporaries(config.TEMPLATEDIR);

    if (config.LEDWIZENABLED.Yes()) {
        hooks_.lighting->InitBoards();
        if (config.LEDWIZEVENT5.Yes())
            hooks_.lighting->RunSequence(config.LEDWIZEVENT5SCRIPT);
        services_.hook.ResetKeyCount();
    }
    if (config.GPWIZENABLED.Yes()) {
        state_.checkPoints.emplace_back(texts::kCheckPoint6);
        for (int board = 7; board <= 10; ++board)
            hooks_.lighting->SetGpWizMode(board, config.GPWIZFRONTENDMODE);
    }
    if (state_.flags.startedInPlugNPlay && services_.files.IsFile(kPlugNPlayGlobal))
        LoadGlobalOverrides(config, kPlugNPlayGlobal, context);

    services_.events.ShowCursor(config.SHOWMOUSECURSOR.Yes() || state_.flags.windowed);
    // "Force exclusive": unless it is set, the display runs in the compatible (non-exclusive) mode.
    if (config.FORCEEXCLUSIF.No())
        config.EXCLUSIFMODE = YesNoFlag::FromBool(false);

    hooks_.layout->ClearClickZones();
    bool layoutRead = false;
    if (state_.flags.preview) {
        config.TEMPLATEDIR = std::string(FolderOf(state_.commandLine.previewPath));
        // Set before the read: the layout's click zones are set up only for orientation 1.
        config.LAYOUTORIENTATION = state_.commandLine.orientation;
        layoutRead = hooks_.layout->ReadLayout(state_.commandLine.previewPath);
        // The layout editor removes its temporary layout file once it sees this line.
        if (layoutRead)
            Log(texts::kPreviewLayoutRead);
    } else {
        layoutRead = hooks_.layout->ReadLayout(config.TEMPLATEDIR + "Layout.cfg");
    }
    if (!layoutRead)
        return false;

    state_.flags.cloneList = false;
    if (services_.files.IsFile(config.METADATADIR + "clonelist.txt")) {
        hooks_.lists->ReadCloneList();
        state_.flags.cloneList = true;
    }
    if (!hooks_.media->LoadLayoutImages())
        return false;

    hooks_.lists->ReadTitleList();

    state_.flags.active = true;
    positionMemoryPath_ = name;

    if (config.SCREENSAVER.Yes())
        hooks_.idle->PrepareScreenSaver();
    if (config.SOUNDENABLED.Yes())
        state_.flags.soundsOn = true;
    if (config.USETRANSFILE.Yes())
        hooks_.lists->ReadTranslationFile();

    if (state_.flags.displayUsable && !state_.flags.windowed) {
        Log(texts::kActivateInit);
        services_.screen.Stop();
        OpenDisplay(false, 101);
    }
    services_.screen.SetMirror(config.MIRRORSCREEN.Yes());

    if (config.USELOADCONFIGCOMMAND.Yes())
        hooks_.launch->RunLoadConfigCommand(name);

    std::string fileName(FileNameOf(name));
    hooks_.plugins->FillConfigurationFields(config.CONFIGNAME.empty() ? fileName : config.CONFIGNAME,
                                            fileName);
    hooks_.plugins->SendEvent(texts::kEventLoadConfig);
    return true;
}

void FrontEnd::LoadConfigurationContent() {
    FrontEndConfig& config = state_.settings.config;
    hooks_.frame->ClearSelectorText();
    hooks_.media->FreeFrameCaches();

    mainScriptRunning_ = false;
    hooks_.scripts->ClearLayoutScript();
    const std::string script = config.TEMPLATEDIR + "Quelix.vbs";
    if (services_.files.IsFile(script)) {
        if (hooks_.scripts->RunLayoutScript(script))
            mainScriptRunning_ = hooks_.scripts->Running();
        else
            services_.messages.Show(texts::kScriptEngineError, texts::kMessageBoxTitle);
    }

    NavigationHooks::Position position = hooks_.navigation->ReadPositionMemory(positionMemoryPath_);

    hooks_.lists->BuildGameList();

    if (position.top >= 0 && position.offset >= 0 &&
        static_cast<size_t>(position.top) + static_cast<size_t>(position.offset) < hooks_.lists->GameCount())
        hooks_.navigation->RestorePosition(position);
    hooks_.navigation->ListBuilt();

    // Looked up once per load: the frame loop restarts the music from this without touching the disk.
    backgroundMusic_.clear();
    const std::string music = config.TEMPLATEDIR + "BkMusic.mp3";
    if (config.MUSICENABLED.Yes() && services_.files.IsFile(music)) {
        backgroundMusic_ = services_.files.HostPath(music);
        hooks_.media->StopMusic();
        hooks_.media->PlayMusic(backgroundMusic_, true);
    }
    if (mainScriptRunning_)
        hooks_.scripts->SendConfigurationInitialised();
    if (config.AUTOROTATE.Yes())
        config.LAYOUTORIENTATION = position.orientation;
    hooks_.plugins->FillCurrentItem();
    state_.MarkFrameDirty();
}

void FrontEnd::LaunchRandomGame(bool asDemo) {
    // The stand-ins of an empty list are no games.
    auto entry = hooks_.lists->PlaceholdersOnly() ? std::nullopt
                                                   : RandomEntry(hooks_.lists->GameCount(), services_.clock.Ticks());
    if (!entry)
        return;
    services_.hook.ResetKeyCount();
    hooks_.launch->LaunchGame(hooks_.lists->RomName(*entry), asDemo);
}

} // namespace quelix
