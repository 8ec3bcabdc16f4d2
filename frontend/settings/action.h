#pragma once
// The menu's actions as the controls hand them on: keys, the joystick and the mouse end in one of
// these, and what each does is the menu's business (navigation, launching, leaving, credits). Tests
// put a recording sink in place of the menu and read what the controls asked for.
#include <cstdint>
#include <string_view>

namespace quelix {

enum class Action : uint8_t {
    NextEntry,
    PreviousEntry,
    NextPage, // next page, or next letter with PAGEJUMPLETTER
    PreviousPage,
    Run,    // run the selected entry, or enter it
    GoBack, // back one configuration, stop media
    AddEntry,
    RemoveEntry,
    Maintenance, // F11: the maintenance program, when one is set
    ConfigurationSelector,
    InformationSelector,
    FilterDialog,
    CustomCommand1,
    CustomCommand2,
    CustomCommand3,
    UserListToggle,
    CocktailFlip, // the flip was toggled: the display turns with it
    MusicToggle,  // stop or restart the background music
    Leave,        // Escape: leave the front end (exit password, switching off)
    Coin1,        // an accepted coin of mechanism 1 (key "5")
    Coin2,
};

inline constexpr int kActionCount = static_cast<int>(Action::Coin2) + 1;

// The action's name as logs and tests write it ("NextEntry").
std::string_view ActionName(Action action);

// Where the controls hand their actions on.
class ActionSink {
public:
    virtual ~ActionSink() = default;
    virtual void DoAction(Action action) = 0;
};

} // namespace quelix
