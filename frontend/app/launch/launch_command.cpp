/*
 * Builds the argument lists and working folders of the processes the front end starts. Command
 * templates and raw lines are split by SplitCommandLine before any value goes in. FromArguments
 * then logs the joined line, converts each argument from Windows-1252, resolves the program, and
 * runs it in the front end's folder. GameCommand takes MAMEEXE apart with ParseEmulatorSetting and
 * adds one rom argument chosen by the configuration switches. When NOEMULATOR.No() is false, the
 * rom argument itself is the program. The folder helpers map cabinet folders to host paths,
 * keeping or dropping the final separator as each use needs.
 */
#include "frontend/app/launch/launch_command.h"

#include "formats/config/front_end_config.h"
#include "frontend/app/launch/command_split.h"
#include "platform/file_system.h"
#include "platform/text.h"

#include <array>

namespace quelix {

namespace {

bool HasSeparator(std::string_view path) {
    return path.find_first_of("\\/") != std::string_view::npos;
}

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// A cabinet folder as the host names it, keeping the final separator the setting was written with.
std::string HostFolder(std::string_view folder, FileSystem& files) {
    if (folder.empty())
        return {};
    std::string host = files.HostPath(folder);
    // With folder "roms\" the host path may lose its separator; one is added back so
    // "[ROMDIR]name" still joins into a path.
    if (EndsWithSeparator(folder) && !EndsWithSeparator(host))
        host.push_back('/');
    return host;
}

// The folder a program runs in, without the separator that ends a folder setting.
std::string RunFolder(std::string_view folder, FileSystem& files) {
    std::string host = files.HostPath(folder);
    // Trailing separators go, but a drive root such as "C:\" keeps its own, and a one-character
    // path is left as it is.
    while (host.size() > 1 && EndsWithSeparator(host) && !(host.size() == 3 && host[1] == ':'))
        host.pop_back();
    return host;
}

std::string FrontEndFolder(FileSystem& files) {
    return files.HostPath("");
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position and never advance.
    if (from.empty())
        return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Skipping past the inserted text keeps a value that contains the placeholder from being
        // expanded again; romName "[ROMNAME]" stays as it is.
        at += to.size();
    }
}

std::string TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<LaunchCommand> FromArguments(std::vector<std::string> arguments, FileSystem& files) {
    // A blank line splits to an empty list and lands here, as does a lone "" program.
    if (arguments.empty() || arguments[0].empty())
        return std::nullopt;
    LaunchCommand command;
    // Joined before conversion, so the log shows the Windows-1252 text the command was written in.
    command.logLine = JoinCommandLine(arguments);
    for (auto& argument : arguments)
        argument = Cp1252ToUtf8(argument);
    arguments[0] = ProgramPath(arguments[0], files);
    command.arguments = std::move(arguments);
    command.workingFolder = FrontEndFolder(files);
    return command;
}

} // namespace

std::string ExpandPlaceholders(std::string_view argument, const TemplateValues& values) {
    // Each placeholder is replaced in the text its predecessors left, as the templates always
    // worked; a value is never searched for the placeholders that came before it.
    std::string text(argument);
    // The load-configuration command gets [CONFIG] but not [ROMNAME] or [CLONEOF]; other commands
    // get the reverse.
    if (!values.loadConfiguration)
        ReplaceAll(text, "[ROMNAME]", values.romName);
    ReplaceAll(text, "[ROMEXT]", values.romExtension);
    ReplaceAll(text, "[ROMDIR]", values.romDir);
    if (!values.loadConfiguration)
        ReplaceAll(text, "[CLONEOF]", values.cloneOf);
    if (values.loadConfiguration)
        ReplaceAll(text, "[CONFIG]", values.configPath);
    return text;
}

std::string HostFolderPath(std::string_view folder, FileSystem& files) {
    return HostFolder(folder, files);
}

std::string ProgramPath(std::string_view program, FileSystem& files) {
    // A bare name becomes a host path only when the FileSystem finds a file by it; otherwise it is
    // left for the search path.
    if (HasSeparator(program) || files.IsFile(program))
        return files.HostPath(program);
    return Cp1252ToUtf8(program);
}

std::optional<LaunchCommand> TemplateCommand(std::string_view commandTemplate, const TemplateValues& values,
                                             FileSystem& files) {
    auto arguments = SplitCommandLine(commandTemplate);
    if (!arguments)
        return std::nullopt;
    for (auto& argument : *arguments)
        argument = ExpandPlaceholders(argument, values);
    return FromArguments(std::move(*arguments), files);
}

std::optional<LaunchCommand> RawCommand(std::string_view commandLine, FileSystem& files) {
    auto arguments = SplitCommandLine(commandLine);
    if (!arguments)
        return std::nullopt;
    return FromArguments(std::move(*arguments), files);
}

std::optional<EmulatorSetting> ParseEmulatorSetting(std::string_view mameExe) {
    EmulatorSetting setting;
    // Options follow the program after a blank and a dash; a program path rarely holds " -".
    const size_t options = mameExe.find(" -");
    setting.program = TrimRight(mameExe.substr(0, options));
    if (options != std::string_view::npos) {
        setting.optionsText = std::string(mameExe.substr(options + 1));
        // The options alone would be read with the program name's rules: a dummy name goes first.
        auto split = SplitCommandLine("x " + setting.optionsText);
        if (!split)
            return std::nullopt;
        setting.options.assign(split->begin() + 1, split->end());
    }
    return setting;
}

GameCommandResult GameCommand(const FrontEndConfig& config, const GameArgument& game, FileSystem& files) {
    GameCommandResult result;
    auto emulator = ParseEmulatorSetting(config.MAMEEXE);
    // An unreadable setting, or an empty program when an emulator is required, reports the raw
    // MAMEEXE as the error.
    if (!emulator || (config.NOEMULATOR.No() && emulator->program.empty())) {
        result.error = LaunchCommandError{config.MAMEEXE};
        return result;
    }

    // The rom argument, one argument whatever it holds.
    std::string argument;
    if (config.USETRANSFILE.Yes()) {
        // A missing translation or the not-found value cancels the launch rather than passing the
        // bare rom name.
        if (!game.translation || *game.translation == kNotFound) {
            result.cancelled = true;
            return result;
        }
        argument = Cp1252ToUtf8(*game.translation);
    } else {
        std::string name = game.romName;
        if (config.USEROMEXTENSION.Yes()) {
            // The entry's own extension wins unless MULTIEXTENSION is "no" or the entry has none:
            // "pacman" with own "zip" becomes "pacman.zip", otherwise ROMEXTENSION is used.
            const bool own = !config.MULTIEXTENSION.No() && !game.ownExtension.empty();
            name += "." + (own ? game.ownExtension : config.ROMEXTENSION);
        }
        if (config.PASSONLYROMNAME.No()) {
            if (!config.USERELATIVEROMDIR.No()) {
                // As the emulator sees it from its own folder, with the host's separators.
                std::string folder = config.RELATIVEROMDIR;
                // Backslashes become '/' so the relative path reads as a host path.
                for (char& c : folder)
                    if (c == '\\')
                        c = '/';
                argument = Cp1252ToUtf8(folder + name);
            } else if (config.PASSFULLPATH.Yes() && !game.frontEndFolder.empty()) {
                // The whole path is mapped to a host path at once, with ROMDIR expected to end in
                // its own separator.
                argument = files.HostPath(game.frontEndFolder + "\\" + config.ROMDIR + name);
            } else {
                // The emulator runs in its own folder: a cabinet folder is handed as the host names it.
                argument = HostFolder(config.ROMDIR, files);
                // Ensures a separator between folder and name; an empty ROMDIR leaves the bare
                // name.
                if (!argument.empty() && !EndsWithSeparator(argument))
                    argument.push_back('/');
                argument += Cp1252ToUtf8(name);
            }
        } else {
            argument = Cp1252ToUtf8(name);
        }
    }
    // Quotes only go into the log text; the argument itself stays one list element and needs none.
    const std::string shown = config.QUOTEPARAMS.Yes() ? "\"" + argument + "\"" : argument;

    LaunchCommand command;
    if (config.NOEMULATOR.No()) {
        const std::string programFile(FileNameOf(emulator->program));
        command.arguments.push_back(ProgramPath(emulator->program, files));
        for (const auto& option : emulator->options)
            command.arguments.push_back(Cp1252ToUtf8(option));
        command.arguments.push_back(argument);
        // The log names the program by its file name only, with the options as written.
        command.logLine = programFile + (emulator->optionsText.empty() ? "" : " " + emulator->optionsText) + " " +
                          shown;
        const std::string_view folder = FolderOf(emulator->program);
        // The emulator runs in its own folder when the setting names one, else in the front end's.
        command.workingFolder = folder.empty() ? FrontEndFolder(files) : RunFolder(folder, files);
    } else {
        // The entry is the program itself.
        command.arguments.push_back(argument);
        // The log shows the rom argument alone, since it is the program here.
        command.logLine = shown;
        const std::string_view folder = FolderOf(emulator->program);
        command.workingFolder = folder.empty() ? FrontEndFolder(files) : RunFolder(folder, files);
    }
    result.command = std::move(command);
    return result;
}

} // namespace quelix
