#include "frontend/app/standard_subsystems.h"

#include "frontend/app/front_end.h"
#include "frontend/app/random_entry.h"
#include "platform/clock.h"
#include "platform/ledwiz/hid/hidapi_transport.h"

#include <algorithm>
#include <cstdlib>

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
               LaunchPeers{
                   .plugins = &scripts.pluginHooks, .media = &media, .lighting = &lighting, .credits = &credits}),
      listShape(layout),
      navigation(state, lists.Lists(), listShape, NavigationServices{services.files, services.log},
                 NavigationPeers{.launch = &launcher,
                                 .plugins = &scripts.pluginHooks,
                                 .media = &media,
                                 .lighting = &lighting,
                                 .lists = &lists,
                                 .idle = &idle,
                                 .drawing = &navigationScreens,
                                 .displayTextOf =
                                     [this](std::string_view rom) {
                                         return std::string(lists.Metadata().DisplayTitleOf(rom));
                                     },
                                 .titlesOf =
                                     [this](const StringList& roms, std::vector<std::string_view>& titles) {
                                         lists.Metadata().TitlesOf(roms, titles);
                                     },
                                 .credits = &credits,
                                 .titlesGeneration = [this] { return lists.Metadata().fullList.Generation(); },
                                 .informationFileChosen =
                                     [this](const std::string& file) { frame.SetInformationFile(file); }}),
      navigationSprites{services.files, services.pictures, services.text, services.log},
      navigationScreens(navigation, services.display, services.screen, state, navigationSprites,
                        [this] { return layout.HasObjectLayout() ? layout.Globals().transparentKey : uint16_t{0}; }),
      frame(services, state, lists, layout, [this] {
          const ListView& view = navigation.View();
          return MenuListView{view.Top(), view.Cursor(), view.Rows(), view.Selected(), view.Count()};
      }),
      media(services, state, services.audio ? *services.audio : ownAudio, frame),
      lightingDriver(LightingTransport(lightingTransport, ownLightingTransport)),
      lighting(lightingDriver, services.files, services.clock, services.log, services.screen, state,
               services.currentFolder),
      scripts(services, state, lists, layout, navigation, frame, launcher, lighting),
      credits(state, game,
              CreditsServices{services.files, services.clock, services.log, services.hook, services.display},
              &lighting),
      idle(state, lists.Lists(),
           IdleServices{services.files, services.clock, services.log, services.screen, services.display,
                        services.pictures, services.processes, services.power ? *services.power : ownPower,
                        services.stopRequested, services.keyboard,
                        services.video ? services.video : &frame.OwnVideos(), services.joystick},
           IdlePeers{media, navigation, lighting, scripts.pluginHooks, lists, layout,
                     [&clock = services.clock](size_t count) { return RandomEntry(count, clock.Ticks()); }}) {
    frame.SetScriptFrame([this] { scripts.layoutHooks.RunFrameEvent(); },
                         [this] { return scripts.layoutHooks.DrawsEveryFrame(); });
    scripts.actions.credits = &credits;
    scripts.media.media = &media;
    const char* searchPath = std::getenv("PATH");
    layout.SetLegacyCheck([&services] { services.events.ShowCursor(true); }, searchPath ? searchPath : "");
    layout.SetLegacyScriptEvents([this] { scripts.layoutHooks.RunFrameEvent(); },
                                 [this](int layer) { scripts.layoutHooks.RunLayerEvent(layer); });
    frame.SetOverlay([this](Surface& back) { navigationScreens.DrawFilter(back); });
}

ListShape LayoutListShape::Shape() const {
    ListShape shape;
    if (layout_.HasLegacyLayout()) {
        // The text list's rows when it is on, else the picture list's; no rows leaves the default.
        const LegacyView& legacy = layout_.LegacyValues();
        const int32_t rows = legacy.On(LegacyElement::ListTxt) ? legacy.textListRows : legacy.pictureListRows;
        shape.generation = layout_.Generation();
        if (rows > 0)
            shape.rows = std::min(rows, kLegacyMaxRows);
        return shape;
    }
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
    hooks.credits = &credits;
    return hooks;
}

} // namespace quelix
