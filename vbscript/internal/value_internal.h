#pragma once
// Engine-internal helpers around values: the context of the run in progress (for default properties
// reached from conversions), and deferred deletion.
#include "vbscript/value.h"

namespace vbs {

class Context;

Context* CurrentContext();
// Sets the context of the run in progress; answers the previous one.
Context* SetCurrentContext(Context* context);

} // namespace vbs
