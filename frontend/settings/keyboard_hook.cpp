#include "frontend/settings/keyboard_hook.h"

namespace quelix {

CountingKeyboardHook::CountingKeyboardHook(std::unique_ptr<KeyPressSource> source)
    : source_(std::move(source)) {}

CountingKeyboardHook::~CountingKeyboardHook() {
    Uninstall();
}

int CountingKeyboardHook::InstallKBHook(void*, int) {
    if (installed_)
        return 1;
    installed_ = true;
    if (source_)
        source_->Start([this](WatchedKey key) { Press(key); });
    return 1;
}

void CountingKeyboardHook::Uninstall() {
    if (source_)
        source_->Stop();
    installed_ = false;
}

void CountingKeyboardHook::ResetKeyCount() {
    key5_.store(0);
    key6_.store(0);
    ForgetUnreportedPresses();
}

void CountingKeyboardHook::ForgetUnreportedPresses() {
    unreportedCredits_.store(0);
    unreportedEscapes_.store(0);
}

void CountingKeyboardHook::Press(WatchedKey key) {
    switch (key) {
    case WatchedKey::Coin5:
        key5_.fetch_add(1);
        unreportedCredits_.fetch_add(1);
        break;
    case WatchedKey::Coin6:
        key6_.fetch_add(1);
        unreportedCredits_.fetch_add(1);
        break;
    case WatchedKey::Escape:
        unreportedEscapes_.fetch_add(1);
        break;
    }
}

bool CountingKeyboardHook::TakeOne(std::atomic<int>& counter) {
    int value = counter.load();
    while (value > 0 && !counter.compare_exchange_weak(value, value - 1)) {
    }
    return value > 0;
}

void FakeKeyboardHook::PressCoin1() {
    Press(WatchedKey::Coin5);
}
void FakeKeyboardHook::PressCoin2() {
    Press(WatchedKey::Coin6);
}
void FakeKeyboardHook::PressEscape() {
    Press(WatchedKey::Escape);
}

std::unique_ptr<KeyboardHook> MakeSystemKeyboardHook(DebugOutput& log) {
    return std::make_unique<CountingKeyboardHook>(std::make_unique<EvdevKeyPressSource>(log));
}

} // namespace quelix
