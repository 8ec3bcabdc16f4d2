#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"
#include "platform/ledwiz/hid/hidapi_transport.h"

namespace quelix {

namespace {

ledwiz::Transport& LightingTransport(ledwiz::Transport* given, std::unique_ptr<ledwiz::Transport>& own) {
    if (given)
        return *given;
    own = std::make_unique<ledwiz::HidapiTransport>();
    return *own;
}

} // namespace

StandardSubsystems::StandardSubsystems(Services& services, FrontEndState& state, GameSession& game,
                                       ledwiz::Transport* lightingTransport)
    : lists(services.files, services.clock, services.log, services.screen, state),
      layout(services.files, services.messages, services.log, services.clock, state),
      launcher(state, game, services.files, services.clock, services.log, services.hook, services.display),
      menu(services, state, lists, layout, launcher),
      lightingDriver(LightingTransport(lightingTransport, ownLightingTransport)),
      lighting(lightingDriver, services.files, services.clock, services.log, services.screen, state,
               services.currentFolder) {}

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &menu;
    hooks.frame = &menu;
    hooks.launch = &launcher;
    hooks.lighting = &lighting;
    return hooks;
}

} // namespace quelix
