#include "vbscript/syntax_check.h"

#include "vbscript/internal/parser.h"

namespace vbs {

std::optional<ScriptError> CheckSyntax(std::string_view code) {
    try {
        Parse(code);
    } catch (const ScriptError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace vbs
