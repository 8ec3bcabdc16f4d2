#pragma once
// A key press of the main window turned into the menu's actions, by the action key table of the keys
// file. The window procedure counts the press, notes the time and offers it to the layers first;
// what reaches the menu comes here in two stages:
//  - the menu's own keys (coins, favourites, maintenance, directions, back and run), the first that
//    matches, only while no modal screen holds the keys;
//  - then the other roles (selectors, filter, custom commands, favourites list, cocktail flip or
//    music, leaving), the first that matches, unless a selector or the list overlay has the keys.
// A code given to a role of each stage triggers both.
#include "frontend/settings/action.h"
#include "frontend/settings/credits.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelix {

struct Settings;

// What the controls tell the script engines, and the one thing of the layout they read.
class ControlListeners {
public:
    virtual ~ControlListeners() = default;
    // An event name for every loaded plug-in.
    virtual void SendToPlugins(std::string_view /*event*/) {}
    // The layout script took the controls (CONTROLSCRIPT): events go to it instead of the actions.
    virtual bool ScriptHasControls() const { return false; }
    virtual void SendToScript(std::string_view /*event*/) {}
    // The layout script asked for input events (INPUTSCRIPT); its input event runs before each key
    // press of the menu and each joystick poll.
    virtual bool ScriptWantsInput() const { return false; }
    virtual void RunScriptInput() {}
    // The layout lists vertically (its control value 1): Down and Up move by one entry, Right and Left
    // by page; otherwise the other way round.
    virtual bool VerticalList() const { return true; }
};

// How a held key stands when it repeats.
struct HeldKey {
    int repeats = 0;         // key-downs in a row without a key-up
    bool singleStep = true;  // each press counts as one (no turbo)
};

class KeyDownHandler {
public:
    KeyDownHandler(const Settings& settings, ActionSink& actions, ControlListeners& listeners);
    KeyDownHandler(const KeyDownHandler&) = delete; // the clock pointer may point into it
    KeyDownHandler& operator=(const KeyDownHandler&) = delete;

    // The first stage, for a key the menu received.
    void MenuKey(uint32_t virtualKey, const HeldKey& held, uint32_t now);
    // The second stage.
    void OtherRoles(uint32_t virtualKey);

    // The cocktail flip: while on, "F" and "R" are down and up and the start buttons swap.
    bool CocktailFlipped() const { return flipped_; }
    int32_t EffectiveDown() const;
    int32_t EffectiveUp() const;
    int32_t EffectivePlayer1Start() const;
    int32_t EffectivePlayer2Start() const;

    // The coin keys debounce on the credit count's clock, so that coins the keyboard hook counted
    // during a game restart it too. Until then the handler keeps a clock of its own.
    void UseCoinClock(CoinClock& coins) { coins_ = &coins; }

    // Announces an event; true when the front end carries the action out itself (the layout script
    // has not taken the controls).
    bool Announce(std::string_view event);

private:
    void Coin(Action action, std::string_view event, uint32_t now);
    void Move(std::string_view event, Action action, int times);

    const Settings& settings_;
    ActionSink& actions_;
    ControlListeners& listeners_;
    bool flipped_ = false;
    CoinClock ownCoins_;
    CoinClock* coins_ = &ownCoins_;
};

// How many moves a press of Down or Up makes on a vertical list: one, and while the key repeats
// without single steps one more above each of 20, 40, 60, 80 and 100 repeats.
int TurboMoves(const HeldKey& held);

} // namespace quelix
