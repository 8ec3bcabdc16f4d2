#pragma once
// The functions behind the script object's methods, one per name of script_method_list.h; they live
// in one file per family (script_methods_*.cpp).
#include "frontend/scripting/script_object.h"

namespace quelix::script_methods {

#define QX(name, least, most) vbs::Value name(ScriptCall& call);
#define QA(name, function, least, most)
#include "frontend/scripting/script_method_list.h"
#undef QX
#undef QA

} // namespace quelix::script_methods
