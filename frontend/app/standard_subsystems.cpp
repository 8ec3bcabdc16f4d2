#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"

namespace quelix {

StandardSubsystems::StandardSubsystems(Services& services, FrontEndState& state, GameSession& game)
    : lists(services.files, services.clock, services.log, services.screen, state),
      layout(services.files, services.messages, services.log, services.clock, state),
      launcher(state, game, services.files, services.clock, services.log, services.hook, services.display),
      menu(services, state, lists, layout, launcher),
      frame(services, state, lists, layout, [this] {
          const ListView& view = menu.View();
          return MenuListView{view.Top(), view.Cursor(), view.Rows(), view.Selected(), view.Count()};
      }),
      media(services, state, services.audio ? *services.audio : ownAudio, frame) {}

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &menu;
    hooks.frame = &frame;
    hooks.media = &media;
    hooks.launch = &launcher;
    return hooks;
}

} // namespace quelix
