// Any text either compiles or ends with a syntax error that has a number and a line.
#include "vbscript/builtin_registry.h"
#include "vbscript/internal/parser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto program = vbs::Parse(text);
        vbs::ParseOptions expression;
        expression.expressionOnly = true;
        (void)vbs::Parse(text, expression);
    } catch (const vbs::ScriptError& e) {
        if (e.number == 0 || e.line < 0)
            std::abort();
    }
    return 0;
}
