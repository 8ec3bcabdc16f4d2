/*
 * Parses the gp49mode command line and either reports which GP-Wiz49 units and LED-Wiz boards
 * answer or sets one unit's mode through a Driver built on the given transport. RunGp49Mode takes
 * the arguments without the program name, writes results to out and faults to err, and returns one
 * Gp49ModeExit value for each outcome, which the caller uses as the exit status.
 */
#include "tools/gp49mode/gp49mode.h"

#include "platform/ledwiz/driver.h"

#include <charconv>
#include <optional>

namespace quelix {

namespace {

constexpr const char* kUsage = "usage: gp49mode UNIT MODE [--timeout MS]   (UNIT 7-10 or 1-4, MODE 0-255)\n"
                               "       gp49mode --list\n";
constexpr int kDefaultTimeoutMs = 10000;

// Accepts the whole text only as one decimal int in [low, high]: from_chars takes no leading space
// or '+', the end check rejects trailing text such as "8x", and a value too large for int sets
// error.
std::optional<int> Number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int RunGp49Mode(const std::vector<std::string>& arguments, ledwiz::Transport& transport, std::ostream& out,
                std::ostream& err) {
    // --list counts only as the sole argument; next to anything else it becomes a positional and
    // fails the count of two.
    if (arguments.size() == 1 && arguments[0] == "--list") {
        ledwiz::Driver driver(transport);
        for (int id = ledwiz::kFirstGpWizId; id <= ledwiz::kLastGpWizId; ++id)
            out << "GP-Wiz49 unit " << id << (driver.GetDeviceStatus(id) ? ": present\n" : ": absent\n");
        // Boards are printed only when present and are numbered from 1 rather than by their ids.
        for (int id = ledwiz::kFirstBoardId; id <= ledwiz::kLastBoardId; ++id)
            if (driver.GetDeviceStatus(id))
                out << "LED-Wiz board " << id - ledwiz::kFirstBoardId + 1 << ": present\n";
        return kGp49Ok;
    }
    int timeoutMs = kDefaultTimeoutMs;
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // A --timeout with no value after it is kept as a positional, so it also ends in the usage
        // error.
        if (arguments[i] == "--timeout" && i + 1 < arguments.size()) {
            auto value = Number(arguments[++i], 1, 600000);
            if (!value) {
                err << kUsage;
                return kGp49Usage;
            }
            timeoutMs = *value;
        } else {
            positional.push_back(arguments[i]);
        }
    }
    if (positional.size() != 2) {
        err << kUsage;
        return kGp49Usage;
    }
    auto unit = Number(positional[0], 1, ledwiz::kLastGpWizId);
    auto mode = Number(positional[1], 0, 255);
    // The last test refuses numbers between the two ranges, 5 and 6 with the 1-4 and 7-10 ranges
    // of the usage text.
    if (!unit || !mode || (*unit > ledwiz::kGpWizCount && *unit < ledwiz::kFirstGpWizId)) {
        err << kUsage;
        return kGp49Usage;
    }
    // Units may be given as 1 to 4 as well as by their ids 7 to 10.
    const int id = *unit <= ledwiz::kGpWizCount ? *unit + ledwiz::kFirstGpWizId - 1 : *unit;
    ledwiz::Driver driver(transport);
    switch (driver.GpWizSetMode(id, *mode, std::chrono::milliseconds(timeoutMs))) {
    case ledwiz::GpWizResult::Taken:
        out << "GP-Wiz49 unit " << id << " set to mode " << *mode << "\n";
        return kGp49Ok;
    case ledwiz::GpWizResult::Absent:
        err << "GP-Wiz49 unit " << id << " not found (is the udev rule installed?)\n";
        return kGp49NotFound;
    case ledwiz::GpWizResult::Failed:
        err << "GP-Wiz49 unit " << id << " did not take the mode\n";
        return kGp49Failed;
    case ledwiz::GpWizResult::TimedOut:
        err << "GP-Wiz49 unit " << id << ": timed out\n";
        return kGp49TimedOut;
    }
    // Reached only for a result outside the four cases above.
    return kGp49Failed;
}

} // namespace quelix
