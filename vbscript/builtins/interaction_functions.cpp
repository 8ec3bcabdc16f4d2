// MsgBox and InputBox: the host shows them (or records them, or writes them out).
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {
namespace {

// A title left out shows the engine's name, as the Windows engine does.
constexpr const char* kDefaultTitle = "VBScript";

Value MsgBox(Context& c, std::span<Value> a) {
    const std::string prompt = Text(c, a[0]);
    const int32_t buttons = OptionalLong(c, a, 1, 0);
    const std::string title = Given(a, 2) ? Text(c, a[2]) : kDefaultTitle;
    return Value::Integer(static_cast<int16_t>(c.GetHost().MsgBox(prompt, buttons, title)));
}

Value InputBox(Context& c, std::span<Value> a) {
    const std::string prompt = Text(c, a[0]);
    const std::string title = Given(a, 1) ? Text(c, a[1]) : kDefaultTitle;
    const std::string defaultText = Given(a, 2) ? Text(c, a[2]) : "";
    std::optional<std::string> answer = c.GetHost().InputBox(prompt, title, defaultText);
    return Value::String(answer ? std::move(*answer) : std::string());
}

} // namespace

void RegisterInteractionFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("MsgBox", MsgBox, 1, 5);
    registry.AddFunction("InputBox", InputBox, 1, 7);
}

} // namespace vbs::builtins
