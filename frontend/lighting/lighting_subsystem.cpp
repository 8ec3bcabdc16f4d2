/*
 * Connects the front end's moments to the lighting driver. Selection and launch load a game's
 * lighting file, cached per path, or the default file and queue its commands; screen-saver and
 * game modes map the configured mode to all-lamp commands, random lighting or a sequence played by
 * animator_. At launch the rom is looked up in control.gpwiz and every GP-Wiz unit is set, each
 * step adding a line to state_.checkPoints and each unit's outcome to units_; DeviceLogLines turns
 * both into the overlay. ShutDown stops the animation before turning lamps off and flushing the
 * driver.
 */
#include "frontend/lighting/lighting_subsystem.h"

#include "formats/config/config_modes.h"
#include "formats/lighting/gpwiz_file.h"
#include "formats/lighting/lighting_file.h"
#include "formats/lighting/sequence_file.h"
#include "frontend/app/screen.h"
#include "frontend/lighting/lighting_texts.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/text.h"

#include <atomic>
#include <cstdio>

namespace quelix {

namespace {

// Lighting files and sequences are small; a sequence of a hundred thousand lines is still far below.
constexpr size_t kLightingReadLimit = 32u << 20;
// When the cache holds this many paths it is emptied before the next one is added, so it never
// grows past 4096 entries.
constexpr size_t kFileCacheLimit = 4096;
// Leaving lets a pass under way play this long, then stops it: all off follows within 2 s.
constexpr auto kExitAnimationGrace = std::chrono::milliseconds(1500);
constexpr auto kExitAnimationLimit = std::chrono::milliseconds(500);
// The last bound in ShutDown: the driver's Flush is given at most this long.
constexpr auto kExitFlushLimit = std::chrono::milliseconds(1000);
// Sent to every GP-Wiz unit when a game has no entry in the GP-Wiz file.
constexpr int kGameWithoutEntryMode = 3;
// Sent to every GP-Wiz unit by ShutDown.
constexpr int kExitMode = 0;

constexpr uint32_t kGreen = 0x0064FF64;  // (100, 255, 100)
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x003232FF;    // (255, 50, 50)
constexpr uint32_t kYellow = 0x0000FFFF; // (255, 255, 0)
// Also the first line's y, so the overlay starts one line down.
constexpr int kOverlayLineHeight = 10;
constexpr int kRunErrorTextHeight = 16;
constexpr uint32_t kRunErrorShownMs = 2000;

// A rom name that names a file in the lighting folder and nothing else.
bool IsPlainName(std::string_view name) {
    // "pacman" passes; "..\x", "a/b", "c:x" and the empty name fail, and so does any name holding
    // "..", such as "a..b".
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// Lower-case hex without a prefix, so 255 gives "ff"; the overlay texts supply the "0x".
std::string Hex(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(id));
    return text;
}

// Uses the same parser that loads the text, so the count is the number of lines loading drops;
// blank and comment lines are never counted.
size_t UnknownLines(std::string_view text, bool lightingFile) {
    size_t count = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || IsCommentLine(line))
            return;
        const bool understood = lightingFile ? ParseLightingLine(line).has_value()
                                             : ParseSequenceLine(line).kind != SequenceStep::Kind::Other;
        count += understood ? 0 : 1;
    });
    return count;
}

} // namespace

LightingSubsystem::LightingSubsystem(ledwiz::Driver& driver, FileSystem& files, Clock& clock, DebugOutput& log,
                                     Screen& screen, FrontEndState& state, std::string currentFolder)
    : driver_(driver), files_(files), clock_(clock), log_(log), screen_(screen), state_(state),
      currentFolder_(std::move(currentFolder)),
      // Attract mode is switched on and off by the user-interface thread; the worker only looks.
      animator_(driver, [this] { return std::atomic_ref<bool>(state_.flags.attract).load(std::memory_order_relaxed); }) {}

// No grace: a pass under way is aborted at once and waited for at most kExitAnimationLimit; after
// ShutDown the worker has already ended and this returns at once.
LightingSubsystem::~LightingSubsystem() {
    animator_.Stop(std::chrono::milliseconds(0), kExitAnimationLimit);
}

// Emptying the cache here makes every activation read the lighting files again; the missing-board
// message is written once per object.
void LightingSubsystem::InitBoards() {
    fileCache_.clear();
    driver_.InitLedWizards();
    if (driver_.PresentBoardCount() == 0 && !noBoardLogged_) {
        noBoardLogged_ = true;
        log_.Write(texts::kNoBoardFound);
    }
}

// Unreadable paths are cached as empty too, so a game without a file costs one read, not one per
// move; the pointer stays valid until the cache is emptied.
const std::vector<LightingCommand>* LightingSubsystem::GameFile(const std::string& path) {
    auto found = fileCache_.find(path);
    if (found == fileCache_.end()) {
        if (fileCache_.size() >= kFileCacheLimit)
            fileCache_.clear();
        std::optional<std::vector<LightingCommand>> commands;
        if (auto text = files_.ReadFile(path, kLightingReadLimit)) {
            commands = ParseLightingFile(*text);
            if (size_t unknown = UnknownLines(*text, true))
                log_.Write(std::string(texts::kLightingLinesIgnoredPrefix) + path + ": " + std::to_string(unknown) +
                           "\r\n");
        }
        found = fileCache_.emplace(path, std::move(commands)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// Nothing changes while an animation runs, so game lighting does not fight it; otherwise lamps go
// off first and stay off when neither the game's file nor the default file can be read.
void LightingSubsystem::LoadGameLighting(std::string_view romName) {
    const FrontEndConfig& config = state_.Config();
    if (!config.LEDWIZENABLED.Yes() || animator_.Running())
        return;
    driver_.AllLedOff();
    const std::string folder = config.LEDWIZDIR + "\\";
    const std::vector<LightingCommand>* commands = nullptr;
    // A name that is not a plain file name ("..\x", "a/b") never leaves the lighting folder.
    if (IsPlainName(romName))
        commands = GameFile(folder + std::string(romName) + std::string(texts::kLightingFileExtension));
    if (!commands)
        commands = GameFile(folder + std::string(texts::kDefaultLightingFile));
    if (!commands)
        return;
    // Both buffers are emptied so only this file's commands are sent by the single Apply below.
    driver_.PbClear();
    driver_.SbClear();
    for (const LightingCommand& command : *commands) {
        const int id = DeviceIdOfBoard(command.board);
        switch (command.kind) {
        case LightingCommand::Kind::Pb:
            driver_.Pb(id, command.output, command.value);
            break;
        case LightingCommand::Kind::Sb:
            driver_.Sb(id, command.output);
            break;
        case LightingCommand::Kind::Pulse:
            driver_.Pulse(id, command.value);
            break;
        }
    }
    driver_.Apply();
}

void LightingSubsystem::SelectionChanged(std::string_view romName) {
    if (state_.Config().LEDWIZMODESELECT == LightingMode::GameLighting)
        LoadGameLighting(romName);
}

void LightingSubsystem::GameLaunching(std::string_view romName) {
    const FrontEndConfig& config = state_.Config();
    if (config.LEDWIZMODEJEU == LightingMode::GameLighting)
        LoadGameLighting(romName);
    if (config.GPWIZENABLED.Yes())
        ApplyGameGpWizMode(romName);
}

// Unknown lines are logged but still handed over; if an animation is running, StartSequence fails
// and Load has added the lines to the running pass instead.
void LightingSubsystem::RunSequence(std::string_view path) {
    if (!state_.Config().LEDWIZENABLED.Yes() || animator_.Exiting())
        return;
    auto text = files_.ReadFile(path, kLightingReadLimit);
    if (!text)
        return;
    if (size_t unknown = UnknownLines(*text, false))
        log_.Write(std::string(texts::kLightingLinesIgnoredPrefix) + std::string(path) + ": " +
                   std::to_string(unknown) + "\r\n");
    animator_.Load(LoadSequenceLines(*text));
    animator_.StartSequence();
}

// Blink pattern modes become driver blink modes two below their mode number; any other mode leaves
// the lamps as they are.
void LightingSubsystem::ApplyAllMode(int mode) {
    if (mode == LightingMode::AllOn)
        driver_.AllLedOn();
    else if (mode == LightingMode::AllOff)
        driver_.AllLedOff();
    else if (mode >= LightingMode::BlinkPattern1 && mode <= LightingMode::BlinkPattern4)
        driver_.AllLedBlinkMode(mode - 2);
}

void LightingSubsystem::EnterScreenSaverMode() {
    const FrontEndConfig& config = state_.Config();
    if (!config.LEDWIZENABLED.Yes())
        return;
    const int mode = config.LEDWIZMODESCREENSAVER;
    // Seeded from the clock so each random run differs.
    if (mode == LightingMode::RandomBlinking)
        animator_.StartRandom(config.LEDWIZSCREENSAVERDELAYLOW, config.LEDWIZSCREENSAVERDELAYHIGH, clock_.Ticks());
    else if (mode == LightingMode::SequenceLoop)
        RunSequence(config.LEDWIZMODESCREENSAVERSCRIPT);
    else
        ApplyAllMode(mode);
}

void LightingSubsystem::EnterGameMode() {
    const FrontEndConfig& config = state_.Config();
    if (config.LEDWIZENABLED.Yes())
        ApplyAllMode(config.LEDWIZMODEJEU);
}

void LightingSubsystem::AllOff() {
    driver_.AllLedOff();
}

// The command line goes to checkPoints and the driver is called even for a unit outside the GP-Wiz
// ids, but only GP-Wiz ids keep a record.
void LightingSubsystem::SetGpWizMode(int unit, int mode) {
    const std::string command =
        std::string(texts::kGpWizProgram) + " " + std::to_string(unit) + " " + std::to_string(mode);
    state_.checkPoints.push_back(command);
    // A negative configured timeout counts as zero.
    const auto limit = std::chrono::milliseconds(std::max(0, state_.Config().GPWIZTIMEOUT));
    const ledwiz::GpWizResult result = driver_.GpWizSetMode(unit, mode, limit);
    if (!ledwiz::IsGpWizId(unit))
        return;
    GpWizUnitRecord& record = units_[ledwiz::GpWizIndex(unit)];
    record.previousCommand = record.lastCommand;
    record.lastCommand = command;
    // Taken and Absent end here; Failed and TimedOut fall through to the shared error report,
    // which is logged and, when the screen is usable, shown while the calling thread sleeps for
    // kRunErrorShownMs.
    switch (result) {
    case ledwiz::GpWizResult::Taken:
        record.lastStatus = texts::kStatusSuccess;
        record.lastError.clear();
        return;
    case ledwiz::GpWizResult::Absent:
        // Not a failure to report at every activation: the overlay shows the unit as not found.
        record.lastStatus = texts::kStatusError;
        record.lastError = texts::kGpWizNotFound;
        return;
    case ledwiz::GpWizResult::Failed:
        record.lastError = texts::kGpWizWriteFailed;
        break;
    case ledwiz::GpWizResult::TimedOut:
        record.lastError = texts::kGpWizTimedOut;
        break;
    }
    record.lastStatus = texts::kStatusError;
    log_.Write(std::string(texts::kRunError) + "\r\n" + command + "\r\n");
    // The player sees why the joystick may be in the wrong mode, for a moment.
    if (screen_.Usable()) {
        screen_.Clear();
        screen_.DrawText(0, 0, texts::kRunError, kRunErrorTextHeight, kWhite);
        screen_.DrawText(0, kRunErrorTextHeight, command, kRunErrorTextHeight, kWhite);
        screen_.Present(state_.Config().LAYOUTORIENTATION);
        clock_.Sleep(kRunErrorShownMs);
    }
}

// Every id from the first GP-Wiz id to the last, in order, each through SetGpWizMode with its own
// record and error report.
void LightingSubsystem::SetAllGpWizModes(int mode) {
    for (int unit = ledwiz::kFirstGpWizId; unit <= ledwiz::kLastGpWizId; ++unit)
        SetGpWizMode(unit, mode);
}

// The check-point list is cleared at each launch, so the overlay shows the latest launch and the
// returns after it; an unreadable file sets the front-end mode, a found entry its own mode, and a
// missing entry kGameWithoutEntryMode.
void LightingSubsystem::ApplyGameGpWizMode(std::string_view romName) {
    const FrontEndConfig& config = state_.Config();
    if (!config.GPWIZENABLED.Yes())
        return;
    std::vector<std::string>& checkPoints = state_.checkPoints;
    checkPoints.clear();
    checkPoints.push_back(std::string(texts::kFileNamePrefix) + std::string(texts::kGpWizFile));
    checkPoints.push_back(std::string(texts::kCurrentDirPrefix) + currentFolder_);
    auto text = files_.ReadFile(texts::kGpWizFile, kLightingReadLimit);
    if (!text) {
        checkPoints.emplace_back(texts::kGpWizFileNotFound);
        checkPoints.emplace_back(texts::kCheckPoint3);
        SetAllGpWizModes(config.GPWIZFRONTENDMODE);
        return;
    }
    checkPoints.push_back(std::string(texts::kLookingForPrefix) + std::string(romName));
    // The rom name is compared lower-cased, as the file's keys are: "MsPacMan" finds "mspacman".
    if (auto entry = FindGpWizEntry(*text, romName)) {
        checkPoints.push_back(entry->key + std::string(texts::kFoundValue) + entry->value);
        checkPoints.emplace_back(texts::kCheckPoint4);
        checkPoints.push_back(std::string(texts::kTimeStampPrefix) + std::to_string(clock_.Ticks()));
        // Resets the activation count only for a game found in the file.
        activationCount_ = 0;
        SetAllGpWizModes(entry->Mode());
        return;
    }
    checkPoints.emplace_back(texts::kCheckPoint5);
    SetAllGpWizModes(kGameWithoutEntryMode);
}

void LightingSubsystem::BackToFrontEnd() {
    // Counted even when GP-Wiz is off, so the overlay's count goes on rising.
    ++activationCount_;
    const FrontEndConfig& config = state_.Config();
    if (!config.GPWIZENABLED.Yes())
        return;
    state_.checkPoints.emplace_back(texts::kCheckPoint1);
    state_.checkPoints.push_back(std::string(texts::kTimeStampPrefix) + std::to_string(clock_.Ticks()));
    SetAllGpWizModes(config.GPWIZFRONTENDMODE);
}

// Runs once; the animation is stopped first because its worker ends with an Apply that would
// otherwise resend its levels after AllLedOff, and Flush comes last so the off and exit-mode
// commands go out.
void LightingSubsystem::ShutDown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    // A repeating animation ends at the exiting flag, not when attract mode ends: leaving never hangs.
    if (!animator_.Stop(kExitAnimationGrace, kExitAnimationLimit))
        log_.Write(texts::kAnimationStillRunning);
    const FrontEndConfig& config = state_.Config();
    if (config.LEDWIZENABLED.Yes())
        driver_.AllLedOff();
    if (config.GPWIZENABLED.Yes()) {
        state_.checkPoints.emplace_back(texts::kCheckPoint8);
        SetAllGpWizModes(kExitMode);
    }
    driver_.Flush(kExitFlushLimit);
}

// Order: the green activation line, the check points in white, five lines per GP-Wiz unit, then
// one found/not-found line per LED-Wiz board.
std::vector<DeviceLogLine> LightingSubsystem::DeviceLogLines() const {
    std::vector<DeviceLogLine> lines;
    lines.push_back({std::string(texts::kActivatedPrefix) + std::to_string(activationCount_) +
                         std::string(texts::kActivatedSuffix),
                     kGreen});
    for (const std::string& line : state_.checkPoints)
        lines.push_back({line, kWhite});
    for (int k = 1; k <= ledwiz::kGpWizCount; ++k) {
        // Unit k has id kFirstGpWizId - 1 + k and record units_[k - 1], the same record UnitRecord
        // returns for that id.
        const int id = ledwiz::kFirstGpWizId - 1 + k;
        const std::string name = std::string(texts::kGpWizPrefix) + std::to_string(k);
        const bool present = driver_.GetDeviceStatus(id) != 0;
        lines.push_back({name + std::string(present ? texts::kFoundOpen : texts::kNotFoundOpen) + Hex(id) + ")",
                         present ? kGreen : kRed});
        const GpWizUnitRecord& record = units_[k - 1];
        lines.push_back({name + std::string(texts::kPreviousCommand) + record.previousCommand, kYellow});
        lines.push_back({name + std::string(texts::kLastCommand) + record.lastCommand, kYellow});
        lines.push_back({name + std::string(texts::kLastStatus) + record.lastStatus, kYellow});
        lines.push_back({record.lastError, kYellow});
    }
    for (int n = 1; n <= ledwiz::kBoardCount; ++n) {
        const int id = ledwiz::kFirstBoardId - 1 + n;
        const bool present = driver_.GetDeviceStatus(id) != 0;
        lines.push_back({std::string(texts::kLedWizPrefix) + std::to_string(n) +
                             std::string(present ? texts::kFoundOpen : texts::kNotFoundOpen) + Hex(id) + ")",
                         present ? kGreen : kRed});
    }
    return lines;
}

void LightingSubsystem::DrawHardwareStatus() {
    int y = kOverlayLineHeight;
    for (const DeviceLogLine& line : DeviceLogLines()) {
        screen_.DrawText(0, y, line.text, kOverlayLineHeight, line.colour);
        y += kOverlayLineHeight;
    }
}

// A board number outside 1 to kBoardCount reaches the driver as id -1.
bool LightingSubsystem::LedWizInit(int board) {
    return driver_.Init(DeviceIdOfBoard(board));
}

void LightingSubsystem::LedWizClearStates() {
    driver_.SbClear();
}

void LightingSubsystem::LedWizClearProfiles() {
    driver_.PbClear();
}

void LightingSubsystem::LedWizSetState(int board, int output, bool on) {
    // Off addresses the board as on does (239 + number).
    if (on)
        driver_.Sb(DeviceIdOfBoard(board), output);
    else
        driver_.SbOff(DeviceIdOfBoard(board), output);
}

void LightingSubsystem::LedWizSetIntensity(int board, int output, int intensity) {
    driver_.Pb(DeviceIdOfBoard(board), output, intensity);
}

// Pb, Sb and the clear calls only change queued states; this passes them to the driver's Apply.
void LightingSubsystem::LedWizSend() {
    driver_.Apply();
}

} // namespace quelix
