/*
 * Turns the emulator's listing into per-game outputs by handing ReadListingFile a visitor that
 * sees one game at a time. GenerateLighting writes each game's lighting file through one
 * FolderWriter and stops at the first failed write; GenerateGpWiz collects a "name=mode" line per
 * game. Both skip games without input and set aside games with a non-numeric count or an unusable
 * name, which GenerationSummary then lists in the final message.
 */
#include "tools/hardware/core/generation.h"

#include "platform/text.h"
#include "tools/hardware/core/folder_writer.h"
#include "tools/hardware/core/hardware_texts.h"

#include <optional>

namespace quelix::hardware {

namespace {

// At most this many names are spelled out in a message; the rest are counted.
constexpr size_t kNamesShown = 20;

// Example: 25 names give "25 (", the first 20 joined by ", ", then ", ...)".
std::string NameList(const std::vector<std::string>& names) {
    std::string text = std::to_string(names.size());
    text += " (";
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
        if (i > 0)
            text += ", ";
        text += names[i];
    }
    if (names.size() > kNamesShown)
        text += ", ...";
    return text + ")";
}

} // namespace

GenerationReport GenerateLighting(const std::string& listingHostPath, const std::string& settingsHostFolder,
                                  const HardwareMap& map, const LightingGenerationOptions& options,
                                  const ListingProgress& progress) {
    GenerationReport report;
    std::optional<FolderWriter> writer;
    // With write off no writer exists, and the visitor only fills the game list.
    if (options.write) {
        writer.emplace(settingsHostFolder);
        if (!writer->Ready()) {
            // An unusable folder ends the call before the listing is read, leaving report.listing
            // at its default.
            report.writeError = settingsHostFolder + hardware_texts::kNotWritten + writer->Error();
            return report;
        }
    }
    bool stopped = false;
    const ListingVisitor visit = [&](const ListedGame& game) {
        if (stopped || !game.hasInput)
            return;
        // The count check comes before the name check, so a game with both faults is listed once,
        // under badNumbers.
        if (!game.badNumber.empty()) {
            report.badNumbers.push_back(game.name);
            return;
        }
        if (!IsPlainFileName(game.name)) {
            report.unsafeNames.push_back(game.name);
            return;
        }
        // Every accepted game enters the list, including those whose file is kept or whose write
        // then fails.
        report.games.push_back(game.name);
        if (!writer)
            return;
        const std::string fileName = game.name + ".led";
        // Exists compares without case, so an existing "ABC.LED" keeps "abc" from being rewritten.
        if (options.newRomsOnly && writer->Exists(fileName)) {
            ++report.kept;
            return;
        }
        const auto lines = GameLightingLines(
            map, ControlsOfGame(game.coins, game.players, game.buttons, game.controlType));
        // The first failed write is recorded and sets stopped; later games are ignored and watch
        // asks the reader to stop.
        if (!writer->Write(fileName, JoinLines(lines))) {
            report.writeError = settingsHostFolder + "/" + fileName + hardware_texts::kNotWritten + writer->Error();
            stopped = true;
            return;
        }
        ++report.written;
    };
    // The reader stops at the next piece once a write failed.
    const ListingProgress watch = [&](uint64_t done, uint64_t total) {
        if (stopped)
            return false;
        // Without a caller callback reading goes on; with one, the caller can stop it as well.
        return !progress || progress(done, total);
    };
    report.listing = ReadListingFile(listingHostPath, visit, watch);
    // A stop caused here is not a listing fault: the outcome is reset to no error, keeping the
    // game count, so Completed fails on writeError alone.
    if (stopped)
        report.listing = ListingOutcome{ListingError::None, {}, report.listing.games};
    // The sync runs even after a failed write, but its own failure is reported only when no
    // earlier error was.
    if (writer && !writer->Finish() && report.writeError.empty())
        report.writeError = settingsHostFolder + hardware_texts::kNotWritten + "the disk could not be synced";
    return report;
}

// Lower-cases the type and adds an offset to base: 3 for no type, a player count, dial or 8-way, 6
// for 2-way, 7 for vertical 2-way, 4 for 4-way or stick, and 1 for anything else. Example:
// "Joy4Way" with base 10 gives 14.
int GpWizMode(std::string_view controlType, int base) {
    const std::string type = LowerCase1252(controlType);
    int offset = 1;
    if (type.empty() || type == "1" || type == "2" || type == "3" || type == "4" || type == "dial" ||
        type == "joy8way" || type == "doublejoy8way")
        offset = 3;
    else if (type == "joy2way" || type == "doublejoy2way")
        offset = 6;
    else if (type == "vjoy2way" || type == "vdoublejoy2way")
        offset = 7;
    else if (type == "joy4way" || type == "doublejoy4way" || type == "stick")
        offset = 4;
    return base + offset;
}

GpWizGeneration GenerateGpWiz(const std::string& listingHostPath, int base, const ListingProgress& progress) {
    GpWizGeneration generation;
    const ListingVisitor visit = [&](const ListedGame& game) {
        if (!game.hasInput)
            return;
        if (!game.badNumber.empty()) {
            generation.badNumbers.push_back(game.name);
            return;
        }
        // A name with "=" would read back as another game's key.
        if (!IsPlainFileName(game.name) || game.name.find_first_of("=\r\n") != std::string::npos) {
            generation.unsafeNames.push_back(game.name);
            return;
        }
        // Example: a game "abc" of type joy2way with base 0 gives "abc=6".
        generation.lines.push_back(game.name + "=" + std::to_string(GpWizMode(game.controlType, base)));
    };
    generation.listing = ReadListingFile(listingHostPath, visit, progress);
    return generation;
}

std::string GenerationSummary(const std::vector<std::string>& unsafeNames, const std::vector<std::string>& badNumbers) {
    // The fixed sentence comes first; each group of skipped games adds a line only when it is not
    // empty.
    std::string text = hardware_texts::kAllDone;
    if (!unsafeNames.empty())
        text += std::string("\n") + hardware_texts::kSkippedNames + NameList(unsafeNames);
    if (!badNumbers.empty())
        text += std::string("\n") + hardware_texts::kSkippedNumbers + NameList(badNumbers);
    return text;
}

} // namespace quelix::hardware
