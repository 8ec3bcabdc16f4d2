#pragma once
// Presses of the keys the keyboard hook watches, read from the kernel's input events on a thread of
// their own. Only the coin keys "5" and "6" and Escape are looked at; every other event is dropped at
// once and nothing is kept or logged. Auto-repeat is not a press.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

struct input_event;

namespace quelix {

class DebugOutput;

enum class WatchedKey { Coin5, Coin6, Escape };

// The watched key an event presses, if it is a key-down of one of them.
std::optional<WatchedKey> WatchedKeyOfEvent(const input_event& event);

using KeyPressCallback = std::function<void(WatchedKey)>;

class KeyPressSource {
public:
    virtual ~KeyPressSource() = default;
    // Starts the reader thread; each press calls onPress on that thread. False when already started.
    virtual bool Start(KeyPressCallback onPress) = 0;
    // Stops and joins the reader thread; safe to call twice.
    virtual void Stop() = 0;
    // Whether some device is being read, so that a press would be seen.
    virtual bool Reading() const { return true; }
};

// A source that reads on a thread of its own, woken through an event descriptor when it must stop.
// A derived source calls Stop in its own destructor, before its members go.
class ThreadedKeyPressSource : public KeyPressSource {
public:
    bool Start(KeyPressCallback onPress) override;
    void Stop() override;

protected:
    // The thread's body: returns once wakeFd_ becomes readable (or its input ends).
    virtual void Run() = 0;
    int wakeFd_ = -1;
    KeyPressCallback onPress_;

private:
    std::thread thread_;
};

// Reads raw input_event records from a file descriptor (a pipe in tests). The descriptor is borrowed:
// the caller closes it after Stop. The thread also ends when the other end is closed.
class StreamKeyPressSource final : public ThreadedKeyPressSource {
public:
    explicit StreamKeyPressSource(int fd);
    ~StreamKeyPressSource() override;

private:
    void Run() override;
    int fd_;
};

// What a scan of the device folder found, to tell why no keyboard is read.
struct DeviceScanTally {
    bool folderMissing = false;
    int devices = 0;          // event* files
    int refused = 0;          // opening them was refused (EACCES, EPERM)
    int failed = 0;           // they could not be opened for another reason
    int withoutKeys = 0;      // opened, but not a device with one of the watched keys
    int opened = 0;
};

enum class NoKeyboardCause {
    None,         // some keyboard is read
    NoFolder,     // no /dev/input at all (a container, for instance)
    NoDevice,     // the folder has no event devices
    NoPermission, // every device that could matter was refused: the user is not in group "input"
    NoKeyboard,   // devices are readable, but none has the coin or Escape keys
    Unreadable,   // the devices failed to open for other reasons
};

NoKeyboardCause CauseOfNoKeyboard(const DeviceScanTally& tally);
// The debug output's line for a cause ("" for None).
std::string NoKeyboardMessage(NoKeyboardCause cause, const std::string& folder);

// Every evdev device of a folder (normally /dev/input, files event*) that has one of the watched keys,
// opened read-only and never grabbed, so the focused program still gets its keys. Devices plugged in
// later are picked up by a rescan every few seconds. When no device can be read it says why once in
// the debug output (no folder, no device, no permission, no keyboard) and reports nothing.
class EvdevKeyPressSource final : public ThreadedKeyPressSource {
public:
    explicit EvdevKeyPressSource(DebugOutput& log, std::string folder = "/dev/input");
    ~EvdevKeyPressSource() override;

    // Number of devices being read (for tests and the log).
    int OpenDeviceCount() const { return openDevices_.load(); }
    bool Reading() const override { return OpenDeviceCount() > 0; }

private:
    void Run() override;
    DebugOutput& log_;
    std::string folder_;
    std::atomic<int> openDevices_{0};
    bool toldNoDevice_ = false;
};

} // namespace quelix
