// The programs as a cabinet owner runs them.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quelix {
namespace {

namespace fs = std::filesystem;

class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("quelix-programs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs a program of the build with its output in a file; returns the exit code.
    int Run(const std::string& program, std::vector<std::string> arguments, std::string* output = nullptr) {
        const std::string log = (folder_ / "output.txt").string();
        std::string line = std::string(QUELIX_BINARY_DIR) + "/frontend/" + program;
        for (const auto& argument : arguments)
            line += " '" + argument + "'";
        ProcessOptions options;
        options.arguments = {"/bin/sh", "-c", line + " >'" + log + "' 2>&1"};
        options.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
        PosixProcessRunner runner;
        auto process = runner.Start(options);
        if (!process)
            return -1;
        WaitResult result = runner.Wait(*process, 60000);
        if (!result.ended)
            runner.Terminate(*process, 100);
        if (output) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            *output = text.str();
        }
        return result.ended ? result.exitCode : -1;
    }

    fs::path folder_;
};

TEST_F(ProgramsTest, AFailedStartUpIsAFailure) {
    const fs::path cabinet = folder_ / "empty";
    fs::create_directories(cabinet);
    std::string output;
    EXPECT_EQ(Run("quelix", {"--cabinet", cabinet.string()}, &output), 1);
    EXPECT_NE(output.find("Quelix.cfg does not exist."), std::string::npos) << output;
}

TEST_F(ProgramsTest, TheTestDriverRunsTheDemoCabinet) {
    const fs::path cabinet = folder_ / "demo";
    fs::copy(fs::path(QUELIX_SOURCE_DIR) / "demo", cabinet, fs::copy_options::recursive);
    std::ofstream(folder_ / "script.txt")
        << "# browse, then leave\nat 100 key 40\nat 200 shot browsed\nat 300 key 27\nend 2000\n";
    std::string output;
    ASSERT_EQ(Run("quelix-testdriver",
                  {"--cabinet", cabinet.string(), "--script", (folder_ / "script.txt").string(), "--out",
                   (folder_ / "out").string()},
                  &output),
              0)
        << output;
    EXPECT_NE(output.find("quit yes"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(folder_ / "out" / "browsed.png"));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "log.txt"));
    EXPECT_TRUE(fs::exists(cabinet / "QuelixLog.txt"));
}

TEST_F(ProgramsTest, TheTestDriverNamesTheBadLineOfAScript) {
    std::ofstream(folder_ / "script.txt") << "at 10 key 40\nat soon key 27\n";
    std::string output;
    EXPECT_EQ(Run("quelix-testdriver",
                  {"--cabinet", folder_.string(), "--script", (folder_ / "script.txt").string(), "--out",
                   (folder_ / "out").string()},
                  &output),
              2);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
}

} // namespace
} // namespace quelix
