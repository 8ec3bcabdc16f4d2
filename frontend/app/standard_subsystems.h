#pragma once
// The subsystems a real front end runs with, made and wired together in one place, so that the
// program and the test driver run the same front end.
#include "frontend/app/basic_launcher.h"
#include "frontend/app/basic_menu.h"
#include "frontend/app/hooks.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"

namespace quelix {

class FrontEnd;

struct StandardSubsystems {
    ListSubsystem lists;
    LayoutSubsystem layout;
    BasicMenu menu{lists, layout};
    BasicLauncher launcher;

    // The hooks to construct the front end with.
    Hooks Wire();
    // Once the front end exists, before StartFrontEnd.
    void Attach(FrontEnd& frontEnd);
};

} // namespace quelix
