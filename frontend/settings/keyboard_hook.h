#pragma once
// The keyboard hook: counts presses of the coin keys "5" and "6" and of Escape for the whole system, so
// that they are seen while an emulator has the keyboard. Counters are atomic: the reader thread adds,
// the user-interface thread and the process watcher read. A press is reported once by
// IsCreditKeyPressed / IsEscapePressed (a latched press, never "held").
#include "platform/input/key_press_source.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace quelix {

class DebugOutput;

class KeyboardHook {
public:
    virtual ~KeyboardHook() = default;
    // Starts watching. window and mode are accepted for the callers' sake and not used.
    virtual int InstallKBHook(void* window, int mode) = 0;
    virtual void SetApplicationCode(uint32_t code) = 0;
    // Both coin counters become 0; presses not yet reported are forgotten too, so a coin or Escape
    // pressed in the menu is not taken for one pressed in the game launched next.
    virtual void ResetKeyCount() = 0;
    virtual int GetKey5Count() = 0;
    virtual int GetKey6Count() = 0;
    // True once for each coin-key press not reported before.
    virtual bool IsCreditKeyPressed() = 0;
    // True once for each Escape press not reported before.
    virtual bool IsEscapePressed() = 0;
    // Forgets presses not yet reported, counters untouched. Called before each game launch, so that an
    // Escape that closed a menu dialog does not end the game just started.
    virtual void ForgetUnreportedPresses() = 0;
    // False when no keyboard is read (none readable, no permission): the counters then stay 0
    // whatever is pressed, and a demo must not be ended for want of a coin nobody could see.
    virtual bool WatchesCoins() const { return true; }
};

// The application code the front end registers with SetApplicationCode.
inline constexpr uint32_t kQuelixApplicationCode = 0x51554C58; // "QULX"

// Counters fed by a KeyPressSource (the evdev reader in the real program). Without a source it only
// counts what Press is given, which is what tests use.
class CountingKeyboardHook : public KeyboardHook {
public:
    explicit CountingKeyboardHook(std::unique_ptr<KeyPressSource> source = nullptr);
    ~CountingKeyboardHook() override;

    int InstallKBHook(void* window, int mode) override;
    void SetApplicationCode(uint32_t code) override { applicationCode_ = code; }
    void ResetKeyCount() override;
    int GetKey5Count() override { return key5_.load(); }
    int GetKey6Count() override { return key6_.load(); }
    bool IsCreditKeyPressed() override { return TakeOne(unreportedCredits_); }
    bool IsEscapePressed() override { return TakeOne(unreportedEscapes_); }
    void ForgetUnreportedPresses() override;
    // Without a source (tests press by hand) the presses are what Press is given.
    bool WatchesCoins() const override { return !source_ || source_->Reading(); }

    // Counts one press (called from the source's thread).
    void Press(WatchedKey key);
    // Stops the source's thread (also done by the destructor).
    void Uninstall();

    bool Installed() const { return installed_; }
    uint32_t ApplicationCode() const { return applicationCode_; }

private:
    static bool TakeOne(std::atomic<int>& counter);

    std::unique_ptr<KeyPressSource> source_;
    std::atomic<int> key5_{0};
    std::atomic<int> key6_{0};
    std::atomic<int> unreportedCredits_{0};
    std::atomic<int> unreportedEscapes_{0};
    std::atomic<uint32_t> applicationCode_{0};
    bool installed_ = false;
};

// A hook for tests: nothing is watched; the test presses keys by hand.
class FakeKeyboardHook final : public CountingKeyboardHook {
public:
    void PressCoin1();
    void PressCoin2();
    void PressEscape();
    int installCalls = 0;
    // False: the hook stands for one that reads no keyboard at all.
    bool watching = true;
    bool WatchesCoins() const override { return watching; }
    int InstallKBHook(void* window, int mode) override {
        ++installCalls;
        return CountingKeyboardHook::InstallKBHook(window, mode);
    }
};

// The real hook: every keyboard of the system through evdev, read-only, not grabbed.
std::unique_ptr<KeyboardHook> MakeSystemKeyboardHook(DebugOutput& log);

} // namespace quelix
