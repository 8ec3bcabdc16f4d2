#include "frontend/app/front_end.h"

#include "frontend/app/random_entry.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace quelix {

namespace {

// The do-nothing subsystems, shared by every front end that has no real one yet.
template <typename T> T* OrDefault(T* given) {
    static T fallback;
    return given ? given : &fallback;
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

FrontEnd::FrontEnd(Services& services, const Hooks& hooks, CommandLine commandLine)
    : services_(services), hooks_(hooks), commandLine_(std::move(commandLine)) {
    hooks_.plugins = OrDefault(hooks_.plugins);
    hooks_.scripts = OrDefault(hooks_.scripts);
    hooks_.lighting = OrDefault(hooks_.lighting);
    hooks_.media = OrDefault(hooks_.media);
    hooks_.lists = OrDefault(hooks_.lists);
    hooks_.navigation = OrDefault(hooks_.navigation);
    hooks_.launch = OrDefault(hooks_.launch);
    hooks_.idle = OrDefault(hooks_.idle);
    hooks_.frame = OrDefault(hooks_.frame);
    hooks_.layout = OrDefault(hooks_.layout);
    flags_.preview = commandLine_.preview;
}

void FrontEnd::Log(std::string_view text) {
    services_.log.Write(text);
}

DisplayMode FrontEnd::CurrentMode() const {
    const FrontEndConfig& config = settings_.config;
    DisplayMode mode;
    mode.width = config.RESOLUTIONX > 0 ? config.RESOLUTIONX : 640;
    mode.height = config.RESOLUTIONY > 0 ? config.RESOLUTIONY : 480;
    mode.windowed = flags_.windowed;
    mode.windowWidth = config.WINDOWWIDTH > 0 ? config.WINDOWWIDTH : 640;
    mode.windowHeight = config.WINDOWHEIGHT > 0 ? config.WINDOWHEIGHT : 480;
    return mode;
}

bool FrontEnd::OpenDisplay(bool retryForever, int attempts) {
    for (int attempt = 0; retryForever || attempt < attempts; ++attempt) {
        if (attempt > 0) {
            Log("Init Fail Retrying\r\n");
            services_.clock.Sleep(100);
        }
        if (services_.screen.Start(CurrentMode(), hooks_.layout->Width(), hooks_.layout->Height())) {
            flags_.displayUsable = true;
            return true;
        }
    }
    flags_.displayUsable = false;
    return false;
}

bool FrontEnd::StartFrontEnd() {
    FrontEndConfig& config = settings_.config;
    hooks_.plugins->ClearLoadedFlags();
    services_.events.ShowCursor(false);

    settings_.ReadKeys(services_.files, kKeysFileName);

    hooks_.scripts->InitEngine();

    if (!ChooseConfiguration())
        return false;

    stamps_.lastHeldInput = services_.clock.Ticks();

    if (services_.forceWindowed || (config.WINDOWMODE.Yes() && config.EXCLUSIFMODE.No())) {
        flags_.windowed = true;
        services_.events.ShowCursor(true);
    }

    const int attempts = services_.displayStartAttempts;
    if (!OpenDisplay(attempts <= 0, attempts)) {
        Log("The display could not be opened\r\n");
        return false;
    }
    if (config.MOUSETYPE > MouseType::KeyboardJoystickOrWheel && config.MOUSETYPE != MouseType::LightGun)
        hooks_.navigation->OpenMouseDevice();

    services_.screen.Clear();
    services_.screen.Present(1);

    if (config.USEINTROAVI.Yes())
        hooks_.media->PlayIntroVideo(config.INTROAVIFILE, !config.INTROAVISOUND.No());
    if (config.SCREENSAVERUSEVIDEO.Yes())
        hooks_.idle->CollectScreenSaverVideos();

    LoadConfigurationContent();

    Log(services_.currentFolder + "\r\n");

    if (hooks_.layout->BackgroundMusicSetting() == "NO")
        hooks_.media->PlaySound("intro.wav");

    services_.hook.InstallKBHook(nullptr, 2);
    services_.hook.SetApplicationCode(kQuelixApplicationCode);

    stamps_.lastInput = services_.clock.Ticks();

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
        FrontEndConfig& config = settings_.config;
        ReadConfigPointer(config, services_.files, kConfigPointerName);
        history_.push_back(config.nameToActivate);
        if (!ActivateConfiguration(config.nameToActivate))
            return false;
        hooks_.lists->ReadVerticalList();
        flags_.plugNPlay = false;
        return true;
    };
    if (flags_.preview)
        return activatePointed();

    std::vector<std::string> modules;
    for (const auto& entry : services_.files.ListFolder("PLUGNPLAY")) {
        if (!entry.isFolder && MatchWildcard("*.pnp", entry.name))
            modules.push_back(entry.name);
    }
    if (!modules.empty()) {
        // Listed by name, so the menu of modules does not depend on the folder's order on disk.
        std::sort(modules.begin(), modules.end(),
                  [](const std::string& a, const std::string& b) { return CompareIgnoreCase1252(a, b) < 0; });
        for (const auto& module : modules)
            hooks_.lists->AddPlugNPlayModule(module.substr(0, module.rfind('.')));
        history_.push_back(kPlugNPlayConfig);
        flags_.startedInPlugNPlay = true;
        if (!ActivateConfiguration(kPlugNPlayConfig))
            return false;
        flags_.plugNPlay = true;
    } else if (!activatePointed()) {
        return false;
    }
    hooks_.lists->BuildConfigurationFileList();
    hooks_.lists->BuildDatList();
    return true;
}

bool FrontEnd::ActivateConfiguration(const std::string& path) {
    FrontEndConfig& config = settings_.config;
    activePath_ = path;
    hooks_.plugins->Reload();
    hooks_.media->ResetCachedIndexes();
    hooks_.media->DeleteTemporaryPictures();
    Log(" Load:" + path + "\r\n");

    std::string name = path;
    if (flags_.plugNPlay) {
        ReadConfigPointer(config, services_.files, WithExtension(path, ".pnp"));
        name = config.nameToActivate;
        if (!history_.empty())
            history_.back() = name;
        flags_.plugNPlay = false;
    }
    size_t at = name.find("plugnplay.cfg");
    if (at != std::string::npos && at > 0) {
        name = kPlugNPlayConfig;
        flags_.plugNPlay = true;
    }

    if (hooks_.media->MusicPlaying())
        hooks_.media->StopMusic();
    flags_.soundsOn = false;

    ResetConfiguration(config);
    config.path = name;
    ConfigReadContext context{services_.files, &services_.messages, services_.currentFolder,
                              [this] { services_.events.ShowCursor(true); }};
    if (!LoadConfigFile(config, name, context))
        return false;

    if (config.LEDWIZENABLED.Yes()) {
        hooks_.lighting->InitBoards();
        if (config.LEDWIZEVENT5.Yes())
            hooks_.lighting->RunSequence(config.LEDWIZEVENT5SCRIPT);
        services_.hook.ResetKeyCount();
    }
    if (config.GPWIZENABLED.Yes()) {
        checkPoints_.push_back("#CHECK POINT 6");
        for (int board = 7; board <= 10; ++board)
            hooks_.lighting->SetGpWizMode(board, config.GPWIZFRONTENDMODE);
    }
    if (flags_.startedInPlugNPlay && services_.files.IsFile(kPlugNPlayGlobal))
        LoadGlobalOverrides(config, kPlugNPlayGlobal, context);

    services_.events.ShowCursor(config.SHOWMOUSECURSOR.Yes() || flags_.windowed);
    // "Force exclusive": unless it is set, the display runs in the compatible (non-exclusive) mode.
    if (config.FORCEEXCLUSIF.No())
        config.EXCLUSIFMODE = YesNoFlag::FromBool(false);

    hooks_.layout->ClearClickZones();
    bool layoutRead = false;
    if (flags_.preview) {
        config.TEMPLATEDIR = std::string(FolderOf(commandLine_.previewPath));
        layoutRead = hooks_.layout->ReadLayout(commandLine_.previewPath);
        config.LAYOUTORIENTATION = commandLine_.orientation;
    } else {
        layoutRead = hooks_.layout->ReadLayout(config.TEMPLATEDIR + "Layout.cfg");
    }
    if (!layoutRead)
        return false;

    flags_.cloneList = false;
    if (services_.files.IsFile(config.METADATADIR + "clonelist.txt")) {
        hooks_.lists->ReadCloneList();
        flags_.cloneList = true;
    }
    if (!hooks_.media->LoadLayoutImages())
        return false;

    hooks_.lists->ReadTitleList();

    flags_.active = true;
    positionMemoryPath_ = name;

    if (config.SCREENSAVER.Yes())
        hooks_.idle->PrepareScreenSaver();
    if (config.SOUNDENABLED.Yes())
        flags_.soundsOn = true;
    if (config.USETRANSFILE.Yes())
        hooks_.lists->ReadTranslationFile();

    if (flags_.displayUsable && !flags_.windowed) {
        Log("ACTIVATE INIT****1***\r\n");
        services_.screen.Stop();
        OpenDisplay(false, 101);
    }
    services_.screen.SetMirror(config.MIRRORSCREEN.Yes());

    if (config.USELOADCONFIGCOMMAND.Yes())
        hooks_.launch->RunLoadConfigCommand(name);

    std::string fileName(FileNameOf(name));
    hooks_.plugins->FillConfigurationFields(config.CONFIGNAME.empty() ? fileName : config.CONFIGNAME,
                                            fileName);
    hooks_.plugins->SendEvent("PluginLoadConfig");
    return true;
}

void FrontEnd::LoadConfigurationContent() {
    FrontEndConfig& config = settings_.config;
    hooks_.frame->ClearSelectorText();
    hooks_.media->FreeFrameCaches();

    mainScriptRunning_ = false;
    const std::string script = config.TEMPLATEDIR + "Quelix.vbs";
    if (services_.files.IsFile(script)) {
        if (hooks_.scripts->RunLayoutScript(script))
            mainScriptRunning_ = hooks_.scripts->Running();
        else
            services_.messages.Show("Error on scripting engine Initialization...", "Quelix");
    }

    NavigationHooks::Position position = hooks_.navigation->ReadPositionMemory(positionMemoryPath_);

    hooks_.lists->BuildGameList();

    if (position.top >= 0 && position.offset >= 0 &&
        static_cast<size_t>(position.top) + static_cast<size_t>(position.offset) < hooks_.lists->GameCount())
        hooks_.navigation->RestorePosition(position);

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
}

void FrontEnd::LaunchRandomGame(bool asDemo) {
    auto entry = RandomEntry(hooks_.lists->GameCount(), services_.clock.Ticks());
    if (!entry)
        return;
    services_.hook.ResetKeyCount();
    hooks_.launch->LaunchGame(hooks_.lists->RomName(*entry), asDemo);
}

} // namespace quelix
