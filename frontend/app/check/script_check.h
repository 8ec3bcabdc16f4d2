#pragma once
// Whether a sectioned script (a layout's "Quelix.vbs", a plug-in) would compile, without running it:
// each event's code is cut from the file as the script host cuts it (common functions, a line break,
// the event's body) and compiled. Problems are told by the line of the file they are on.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct ScriptProblem {
    int line = 0; // 1-based line of the file; 0 when the problem is the file's as a whole
    std::string text;
};

// The event names of a layout script and of a plug-in, in the order the host prepares them.
std::span<const std::string_view> LayoutScriptEvents();
std::span<const std::string_view> PluginEvents();

// Every problem of the script text, in the order of the file's lines; one problem a line.
std::vector<ScriptProblem> CheckScriptText(std::string_view text, std::span<const std::string_view> events);

} // namespace quelix
