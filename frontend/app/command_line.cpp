#include "frontend/app/command_line.h"

#include "platform/text.h"

namespace quelix {

CommandLine ParseCommandLine(std::string_view wholeLine) {
    CommandLine result;
    const size_t at = wholeLine.find("preview:");
    if (at == std::string_view::npos)
        return result;
    result.preview = true;
    result.previewPath = std::string(wholeLine.substr(at + 8));
    if (wholeLine.find("O:2") != std::string_view::npos)
        result.orientation = 2;
    if (wholeLine.find("O:3") != std::string_view::npos)
        result.orientation = 3;
    return result;
}

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                options.error = argument + " needs a value";
                return;
            }
            into = arguments[++i];
        };
        if (argument == "--cabinet") {
            value(options.cabinet);
        } else if (argument == "--screenshots") {
            value(options.screenshots);
        } else if (argument == "--run-for") {
            std::string text;
            value(text);
            options.runForMs = ParseLeadingInt(text);
            if (options.error.empty() && options.runForMs <= 0)
                options.error = "--run-for needs a number of milliseconds";
        } else if (argument == "--log") {
            value(options.logFile);
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            rest.push_back(argument);
        }
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i)
            options.wholeLine += ' ';
        options.wholeLine += rest[i];
    }
    return options;
}

std::string_view ProgramUsage() {
    return "usage: quelix [--cabinet DIR] [--window] [--log FILE] [--screenshots DIR] [--run-for MS]\n"
           "              [-O:2|-O:3] [-preview:LAYOUT]\n"
           "       quelix --check [--cabinet DIR]\n"
           "       quelix --help | --version\n"
           "\n"
           "The full-screen front end of a game cabinet.\n"
           "\n"
           "  --cabinet DIR      the front end's folder (default: the current folder)\n"
           "  --window           run in a window whatever the configuration says\n"
           "  --log FILE         also write the debug output (always on standard error) to FILE\n"
           "  --screenshots DIR  save a picture of the screen every second in DIR\n"
           "  --run-for MS       leave after MS milliseconds\n"
           "  -preview:LAYOUT    preview a layout file (-O:2 or -O:3 turn it), as the layout editor asks\n"
           "  --check            read the cabinet's configuration, lists, layout, scripts and plug-ins and\n"
           "                     print every problem found, without opening a window (exit status 1 when\n"
           "                     there is one)\n"
           "  --help             print this text\n"
           "  --version          print the version\n";
}

} // namespace quelix
