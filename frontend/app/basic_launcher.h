#pragma once
// Launching as it stands: the emulator started with the rom name (and, for MAME, where the roms are),
// from an argument list in the emulator's folder, with a plain loading screen while it comes up. The
// configuration's command templates, quoting switches, per-game command lines and the return sequence
// are not handled here yet.
#include "frontend/app/hooks.h"

#include <string>
#include <vector>

namespace quelix {

class FrontEnd;
struct FrontEndConfig;
class FileSystem;

// The emulator's program and arguments for a rom; empty when the configuration names no emulator.
std::vector<std::string> EmulatorArguments(const FrontEndConfig& config, FileSystem& files,
                                           std::string_view romName);
// The folder the emulator runs in (host path; empty: the front end's own).
std::string EmulatorFolder(const FrontEndConfig& config, FileSystem& files);
// The arguments as one line for the log, those with spaces in double quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

class BasicLauncher final : public LaunchHooks {
public:
    // Attach before start-up: launching reads the front end's configuration and starts its processes.
    void Attach(FrontEnd& frontEnd);

    void LaunchGame(std::string_view romName, bool asDemo) override;
    void DrawLoadingScreen() override;
    bool ReturnFromGame() override { return false; }

private:
    FrontEnd* frontEnd_ = nullptr;
};

} // namespace quelix
