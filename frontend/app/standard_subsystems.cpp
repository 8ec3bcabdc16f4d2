#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"

namespace quelix {

StandardSubsystems::StandardSubsystems(Services& services, FrontEndState& state, GameSession& game)
    : lists(services.files, services.clock, services.log, services.screen, state),
      layout(services.files, services.messages, services.log, services.clock, state),
      launcher(state, game,
               LaunchServices{services.files, services.clock, services.log, services.processes, services.hook,
                              services.display, services.screen, services.pictures, services.text,
                              services.events},
               LaunchLookups{
                   [this](std::string_view rom) { return std::string(lists.Metadata().ParentOf(rom)); },
                   [this](std::string_view rom) { return std::string(lists.Metadata().TranslationOf(rom)); },
                   [this](std::string_view rom) { return lists.Vertical().IsVertical(rom); }}),
      menu(services, state, lists, layout, launcher) {}

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &menu;
    hooks.frame = &menu;
    hooks.launch = &launcher;
    return hooks;
}

} // namespace quelix
