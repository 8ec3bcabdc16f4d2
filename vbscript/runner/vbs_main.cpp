// vbs FILE: runs a script with a minimal host, for cabinet owners testing their scripts and for the
// benchmark. MsgBox writes its prompt and a line end to standard output; an error goes to standard
// error with its number, description and line, and the exit code is 1.
#include "platform/disk_file_system.h"
#include "platform/regular_file.h"
#include "vbscript/engine.h"

#include <cstdio>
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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vbs FILE\n", stderr);
        return 2;
    }
    // The script file is named by the user on the command line, not by a data file.
    const quelix::FileRead script = quelix::ReadRegularFile(argv[1], quelix::ReadLimit::kScript);
    if (!script.bytes) {
        std::fprintf(stderr, "vbs: %s\n",
                     quelix::DescribeFileError(argv[1], script.error, quelix::ReadLimit::kScript).c_str());
        return 2;
    }
    ConsoleHost host;
    vbs::Engine engine(&host);
    auto error = engine.Run(*script.bytes);
    std::fflush(stdout);
    if (error) {
        std::fprintf(stderr, "%s(%d) %s: %s (%d, 0x%08X)\n", argv[1], error->line + 1, error->source.c_str(),
                     error->description.c_str(), error->number, vbs::StatusCode(*error));
        return 1;
    }
    return 0;
}
