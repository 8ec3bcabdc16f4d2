#pragma once
// What layout scripts and plug-ins share when their file is made into event code: the declaration
// messages, the common functions (or the statement that reports their missing end) and each
// event's code with the declared names rewritten.
#include "formats/plugins/sectioned_script.h"

#include <string>
#include <string_view>

namespace quelix {

class DebugOutput;
class MessageBoxes;

class ScriptPreparation {
public:
    ScriptPreparation(MessageBoxes& messages, DebugOutput& log, std::string_view source);

    // Reads the global variables (none when the section has no end). False when a declaration was
    // refused: its message box was shown and nothing of the file may run.
    bool ReadVariables(Declarations& out);
    // The common functions, once the variables are read.
    void ReadCommonFunctions(const Declarations& variables);
    // The code of an event section: nothing when its header is missing (`present` false), the
    // statement reporting its missing end, or common functions + "\r\n" + body, rewritten.
    std::string EventCode(std::string_view eventName, const Declarations& variables, bool* present = nullptr);

private:
    std::string Rewrite(std::string_view code, const Declarations& variables);

    MessageBoxes& messages_;
    DebugOutput& log_;
    std::string_view source_;
    std::string common_;
};

// A statement that shows the text in a message box when it runs, with its line break.
std::string ShowMessageStatement(std::string_view text);

} // namespace quelix
