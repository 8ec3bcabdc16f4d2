#include "emulator_listing.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quelix::testing {

bool EmulatorInstalled() {
    return ::access(kEmulatorPath, X_OK) == 0;
}

std::string EmulatorListing(const std::string& option) {
    if (!EmulatorInstalled())
        return {};
    std::string home = (std::filesystem::temp_directory_path() / "quelix-emulator-home-XXXXXX").string();
    if (!::mkdtemp(home.data()))
        return {};
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    std::string homeVariable = "HOME=" + home;
    char* env[] = {homeVariable.data(), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    std::string program = kEmulatorPath;
    std::string argument = option;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int spawned = ::posix_spawn(&child, kEmulatorPath, &actions, nullptr, argv, env);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[1 << 16];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                out.append(buffer, static_cast<size_t>(got));
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipeEnds[0]);
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return out;
}

} // namespace quelix::testing
