#include "frontend/settings/key_down.h"

#include "frontend/settings/input_texts.h"
#include "frontend/settings/settings.h"
#include "formats/input/virtual_keys.h"
#include "platform/clock.h"

namespace quelix {

namespace {

// The player-2 side's directions, which become the menu's while the cocktail flip is on.
constexpr int32_t kFlippedDownCode = 'F';
constexpr int32_t kFlippedUpCode = 'R';

// Key messages carry codes 1 to 255. A role whose value was no number holds 0 and one above 255 holds
// a code no key sends: neither may be triggered by an event that carries such a code.
bool IsKeyCode(uint32_t virtualKey) {
    return virtualKey >= 1 && virtualKey <= static_cast<uint32_t>(VirtualKey::kMaxCode);
}

} // namespace

int TurboMoves(const HeldKey& held) {
    int moves = 1;
    if (held.singleStep)
        return moves;
    for (int threshold = 20; threshold <= 100; threshold += 20) {
        if (held.repeats > threshold)
            ++moves;
    }
    return moves;
}

KeyDownHandler::KeyDownHandler(const Settings& settings, ActionSink& actions, ControlListeners& listeners)
    : settings_(settings), actions_(actions), listeners_(listeners) {}

int32_t KeyDownHandler::EffectiveDown() const {
    return flipped_ ? kFlippedDownCode : settings_.actionKeys[kActionDown];
}

int32_t KeyDownHandler::EffectiveUp() const {
    return flipped_ ? kFlippedUpCode : settings_.actionKeys[kActionUp];
}

int32_t KeyDownHandler::EffectivePlayer1Start() const {
    return settings_.actionKeys[flipped_ ? kActionPlayer2Start : kActionPlayer1Start];
}

int32_t KeyDownHandler::EffectivePlayer2Start() const {
    return settings_.actionKeys[flipped_ ? kActionPlayer1Start : kActionPlayer2Start];
}

bool KeyDownHandler::Announce(std::string_view event) {
    listeners_.SendToPlugins(event);
    if (listeners_.ScriptHasControls()) {
        listeners_.SendToScript(event);
        return false;
    }
    return true;
}

void KeyDownHandler::Move(std::string_view event, Action action, int times) {
    if (!Announce(event))
        return;
    for (int i = 0; i < times; ++i)
        actions_.DoAction(action);
}

void KeyDownHandler::Coin(Action action, std::string_view event, uint32_t now) {
    // Coin switches bounce: a press too soon after the last coin that counted is not a coin.
    if (!coins_->DelayPassed(settings_.config, now))
        return;
    if (!Announce(event))
        return;
    coins_->Note(now);
    actions_.DoAction(action);
}

void KeyDownHandler::MenuKey(uint32_t virtualKey, const HeldKey& held, uint32_t now) {
    if (listeners_.ScriptWantsInput())
        listeners_.RunScriptInput();
    if (!IsKeyCode(virtualKey))
        return;
    const ActionKeyTable& keys = settings_.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    const bool vertical = listeners_.VerticalList();
    if (key == keys[kActionCoin1]) {
        Coin(Action::Coin1, texts::kEventCredit5, now);
    } else if (key == keys[kActionCoin2]) {
        Coin(Action::Coin2, texts::kEventCredit6, now);
    } else if (key == keys[kActionPlayer1Bt2]) {
        Move(texts::kEventPlayer1Button2, Action::RemoveEntry, 1);
    } else if (key == keys[kActionPlayer1Bt1]) {
        Move(texts::kEventPlayer1Button1, Action::AddEntry, 1);
    } else if (key == keys[kActionF11]) {
        actions_.DoAction(Action::Maintenance);
    } else if (key == EffectiveDown()) {
        if (vertical)
            Move(texts::kEventPlayer1Down, Action::NextEntry, TurboMoves(held));
        else
            Move(texts::kEventPlayer1Down, Action::NextPage, 1);
    } else if (key == EffectiveUp()) {
        if (vertical)
            Move(texts::kEventPlayer1Up, Action::PreviousEntry, TurboMoves(held));
        else
            Move(texts::kEventPlayer1Up, Action::PreviousPage, 1);
    } else if (key == keys[kActionRight]) {
        Move(texts::kEventPlayer1Right, vertical ? Action::NextPage : Action::NextEntry, 1);
    } else if (key == keys[kActionLeft]) {
        Move(texts::kEventPlayer1Left, vertical ? Action::PreviousPage : Action::PreviousEntry, 1);
    } else if (key == keys[kActionBackspace] || key == EffectivePlayer2Start()) {
        Move(texts::kEventPlayer2Start, Action::GoBack, 1);
    } else if (key == keys[kActionEnter] || key == EffectivePlayer1Start()) {
        Move(texts::kEventPlayer1Start, Action::Run, 1);
    }
}

void KeyDownHandler::OtherRoles(uint32_t virtualKey) {
    if (!IsKeyCode(virtualKey))
        return;
    const ActionKeyTable& keys = settings_.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    if (key == keys[kActionPlayer2Bt1]) {
        actions_.DoAction(Action::ConfigurationSelector);
    } else if (key == keys[kActionPlayer2Bt3]) {
        actions_.DoAction(Action::InformationSelector);
    } else if (key == keys[kActionFilterKey]) {
        actions_.DoAction(Action::FilterDialog);
    } else if (key == keys[kActionCustomKey1]) {
        actions_.DoAction(Action::CustomCommand1);
    } else if (key == keys[kActionCustomKey2]) {
        actions_.DoAction(Action::CustomCommand2);
    } else if (key == keys[kActionCustomKey3]) {
        actions_.DoAction(Action::CustomCommand3);
    } else if (key == keys[kActionPlayer1Bt3]) {
        actions_.DoAction(Action::UserListToggle);
    } else if (key == keys[kActionPlayer2Bt2]) {
        if (!settings_.config.COCKTAIL.No()) {
            flipped_ = !flipped_;
            actions_.DoAction(Action::CocktailFlip);
        } else {
            actions_.DoAction(Action::MusicToggle);
        }
    } else if (key == keys[kActionEscape]) {
        actions_.DoAction(Action::Leave);
    }
}

} // namespace quelix
