#pragma once
// gp49mode: sets one GP-Wiz49 unit to a joystick mode from the command line, for cabinet owners'
// own scripts. The same call the front end makes when a game starts and when the menu returns.
//
//   gp49mode UNIT MODE [--timeout MS]   UNIT: the id 7 to 10 (or 1 to 4); MODE: 0 to 255
//   gp49mode --list                     the units and LED-Wiz boards present
#include "platform/ledwiz/transport.h"

#include <ostream>
#include <string>
#include <vector>

namespace quelix {

enum Gp49ModeExit : int {
    kGp49Ok = 0,
    kGp49Usage = 1,
    kGp49NotFound = 2,
    kGp49Failed = 3,
    kGp49TimedOut = 4,
};

// What "gp49mode --help" prints.
inline constexpr const char* kGp49ModeHelp =
    "usage: gp49mode UNIT MODE [--timeout MS]   (UNIT 7-10 or 1-4, MODE 0-255)\n"
    "       gp49mode --list\n"
    "       gp49mode --help | --version\n"
    "\n"
    "Sets one GP-Wiz49 unit to a joystick mode, as the front end does when a game starts.\n"
    "  --timeout MS  how long the unit may take (default 10000)\n"
    "  --list        the GP-Wiz49 units and LED-Wiz boards present\n"
    "Exit status: 0 done, 1 usage, 2 unit not found, 3 not taken, 4 timed out.\n";

int RunGp49Mode(const std::vector<std::string>& arguments, ledwiz::Transport& transport, std::ostream& out,
                std::ostream& err);

} // namespace quelix
