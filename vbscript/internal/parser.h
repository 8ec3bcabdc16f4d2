#pragma once
// Compiles a code text into a Program. Syntax errors throw ScriptError with the line (from 0).
#include "vbscript/internal/ast.h"

#include <memory>
#include <string_view>

namespace vbs {

struct ParseOptions {
    // Execute and Eval inside a procedure see its local variables.
    const Procedure* outerScope = nullptr;
    // Eval: the text is one expression.
    bool expressionOnly = false;
};

std::shared_ptr<Program> Parse(std::string_view code, const ParseOptions& options = {});

// Deepest nesting of blocks and expressions a text may have before it is refused with error 28.
inline constexpr int kMaxNesting = 200;

} // namespace vbs
