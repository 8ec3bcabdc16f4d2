#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"

namespace quelix {

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &menu;
    hooks.frame = &menu;
    hooks.launch = &launcher;
    return hooks;
}

void StandardSubsystems::Attach(FrontEnd& frontEnd) {
    lists.Attach(frontEnd);
    layout.Attach(frontEnd);
    menu.Attach(frontEnd);
    launcher.Attach(frontEnd);
}

} // namespace quelix
