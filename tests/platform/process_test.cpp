#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelix {
namespace {

ProcessOptions Options(std::vector<std::string> arguments, std::string folder = {}) {
    ProcessOptions options;
    options.arguments = std::move(arguments);
    options.workingFolder = std::move(folder);
    return options;
}

TEST(PosixProcessRunner, RunsInTheGivenFolderWithoutAShell) {
    auto folder = std::filesystem::temp_directory_path() / ("quelix-proc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    PosixProcessRunner runner;
    // A rom name with shell syntax must arrive as one plain argument.
    auto process = runner.Start(Options({"/bin/sh", "-c", "pwd > out.txt; printf %s \"$0\" >> out.txt", "a;b $(x)"},
                                         folder.string()));
    ASSERT_TRUE(process);
    auto result = runner.Wait(*process, 10000);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
    std::ifstream in(folder / "out.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, folder.string() + "\na;b $(x)");
    std::filesystem::remove_all(folder);
}

TEST(PosixProcessRunner, ReportsExitCodesAndMissingPrograms) {
    PosixProcessRunner runner;
    auto process = runner.Start(Options({"/bin/sh", "-c", "exit 3"}));
    ASSERT_TRUE(process);
    EXPECT_EQ(runner.Wait(*process, 10000).exitCode, 3);
    EXPECT_FALSE(runner.Start(Options({"/no/such/program"})).has_value());
    EXPECT_FALSE(runner.Start(Options({})).has_value());
}

TEST(PosixProcessRunner, EndsAProgramThatIgnoresTheTerminateSignal) {
    PosixProcessRunner runner;
    // Like the emulator: SIGTERM is ignored, and it has a child of its own.
    auto process = runner.Start(Options({"/bin/sh", "-c", "trap '' TERM; sleep 60 & wait"}));
    ASSERT_TRUE(process);
    EXPECT_FALSE(runner.Wait(*process, 100).ended);
    auto start = std::chrono::steady_clock::now();
    runner.Terminate(*process, 200);
    EXPECT_TRUE(runner.Wait(*process, 0).ended);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A child released while it still runs is not left as a zombie: the runner reaps it once it ends.
TEST(PosixProcessRunner, ReleasedChildrenAreReapedOnceTheyEnd) {
    PosixProcessRunner runner;
    auto process = runner.Start(Options({"/bin/sleep", "0.2"}));
    ASSERT_TRUE(process);
    runner.Release(*process);
    EXPECT_EQ(runner.Reap(), 1u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runner.Reap() > 0 && std::chrono::steady_clock::now() < deadline)
        ::usleep(10000);
    EXPECT_EQ(runner.Reap(), 0u);
    int status = 0;
    EXPECT_EQ(::waitpid(static_cast<pid_t>(*process), &status, WNOHANG), -1); // gone, not a zombie
}

// The end descriptor becomes readable when the process ends, and reading it reaps nothing: the exit
// code is still there for Wait.
TEST(PosixProcessRunner, TheEndDescriptorSignalsTheEndWithoutReaping) {
    PosixProcessRunner runner;
    auto process = runner.Start(Options({"/bin/sh", "-c", "sleep 0.1; exit 7"}));
    ASSERT_TRUE(process);
    const int descriptor = runner.OpenEndDescriptor(*process);
    if (descriptor < 0)
        GTEST_SKIP() << "no pidfd on this kernel";
    pollfd fd{descriptor, POLLIN, 0};
    EXPECT_EQ(::poll(&fd, 1, 10000), 1);
    ::close(descriptor);
    siginfo_t info{};
    EXPECT_EQ(::waitid(P_PID, static_cast<id_t>(*process), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(info.si_pid, static_cast<pid_t>(*process)); // ended, still waiting to be reaped
    EXPECT_EQ(runner.Wait(*process, 0).exitCode, 7);
    runner.Release(*process);
}

} // namespace
} // namespace quelix
