// vbs [--timeout SECONDS] FILE: runs a script with a minimal host, for cabinet owners testing their
// scripts and for the benchmark. With --timeout a script still running after that long ends with
// "Script interrupted", so a script that might loop can be tried safely. MsgBox writes its prompt and a line end to standard output; an error goes to standard
// error with its number, description and line, and the exit code is 1.
#include "platform/disk_file_system.h"
#include "platform/regular_file.h"
#include "vbscript/engine.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <iostream>
#include <string>

namespace {

class ConsoleHost final : public vbs::Host {
public:
    int32_t MsgBox(std::string_view prompt, int32_t, std::string_view) override {
        std::fwrite(prompt.data(), 1, prompt.size(), stdout);
        std::fputs("\n", stdout);
        return 1;
    }
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view,
                                        std::string_view) override {
        std::fwrite(prompt.data(), 1, prompt.size(), stdout);
        std::fputs("\n", stdout);
        std::string line;
        if (!std::getline(std::cin, line))
            return std::nullopt;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    quelix::FileSystem* Files() override { return &files_; }

private:
    quelix::DiskFileSystem files_{"."};
};

} // namespace

// Seconds as the --timeout option gives them: a positive whole number of at most a day.
std::optional<long> TimeoutSeconds(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || seconds <= 0 || seconds > 86400)
        return std::nullopt;
    return seconds;
}

int main(int argc, char** argv) {
    const char* usage = "usage: vbs [--timeout SECONDS] FILE\n";
    long timeout = 0; // none: a script that loops runs until it is stopped
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--timeout") == 0) {
        if (next + 1 >= argc) {
            std::fputs(usage, stderr);
            return 2;
        }
        const auto seconds = TimeoutSeconds(argv[next + 1]);
        if (!seconds) {
            std::fprintf(stderr, "vbs: --timeout takes a whole number of seconds from 1 to 86400, not '%s'\n",
                         argv[next + 1]);
            return 2;
        }
        timeout = *seconds;
        next += 2;
    }
    if (argc - next != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* file = argv[next];
    // The script file is named by the user on the command line, not by a data file.
    const quelix::FileRead script = quelix::ReadRegularFile(file, quelix::ReadLimit::kScript);
    if (!script.bytes) {
        std::fprintf(stderr, "vbs: %s\n",
                     quelix::DescribeFileError(file, script.error, quelix::ReadLimit::kScript).c_str());
        return 2;
    }
    ConsoleHost host;
    vbs::Engine engine(&host);
    if (timeout > 0)
        engine.SetTimeLimit(std::chrono::seconds(timeout));
    auto error = engine.Run(*script.bytes);
    std::fflush(stdout);
    if (error) {
        std::fprintf(stderr, "%s(%d) %s: %s (%d, 0x%08X)\n", file, error->line + 1, error->source.c_str(),
                     error->description.c_str(), error->number, vbs::StatusCode(*error));
        return 1;
    }
    return 0;
}
