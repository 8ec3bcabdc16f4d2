#pragma once
// The harness of the script object's tests: the menu cabinet run through the test driver with the
// real script host, where a test hands code to the layout's (or a plug-in's) engine and reads what
// the script wrote with LogToConsole and the message boxes it showed, as the driver's log has them.
#include "tests/frontend/app/support/menu_cabinet.h"

#include <string>
#include <vector>

namespace quelix::testing {

struct ScriptCase {
    std::string code;     // one or more script lines
    std::string expected; // what the log gained, lines joined with "|" ("MESSAGE: text" for a box)
};

struct ScriptCabinet : MenuCabinet {
    using MenuCabinet::MenuCabinet;

    ScriptHost& Host() { return subsystems.scripts.host; }
    ScriptObject& LayoutObject() { return *Host().LayoutSlot().object; }
    // Runs the code in the layout slot (or plug-in slot `slot`) and answers the log lines it added,
    // joined with "|".
    std::string RunLayout(const std::string& code);
    std::string RunPlugin(int slot, const std::string& code);
    // Runs every case in order on the same engine, checking each one's log.
    void Check(const std::vector<ScriptCase>& cases);
};

} // namespace quelix::testing
