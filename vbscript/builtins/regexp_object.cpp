// New RegExp: placeholder registration until the matcher lands.
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {
void RegisterRegExp(BuiltinRegistry&) {}
} // namespace vbs::builtins
