// quelix-testdriver: runs the front end on a cabinet folder with a virtual clock, memory display and
// a timed script of input, then writes what was shown and logged. See frontend/app/test_driver.h.
#include "frontend/app/test_driver.h"
#include "platform/disk_file_system.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace quelix;

namespace {

// Returns 2 so that every error path can return it directly.
int Usage() {
    std::cerr << "usage: quelix-testdriver --cabinet DIR --script FILE --out DIR [--frame-ms N] [front-end "
                 "arguments...]\n";
    return 2;
}

bool SaveFrame(const std::filesystem::path& path, const MemoryPresenter::Frame& frame) {
    // The memory presenter's frames are packed tightly, so the width is also the pitch.
    return WritePng565(path.string(), frame.pixels.data(), frame.width, frame.height, frame.width);
}

} // namespace

int main(int argc, char** argv) {
    std::string cabinet, scriptPath, out;
    int frameMs = 16;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Consumes the argument after a flag. It returns false when the flag is last, which leads
        // to the usage message.
        auto next = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        if (argument == "--cabinet") {
            if (!next(cabinet))
                return Usage();
        } else if (argument == "--script") {
            if (!next(scriptPath))
                return Usage();
        } else if (argument == "--out") {
            if (!next(out))
                return Usage();
        } else if (argument == "--frame-ms") {
            std::string text;
            if (!next(text))
                return Usage();
            // Text that is not a number gives 0, which the check below rejects like a negative
            // value.
            frameMs = std::atoi(text.c_str());
        } else {
            // Arguments the driver does not know are passed on to the front end.
            rest.push_back(argument);
        }
    }
    if (cabinet.empty() || scriptPath.empty() || out.empty() || frameMs <= 0)
        return Usage();

    std::ifstream scriptFile(scriptPath, std::ios::binary);
    if (!scriptFile) {
        std::cerr << "quelix-testdriver: cannot read " << scriptPath << "\n";
        return 2;
    }
    std::stringstream scriptText;
    scriptText << scriptFile.rdbuf();
    std::string error;
    auto script = ParseDriverScript(scriptText.str(), error);
    if (!script) {
        std::cerr << "quelix-testdriver: " << scriptPath << ": " << error << "\n";
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::filesystem::path cabinetPath = std::filesystem::absolute(cabinet, ec);
    DiskFileSystem files(cabinetPath.string());

    DriverOptions options;
    std::string wholeLine;
    for (size_t i = 0; i < rest.size(); ++i)
        wholeLine += (i ? " " : "") + rest[i];
    options.commandLine = ParseCommandLine(wholeLine);
    options.currentFolder = cabinetPath.string();
    options.frameMs = static_cast<uint32_t>(frameMs);

    options.standardSubsystems = true;
    DriverSession session(files, options);
    const bool started = session.Start();
    // The script runs only after a successful start. The log, pictures and summary are written
    // either way.
    if (started)
        session.Run(*script);

    std::ofstream(std::filesystem::path(out) / "log.txt", std::ios::binary) << session.log.Text();
    bool wrote = true;
    for (const auto& shot : session.shots)
        wrote &= SaveFrame(std::filesystem::path(out) / (shot.name + ".png"), shot.frame);
    // final.png is written only when at least one frame was presented.
    if (const auto* frame = session.LastFrame())
        wrote &= SaveFrame(std::filesystem::path(out) / "final.png", *frame);

    std::ostringstream summary;
    summary << "started " << (started ? "yes" : "no") << "\n"
            << "elapsed " << session.Elapsed() << "\n"
            << "frames " << session.Presented().PresentedCount() << "\n"
            << "quit " << (session.Quit() ? "yes" : "no") << "\n"
            << "exit-code " << session.ExitCode() << "\n"
            << "processes " << session.processes.started.size() << "\n";
    // The seams that still run as do-nothing defaults.
    summary << "defaults";
    // Names the subsystems the front end reports as still running on their default behaviour.
    for (std::string_view name : session.frontEnd->DefaultSubsystems())
        summary << " " << name;
    summary << "\n";
    for (const auto& process : session.processes.started) {
        summary << "process";
        for (const auto& argument : process.arguments)
            summary << " [" << argument << "]";
        summary << "\n";
    }
    for (const auto& message : session.messages.messages)
        summary << "message " << message.text << "\n";
    for (const auto& handed : session.handedActions)
        summary << "action " << handed.at << " " << ActionName(handed.action) << "\n";
    std::ofstream(std::filesystem::path(out) / "summary.txt", std::ios::binary) << summary.str();
    std::cout << summary.str();
    if (!wrote)
        std::cerr << "quelix-testdriver: could not write every picture to " << out << "\n";
    // The exit code reflects start-up only. Pictures that could not be written are reported but do
    // not change it.
    return started ? 0 : 1;
}
