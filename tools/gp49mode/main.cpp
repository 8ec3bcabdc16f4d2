// gp49mode UNIT MODE: see gp49mode.h.
#include "platform/ledwiz/hid/hidapi_transport.h"
#include "tools/gp49mode/gp49mode.h"

#include <iostream>

#include "quelix_version.h"

int main(int argc, char** argv) {
    // argv[0], the program name, is left out, since RunGp49Mode takes only the arguments.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help and version count only as the sole argument and are answered before any transport is
    // opened.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << quelix::kGp49ModeHelp;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::cout << "gp49mode (" << quelix::kQuelixProductName << ") " << quelix::kQuelixVersion << "\n";
        return 0;
    }
    quelix::ledwiz::HidapiTransport transport;
    return quelix::RunGp49Mode(arguments, transport, std::cout, std::cerr);
}
