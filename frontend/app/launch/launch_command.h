#pragma once
// The argument lists of everything the front end starts: the emulator for a game (the program of
// MAMEEXE with its options, then one argument for the rom), the configuration's command templates
// (pre-run, post-run, load-configuration, custom) and per-game command lines. Each is split into
// arguments by Windows quoting rules first, and only then are values put in, so a rom name, a title
// or a path is always exactly one argument whatever it holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct FrontEndConfig;
class FileSystem;

// A process to start and what the log says of it.
struct LaunchCommand {
    std::vector<std::string> arguments; // host encoding; arguments[0] is the program
    std::string workingFolder;          // host path
    std::string logLine;                // the command line as the log shows it
};

// What a command could not be built from; the "Run Error:" screen shows `line`.
struct LaunchCommandError {
    std::string line;
};

// The placeholders of a command template and their values (Windows-1252 text).
struct TemplateValues {
    std::string romName;
    std::string romExtension;
    std::string romDir;
    std::string cloneOf;
    std::string configPath;
    // The load-configuration command has [CONFIG] and neither [ROMNAME] nor [CLONEOF].
    bool loadConfiguration = false;
};

// Replaces the placeholders inside one argument, in the fixed order [ROMNAME], [ROMEXT], [ROMDIR],
// [CLONEOF], [CONFIG]; matching is exact and case-sensitive. A value put in is never searched again.
std::string ExpandPlaceholders(std::string_view argument, const TemplateValues& values);

// Splits the template, expands each argument, finds the program; runs in the front end's folder.
// Nothing when the template is empty or its quotes do not balance.
std::optional<LaunchCommand> TemplateCommand(std::string_view commandTemplate, const TemplateValues& values,
                                             FileSystem& files);
// A per-game (or raw) command line, split and run as it is, in the front end's folder.
std::optional<LaunchCommand> RawCommand(std::string_view commandLine, FileSystem& files);

// MAMEEXE taken apart: the program (up to the first " -", trailing blanks dropped), the options
// after it, the folder the program runs in. Nothing when the options' quotes do not balance.
struct EmulatorSetting {
    std::string program;
    std::vector<std::string> options;
    std::string optionsText; // as written, for the log
};
std::optional<EmulatorSetting> ParseEmulatorSetting(std::string_view mameExe);

// The rom argument before the front end puts it on a command line: the translation, or the rom
// name with the extension and folder the switches ask for.
struct GameArgument {
    std::string romName;
    // The selected entry's own extension (multi-extension lists), "" when it has none.
    std::string ownExtension;
    // With USETRANSFILE "YES": the translation of the rom name; nothing or "NOT_FOUND" cancels.
    std::optional<std::string> translation;
    // The front end's folder (PASSFULLPATH).
    std::string frontEndFolder;
};

// The emulator's command for a game. Nothing when the game is not to be launched: a translation
// that is missing (`cancelled` then says so) or an emulator setting that cannot be read (`error`).
struct GameCommandResult {
    std::optional<LaunchCommand> command;
    bool cancelled = false;
    std::optional<LaunchCommandError> error;
};
GameCommandResult GameCommand(const FrontEndConfig& config, const GameArgument& game, FileSystem& files);

// A cabinet folder as the host names it, keeping the final separator it was written with (what
// [ROMDIR] stands for: the commands do not run in the cabinet's folder).
std::string HostFolderPath(std::string_view folder, FileSystem& files);

// The program an argument list starts: a path of the cabinet when it names a folder or a file of the
// front end's folder, otherwise a name the search path resolves.
std::string ProgramPath(std::string_view program, FileSystem& files);

} // namespace quelix
