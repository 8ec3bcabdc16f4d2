#pragma once
// The front end's command line. The whole line is searched for "preview:" (case-sensitive); when it is
// there, everything after it is the layout file to preview, and "O:2" / "O:3" anywhere turn the
// preview (3 wins). Nothing else is read from it by the front end itself.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct CommandLine {
    bool preview = false;
    std::string previewPath;
    int orientation = 1;
};

CommandLine ParseCommandLine(std::string_view wholeLine);

// Options of the Linux program around the front end, taken out of argv before the rest is joined into
// the whole command line: "--cabinet DIR" (the front end's folder; default: the current folder),
// "--screenshots DIR" (save a picture of the screen every second), "--run-for MS" (leave after that
// long), "--window" (force window mode, for desktops), "--log FILE" (the debug output also goes there),
// "--check" (report the cabinet's problems without opening a window), "--help", "--version".
struct ProgramOptions {
    std::string cabinet;
    std::string screenshots;
    int runForMs = 0;
    bool window = false;
    std::string logFile;
    bool check = false;
    bool help = false;
    bool version = false;
    std::string wholeLine; // what is left, joined by spaces
    std::string error;     // set when an option is malformed
};

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// What "quelix --help" prints: the options above, one a line.
std::string_view ProgramUsage();

} // namespace quelix
