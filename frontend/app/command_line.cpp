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

} // namespace quelix
