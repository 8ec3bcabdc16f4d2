// "quelix --check" as an owner runs it: no window, the report on standard output, status 1 with a
// problem. Also the program's --help and --version, which need no cabinet at all.
#include "platform/process.h"

#include "support/fault_cabinet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "quelix_version.h"

namespace quelix {
namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text;
};

// Runs the built front end with no display at all: a window opened by mistake fails the run.
Output RunQuelix(const std::vector<std::string>& arguments, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt";
    ProcessOptions options;
    // The shell only sends standard output to a file; the program gets its arguments untouched.
    options.arguments = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >'" + out.string() + "'",
                         std::string(QUELIX_BINARY_DIR) + "/frontend/quelix"};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
    PosixProcessRunner runner;
    Output result;
    auto process = runner.Start(options);
    if (!process)
        return result;
    WaitResult waited = runner.Wait(*process, 60000);
    if (!waited.ended) {
        runner.Terminate(*process, 100);
        return result;
    }
    result.status = waited.exitCode;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    result.text = text.str();
    return result;
}

TEST(CheckProgram, PrintsTheFaultCabinetsProblems) {
    testing::ScratchFolder scratch("program");
    const fs::path cabinet = scratch.Path() / "cabinet";
    testing::WriteFaultCabinet(cabinet);
    const Output output = RunQuelix({"--check", "--cabinet", cabinet.string()}, scratch.Path());
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.text, "Checking the cabinet " + cabinet.string() + "\n" + testing::kFaultCabinetReport);
}

TEST(CheckProgram, AHealthyCabinetPasses) {
    testing::ScratchFolder scratch("program-healthy");
    const fs::path cabinet = scratch.Path() / "cabinet";
    testing::WriteHealthyCabinet(cabinet);
    const Output output = RunQuelix({"--cabinet", cabinet.string(), "--check"}, scratch.Path());
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.text, "Checking the cabinet " + cabinet.string() + "\nNo problem found.\n");
}

TEST(CheckProgram, HelpAndVersionNeedNoCabinet) {
    testing::ScratchFolder scratch("program-info");
    const Output version = RunQuelix({"--version"}, scratch.Path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.text, std::string("quelix (QuelixFE) ") + kQuelixVersion + "\n");
    const Output help = RunQuelix({"--help", "--cabinet", "/nonexistent"}, scratch.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.text.rfind("usage: quelix ", 0), 0u) << help.text;
    EXPECT_NE(help.text.find("--check"), std::string::npos);
}

} // namespace
} // namespace quelix
