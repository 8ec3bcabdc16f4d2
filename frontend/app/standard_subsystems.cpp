#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"

namespace quelix {

StandardSubsystems::StandardSubsystems(Services& services, FrontEndState& state, GameSession& game)
    : lists(services.files, services.clock, services.log, services.screen, state),
      layout(services.files, services.messages, services.log, services.clock, state),
      launcher(state, game, services.files, services.clock, services.log, services.hook, services.display),
      menu(services, state, lists, layout, launcher),
      scripts(services, state, lists, layout, menu, launcher) {}

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &menu;
    hooks.frame = &menu;
    hooks.launch = &launcher;
    hooks.scripts = &scripts.layoutHooks;
    hooks.plugins = &scripts.pluginHooks;
    return hooks;
}

} // namespace quelix
