#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"
#include "frontend/app/random_entry.h"
#include "platform/clock.h"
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
      launcher(state, game,
               LaunchServices{services.files, services.clock, services.log, services.processes, services.hook,
                              services.display, services.screen, services.pictures, services.text,
                              services.events},
               LaunchLookups{
                   [this](std::string_view rom) { return std::string(lists.Metadata().ParentOf(rom)); },
                   [this](std::string_view rom) { return std::string(lists.Metadata().TranslationOf(rom)); },
                   [this](std::string_view rom) { return lists.Vertical().IsVertical(rom); }},
               LaunchPeers{.plugins = &scripts.pluginHooks, .media = &media, .lighting = &lighting}),
      listShape(layout),
      navigation(state, lists.Lists(), listShape, NavigationServices{services.files, services.log},
                 NavigationPeers{.launch = &launcher,
                                 .plugins = &scripts.pluginHooks,
                                 .media = &media,
                                 .lighting = &lighting,
                                 .lists = &lists,
                                 .idle = &idle,
                                 .displayTextOf =
                                     [this](std::string_view rom) {
                                         return std::string(lists.Metadata().DisplayTitleOf(rom));
                                     },
                                 .titlesOf =
                                     [this](const StringList& roms, std::vector<std::string_view>& titles) {
                                         lists.Metadata().TitlesOf(roms, titles);
                                     }}),
      frame(services, state, lists, layout, [this] {
          const ListView& view = navigation.View();
          return MenuListView{view.Top(), view.Cursor(), view.Rows(), view.Selected(), view.Count()};
      }),
      media(services, state, services.audio ? *services.audio : ownAudio, frame),
      lightingDriver(LightingTransport(lightingTransport, ownLightingTransport)),
      lighting(lightingDriver, services.files, services.clock, services.log, services.screen, state,
               services.currentFolder),
      scripts(services, state, lists, layout, navigation, frame, launcher),
      idle(state, lists.Lists(),
           IdleServices{services.files, services.clock, services.log, services.screen, services.display,
                        services.pictures, services.processes, services.power ? *services.power : ownPower,
                        services.stopRequested, services.keyboard,
                        services.video ? services.video : &frame.OwnVideos()},
           IdlePeers{media, navigation, lighting, scripts.pluginHooks, lists, layout,
                     [&clock = services.clock](size_t count) { return RandomEntry(count, clock.Ticks()); }}) {}

ListShape LayoutListShape::Shape() const {
    ListShape shape;
    if (!layout_.HasObjectLayout())
        return shape;
    shape.generation = layout_.Generation();
    shape.verticalList = layout_.Globals().control == 1;
    const LayoutObject& list = layout_.Object(kKindListTxt);
    if (list.visible < 0 && list.nbitems > 0) {
        shape.rows = list.nbitems;
        // The selection bar stays on its row and the entries move under it.
        shape.fixedSelection = list.fixselection < 0;
        shape.fixedRow = list.selectionpos;
    }
    return shape;
}

void LayoutListShape::Click(int x, int y, ClickActionHandler& handler) {
    layout_.Zones().Click(x, y, handler);
}

Hooks StandardSubsystems::Wire() {
    Hooks hooks;
    hooks.lists = &lists;
    hooks.layout = &layout;
    hooks.navigation = &navigation;
    hooks.frame = &frame;
    hooks.media = &media;
    hooks.launch = &launcher;
    hooks.scripts = &scripts.layoutHooks;
    hooks.plugins = &scripts.pluginHooks;
    hooks.lighting = &lighting;
    hooks.idle = &idle;
    return hooks;
}

} // namespace quelix
