// layout-dump LAYOUT_FILE: prints a layout file as the front end reads it.
#include "frontend/display/layout/layout_dump_command.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string out, err;
    const int code = quelix::RunLayoutDump(std::vector<std::string>(argv + 1, argv + argc), out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return code;
}
