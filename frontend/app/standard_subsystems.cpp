#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"

namespace quelix {

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    return hooks;
}

void StandardSubsystems::Attach(FrontEnd& frontEnd) {
    lists.Attach(frontEnd);
}

} // namespace quelix
