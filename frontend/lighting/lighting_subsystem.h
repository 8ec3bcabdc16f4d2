#pragma once
// The front end's lighting: lamp modes per moment (menu, attract, game), the games' lighting files,
// event sequences and random lighting, GP-Wiz49 modes per game and the device log overlay, all over
// the LED-Wiz driver. Everything here runs on the user-interface thread and only queues lamp states;
// the driver's writers and the animation worker do the waiting.
#include "frontend/app/front_end_state.h"
#include "frontend/app/hooks.h"
#include "frontend/lighting/lighting_animator.h"
#include "platform/ledwiz/driver.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quelix {

class Clock;
class DebugOutput;
class FileSystem;
class Screen;
struct LightingCommand;

struct GpWizUnitRecord {
    std::string previousCommand;
    std::string lastCommand;
    std::string lastStatus;
    std::string lastError;
};

struct DeviceLogLine {
    std::string text;
    uint32_t colour = 0; // 0x00BBGGRR
};

class LightingSubsystem final : public LightingHooks {
public:
    LightingSubsystem(ledwiz::Driver& driver, FileSystem& files, Clock& clock, DebugOutput& log, Screen& screen,
                      FrontEndState& state, std::string currentFolder);
    ~LightingSubsystem() override;

    void InitBoards() override;
    void RunSequence(std::string_view path) override;
    void SetGpWizMode(int unit, int mode) override;
    void EnterScreenSaverMode() override;
    void EnterGameMode() override;
    void LoadGameLighting(std::string_view romName) override;
    void SelectionChanged(std::string_view romName) override;
    void GameLaunching(std::string_view romName) override;
    void BackToFrontEnd() override;
    void AllOff() override;
    void ShutDown() override;
    void DrawHardwareStatus() override;
    bool LedWizInit(int board) override;
    void LedWizClearStates() override;
    void LedWizClearProfiles() override;
    void LedWizSetState(int board, int output, bool on) override;
    void LedWizSetIntensity(int board, int output, int intensity) override;
    void LedWizSend() override;

    // Looks the game up in "control.gpwiz" and sets the four units.
    void ApplyGameGpWizMode(std::string_view romName);
    void SetAllGpWizModes(int mode);

    std::vector<DeviceLogLine> DeviceLogLines() const;
    const GpWizUnitRecord& UnitRecord(int unit) const { return units_[unit - ledwiz::kFirstGpWizId]; }
    int ActivationCount() const { return activationCount_; }
    LightingAnimator& Animator() { return animator_; }

private:
    // The parsed lighting file of a path, or nothing when it cannot be read; remembered until the
    // next activation, so browsing does not read a file per move.
    const std::vector<LightingCommand>* GameFile(const std::string& path);
    void ApplyAllMode(int mode);

    ledwiz::Driver& driver_;
    FileSystem& files_;
    Clock& clock_;
    DebugOutput& log_;
    Screen& screen_;
    FrontEndState& state_;
    std::string currentFolder_;
    LightingAnimator animator_;
    std::array<GpWizUnitRecord, ledwiz::kGpWizCount> units_;
    std::map<std::string, std::optional<std::vector<LightingCommand>>> fileCache_;
    int activationCount_ = 0;
    bool noBoardLogged_ = false;
    bool shutDown_ = false;
};

} // namespace quelix
