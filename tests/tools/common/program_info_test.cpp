// Every desktop tool answers --help and --version without a display (over ssh, on a build machine):
// QApplication would end the program without one.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "quelix_version.h"

namespace quelix {
namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text;
};

Output RunProgram(const std::string& program, const std::string& option) {
    const fs::path out = fs::temp_directory_path() / ("quelix-info-" + std::to_string(::getpid()) + ".txt");
    ProcessOptions options;
    options.arguments = {"/bin/sh", "-c", "exec \"$0\" \"$1\" >'" + out.string() + "'", program, option};
    // No display of any kind, and no platform plug-in chosen for it.
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    PosixProcessRunner runner;
    Output result;
    auto process = runner.Start(options);
    if (!process)
        return result;
    WaitResult waited = runner.Wait(*process, 30000);
    if (!waited.ended) {
        runner.Terminate(*process, 100);
        return result;
    }
    result.status = waited.exitCode;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    result.text = text.str();
    fs::remove(out);
    return result;
}

TEST(ProgramInfo, EveryToolAnswersHelpAndVersionWithoutADisplay) {
    const std::string tools = std::string(QUELIX_BINARY_DIR) + "/tools/";
    std::vector<std::pair<std::string, std::string>> programs = {
        {"quelix-keys", tools + "quelix-keys"},
        {"quelix-manager", tools + "quelix-manager"},
        {"quelix-layouteditor", tools + "quelix-layouteditor"},
        {"gp49mode", tools + "gp49mode/gp49mode"},
    };
    // Built only once its sources are in the tree.
    if (fs::exists(tools + "quelix-hardware"))
        programs.emplace_back("quelix-hardware", tools + "quelix-hardware");
    for (const auto& [name, path] : programs) {
        const Output version = RunProgram(path, "--version");
        EXPECT_EQ(version.status, 0) << name;
        EXPECT_NE(version.text.find(name), std::string::npos) << name << ": " << version.text;
        EXPECT_NE(version.text.find(kQuelixVersion), std::string::npos) << name << ": " << version.text;
        const Output help = RunProgram(path, "--help");
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_NE(help.text.find("sage: "), std::string::npos) << name << ": " << help.text;
    }
}

TEST(ProgramInfo, EveryDesktopToolPrintsItsMenuEntryWithoutADisplay) {
    const std::string tools = std::string(QUELIX_BINARY_DIR) + "/tools/";
    std::vector<std::string> programs = {"quelix-keys", "quelix-manager", "quelix-layouteditor"};
    if (fs::exists(tools + "quelix-hardware"))
        programs.push_back("quelix-hardware");
    for (const std::string& name : programs) {
        const Output entry = RunProgram(tools + name, "--desktop-entry");
        EXPECT_EQ(entry.status, 0) << name;
        EXPECT_EQ(entry.text.rfind("[Desktop Entry]\n", 0), 0u) << name << ": " << entry.text;
        // Started by its absolute path, in the folder it was installed in (the front end's).
        EXPECT_NE(entry.text.find("\nExec=" + tools + name + " --cabinet "), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find("\nPath="), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find("\nName=Quel"), std::string::npos) << entry.text;
    }
}

} // namespace
} // namespace quelix
