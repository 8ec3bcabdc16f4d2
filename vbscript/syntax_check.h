#pragma once
// Compiling a code text without running it: what a program that only inspects scripts (an owner's
// check of a cabinet) needs from the engine. The compiled tree stays behind the public face.
#include "vbscript/builtin_registry.h"

#include <optional>
#include <string_view>

namespace vbs {

// The compilation error of the text (its line and column from 0), or nothing when it compiles.
std::optional<ScriptError> CheckSyntax(std::string_view code);

} // namespace vbs
