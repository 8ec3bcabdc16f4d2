#include "frontend/app/launch/emulator_command.h"

#include "formats/config/front_end_config.h"
#include "platform/file_system.h"
#include "platform/text.h"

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

} // namespace quelix
