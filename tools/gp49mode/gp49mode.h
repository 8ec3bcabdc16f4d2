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

int RunGp49Mode(const std::vector<std::string>& arguments, ledwiz::Transport& transport, std::ostream& out,
                std::ostream& err);

} // namespace quelix
