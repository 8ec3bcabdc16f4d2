// gp49mode UNIT MODE: see gp49mode.h.
#include "platform/ledwiz/hid/hidapi_transport.h"
#include "tools/gp49mode/gp49mode.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    quelix::ledwiz::HidapiTransport transport;
    return quelix::RunGp49Mode(arguments, transport, std::cout, std::cerr);
}
