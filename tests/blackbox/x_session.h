#pragma once
// Running the real programs from outside, as a cabinet runs them: a virtual X server with no window
// manager, a scratch copy of the demo cabinet, and the front end started as its own process. Shared
// by the black-box tests and the start-up benchmark (bench/startup), header only.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quelix::blackbox {

// The full path of a program found in PATH, or "".
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// Starts a program from an argument list (no shell) with extra environment entries ("NAME=value",
// replacing the inherited ones of the same name); its standard error goes to stderrFd when >= 0.
inline pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   int stderrFd = -1, int stdoutFd = -1) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& extra : environment)
            replaced = replaced || text.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0;
        if (!replaced)
            env.push_back(text);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for a child to end; kills it (SIGKILL) past the limit. Its exit status, or -1 when killed.
inline int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server of its own (the display number it chose itself), with no window manager.
class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, std::chrono::seconds(5));
        }
    }

    // False when there is no Xvfb or it did not come up.
    bool Start(int width, int height) {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
            return false;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        // The server writes its display number to a descriptor it inherits as 3.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0)
            posix_spawn_file_actions_adddup2(&actions, quiet, 2);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> arguments = {xvfb,     "-displayfd", "3",   "-screen", "0",
                                              screen,   "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (quiet >= 0)
            close(quiet);
        close(fds[1]);
        std::string number;
        pollfd entry{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&entry, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty())
            return false;
        display_ = ":" + number;
        return true;
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Replaces "KEY=..." lines of a CR LF configuration file (adds the line when missing).
inline void SetConfigValue(const std::filesystem::path& file, const std::string& key, const std::string& value) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string out, line;
    bool found = false;
    std::stringstream lines(text.str());
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            found = true;
        }
        out += line + "\r\n";
    }
    if (!found)
        out += key + "=" + value + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
}

// A scratch copy of the demo cabinet with its layout and pictures made; empty on failure.
// layoutOptions go to make-demo-layout before the folder ("--still": nothing on it moves).
inline std::string MakeDemoCabinet(const std::filesystem::path& demo, const std::filesystem::path& where,
                                   const std::string& makeLayout, const std::string& makePictures,
                                   std::vector<std::string> layoutOptions = {}) {
    std::error_code error;
    std::filesystem::remove_all(where, error);
    std::filesystem::create_directories(where.parent_path(), error);
    std::filesystem::copy(demo, where, std::filesystem::copy_options::recursive, error);
    if (error)
        return {};
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<std::string> layoutArguments{makeLayout};
    layoutArguments.insert(layoutArguments.end(), layoutOptions.begin(), layoutOptions.end());
    layoutArguments.push_back((where / "layouts" / "Demo").string());
    const pid_t layout = Spawn(layoutArguments, {}, quiet, quiet);
    const bool layoutMade = layout > 0 && WaitFor(layout, std::chrono::seconds(60)) == 0;
    const pid_t pictures = Spawn({makePictures, where.string()}, {}, quiet, quiet);
    const bool picturesMade = pictures > 0 && WaitFor(pictures, std::chrono::seconds(60)) == 0;
    if (quiet >= 0)
        close(quiet);
    return layoutMade && picturesMade ? where.string() : std::string();
}

} // namespace quelix::blackbox
