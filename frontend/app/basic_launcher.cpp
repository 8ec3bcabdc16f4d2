#include "frontend/app/basic_launcher.h"

#include "frontend/app/front_end.h"
#include "frontend/app/menu_display.h"
#include "frontend/display/display_device.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

bool HasSeparator(std::string_view path) {
    return path.find_first_of("\\/") != std::string_view::npos;
}

// MAME needs to be told where the roms are, and would otherwise stop at its information screen.
bool IsMame(std::string_view program) {
    const std::string name = LowerCase1252(FileNameOf(program));
    return name.rfind("mame", 0) == 0;
}

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

} // namespace

std::vector<std::string> EmulatorArguments(const FrontEndConfig& config, FileSystem& files,
                                           std::string_view romName) {
    if (config.MAMEEXE.empty())
        return {};
    // A bare program name is looked up on the search path; anything else is a path of the cabinet.
    std::vector<std::string> arguments{HasSeparator(config.MAMEEXE) ? files.HostPath(config.MAMEEXE)
                                                                    : Cp1252ToUtf8(config.MAMEEXE),
                                       Cp1252ToUtf8(romName)};
    if (IsMame(config.MAMEEXE)) {
        arguments.push_back("-rompath");
        arguments.push_back(WithoutTrailingSeparator(files.HostPath(config.ROMDIR)));
        arguments.push_back("-skip_gameinfo");
    }
    return arguments;
}

std::string EmulatorFolder(const FrontEndConfig& config, FileSystem& files) {
    const std::string_view folder = FolderOf(config.MAMEEXE);
    return folder.empty() ? std::string() : WithoutTrailingSeparator(files.HostPath(folder));
}

std::string CommandLineText(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
        line += quote ? "\"" + argument + "\"" : argument;
    }
    return line;
}

void BasicLauncher::Attach(FrontEnd& frontEnd) {
    frontEnd_ = &frontEnd;
}

void BasicLauncher::LaunchGame(std::string_view romName, bool asDemo) {
    Services& services = frontEnd_->GetServices();
    FrontEndConfig& config = frontEnd_->Config();
    services.hook.ResetKeyCount();
    if (romName.empty()) {
        services.log.Write("No game to run\r\n");
        return;
    }
    ProcessOptions options;
    options.arguments = EmulatorArguments(config, services.files, romName);
    options.workingFolder = EmulatorFolder(config, services.files);
    const std::string line = CommandLineText(options.arguments);
    auto process = options.arguments.empty() ? std::nullopt : services.processes.Start(options);
    if (!process) {
        services.log.Write("Error running game\r\n" + line + "\r\n");
        return;
    }
    frontEnd_->SetGameProcess(*process);
    StateFlags& flags = frontEnd_->Flags();
    flags.gameRunning = true;
    flags.loadingDrawn = false;
    frontEnd_->Stamps().lastInput = services.clock.Ticks();
    services.log.Write(line + "\r\n" + options.workingFolder + "\r\n");
    if (asDemo) {
        services.log.Write("TIMER INIT\r\n");
        frontEnd_->SetDemoTimer(static_cast<uint32_t>(std::max<int32_t>(0, config.GAMEDEMODELAY)));
    }
}

void BasicLauncher::DrawLoadingScreen() {
    DisplayDevice* device = frontEnd_ ? MenuDisplay(frontEnd_->GetServices()) : nullptr;
    if (!device || !device->Initialised())
        return;
    device->Clear();
    Surface& back = device->BackBuffer();
    device->SetFaceName("Arial");
    device->DrawTextInRect(back.Bounds(), "Loading...", 0, 32, 0x00FFFFFF, TextAlign::Center, true);
}

} // namespace quelix
