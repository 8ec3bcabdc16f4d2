/*
 * Turns kernel input_event records into presses of the coin keys and Escape, and hands each press
 * to a callback on a reader thread. ThreadedKeyPressSource owns that thread and an eventfd. Start
 * creates the eventfd and runs the derived Run, and Stop writes to the eventfd so that Run's poll
 * returns, then joins the thread and closes the eventfd. StreamKeyPressSource decodes records from
 * one descriptor. EvdevKeyPressSource polls every evdev device in a folder that has a watched key,
 * rescans the folder every few seconds, and logs once, through CauseOfNoKeyboard and
 * NoKeyboardMessage, when no device can be read. Both sources filter events through
 * WatchedKeyOfEvent.
 */
#include "platform/input/key_press_source.h"

#include "platform/input/input_texts.h"
#include "platform/log.h"

#include <libevdev/libevdev.h>
#include <linux/input.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace quelix {

std::optional<WatchedKey> WatchedKeyOfEvent(const input_event& event) {
    // value 1 is a press; 0 a release and 2 the keyboard's auto-repeat, neither of which is a new press.
    if (event.type != EV_KEY || event.value != 1)
        return std::nullopt;
    // Events are matched by key code, not by character, so the main-row 5 and 6 count whatever the
    // layout is; keypad keys have other codes and are dropped.
    switch (event.code) {
    case KEY_5:
        return WatchedKey::Coin5;
    case KEY_6:
        return WatchedKey::Coin6;
    case KEY_ESC:
        return WatchedKey::Escape;
    default:
        return std::nullopt;
    }
}

namespace {

int MakeWakeFd() {
    // The counter starts at zero and the eventfd never blocks. A write adds to the counter and
    // makes the descriptor readable, and Run never reads it, so one Wake keeps it readable.
    return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void Wake(int fd) {
    const uint64_t one = 1;
    // The result of the write is not looked at; adding one to the zero counter is what makes poll
    // see the descriptor as readable.
    [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
}

bool IsWoken(const pollfd& entry) {
    // Errors and hang-ups count as a wake too, so a broken wake descriptor ends the loop rather
    // than making poll return at once forever.
    return (entry.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
}

} // namespace

bool ThreadedKeyPressSource::Start(KeyPressCallback onPress) {
    // A joinable thread means Start was already called; once Stop has joined it, Start may be
    // called again with a fresh eventfd.
    if (thread_.joinable())
        return false;
    wakeFd_ = MakeWakeFd();
    // Without an eventfd nothing starts, since the thread could then never be told to stop.
    if (wakeFd_ < 0)
        return false;
    onPress_ = std::move(onPress);
    // Run reads wakeFd_ and onPress_, so both are set before the thread exists.
    thread_ = std::thread([this] { Run(); });
    return true;
}

void ThreadedKeyPressSource::Stop() {
    if (!thread_.joinable())
        return;
    // The order is wake, then join, then close, so Run never polls a descriptor that is already
    // closed.
    Wake(wakeFd_);
    thread_.join();
    close(wakeFd_);
    wakeFd_ = -1;
}

// ---- Stream source -------------------------------------------------------------------------------

StreamKeyPressSource::StreamKeyPressSource(int fd) : fd_(fd) {}

StreamKeyPressSource::~StreamKeyPressSource() {
    // Stop runs here rather than in the base destructor, because Run belongs to this class and fd_
    // must stay valid while the thread runs.
    Stop();
}

void StreamKeyPressSource::Run() {
    // Records may arrive split across reads of a pipe; keep the partial tail.
    std::vector<char> pending;
    // Room for up to 64 whole records per read.
    char buffer[64 * sizeof(input_event)];
    // Reads once; false at the end of the stream or on an error.
    auto readSome = [&] {
        const ssize_t count = read(fd_, buffer, sizeof buffer);
        if (count < 0)
            return errno == EINTR || errno == EAGAIN;
        if (count == 0)
            return false; // the writer closed its end
        // Bytes are appended, whole records are decoded from the front, and the remainder is moved
        // to the front. For example, a read that brings one and a half records calls onPress at
        // most once and leaves half a record pending for the next read.
        pending.insert(pending.end(), buffer, buffer + count);
        size_t used = 0;
        while (pending.size() - used >= sizeof(input_event)) {
            input_event event;
            // memcpy is used because bytes inside the vector need not be aligned for input_event.
            std::memcpy(&event, pending.data() + used, sizeof event);
            used += sizeof event;
            if (std::optional<WatchedKey> key = WatchedKeyOfEvent(event))
                onPress_(*key);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        return true;
    };
    for (;;) {
        // The wake descriptor comes first so that a stop is seen before more input is handled; the
        // poll has no timeout.
        pollfd entries[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        if (poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (IsWoken(entries[0])) {
            // Records written before Stop are still counted, up to a bound so a busy writer cannot
            // keep Stop waiting.
            for (size_t drained = 0; drained < (1u << 20); drained += sizeof buffer) {
                pollfd data = {fd_, POLLIN, 0};
                // The zero timeout reads only what is already waiting; the loop ends once the
                // stream is empty, closed or failing.
                if (poll(&data, 1, 0) <= 0 || (data.revents & POLLIN) == 0 || !readSome())
                    break;
            }
            return;
        }
        // A hang-up or error also sets revents; the read then returns 0 or fails, and the thread
        // ends.
        if (entries[1].revents != 0 && !readSome())
            return;
    }
}

// ---- Evdev source --------------------------------------------------------------------------------

namespace {

// One open event device; path is how a rescan recognises a device it already has.
struct Device {
    std::string path;
    int fd = -1;
    libevdev* evdev = nullptr;
};

void CloseDevice(Device& device) {
    // The libevdev object is freed before its descriptor is closed. Both fields are reset, so a
    // second call does nothing and Run can find closed devices by fd < 0.
    if (device.evdev)
        libevdev_free(device.evdev);
    if (device.fd >= 0)
        close(device.fd);
    device.evdev = nullptr;
    device.fd = -1;
}

bool HasWatchedKey(libevdev* evdev) {
    return libevdev_has_event_type(evdev, EV_KEY) &&
           (libevdev_has_event_code(evdev, EV_KEY, KEY_5) || libevdev_has_event_code(evdev, EV_KEY, KEY_6) ||
            libevdev_has_event_code(evdev, EV_KEY, KEY_ESC));
}

// Opens the event devices of the folder not open yet that carry one of the watched keys.
DeviceScanTally ScanDevices(const std::string& folder, std::vector<Device>& devices) {
    DeviceScanTally tally;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        tally.folderMissing = true;
        return tally;
    }
    // On an error the iterator is the end iterator, and the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a prefix test: only names starting with "event" count.
        if (name.rfind("event", 0) != 0)
            continue;
        ++tally.devices;
        const std::string path = entry.path().string();
        bool known = false;
        for (const Device& device : devices)
            known = known || device.path == path;
        // A device that is already being read counts as opened, so a rescan that finds nothing new
        // still reports a keyboard.
        if (known) {
            ++tally.opened;
            continue;
        }
        Device device{path};
        device.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (device.fd < 0) {
            // Permission errors are kept apart from other open failures so that CauseOfNoKeyboard
            // can tell the user what to mend.
            ++(errno == EACCES || errno == EPERM ? tally.refused : tally.failed);
            continue;
        }
        // Devices without any of the three keys are closed at once, and a failed libevdev setup is
        // counted the same way.
        if (libevdev_new_from_fd(device.fd, &device.evdev) < 0 || !HasWatchedKey(device.evdev)) {
            ++tally.withoutKeys;
            CloseDevice(device);
            continue;
        }
        ++tally.opened;
        devices.push_back(device);
    }
    return tally;
}

// Reads what the device has; false when it is gone.
bool DrainDevice(Device& device, const KeyPressCallback& onPress) {
    // Reads until the kernel has nothing more. After a sync status, libevdev hands out the
    // resynchronising events in sync mode until -EAGAIN, and then normal reading resumes within
    // the same call.
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event event;
        const int result = libevdev_next_event(device.evdev, flags, &event);
        if (result == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                flags = LIBEVDEV_READ_FLAG_NORMAL;
                continue;
            }
            return true;
        }
        if (result == LIBEVDEV_READ_STATUS_SYNC) {
            // Events were dropped by the kernel; the resynchronisation reports the keys' new states.
            flags = LIBEVDEV_READ_FLAG_SYNC;
        } else if (result != LIBEVDEV_READ_STATUS_SUCCESS) {
            // Any other result means the device is gone or broken, and the caller closes it.
            return false;
        }
        // Resync events pass through the same filter, so a watched key that went down while events
        // were being dropped is reported as a press.
        if (std::optional<WatchedKey> key = WatchedKeyOfEvent(event))
            onPress(*key);
    }
}

// Both the poll timeout and the shortest time between folder checks.
constexpr int kRescanMilliseconds = 3000;

} // namespace

NoKeyboardCause CauseOfNoKeyboard(const DeviceScanTally& tally) {
    // An open device wins; the other checks go from the folder down, and a refusal is preferred
    // over other failures. For example, 3 devices with 1 refused and 2 without keys give
    // NoPermission.
    if (tally.opened > 0)
        return NoKeyboardCause::None;
    if (tally.folderMissing)
        return NoKeyboardCause::NoFolder;
    if (tally.devices == 0)
        return NoKeyboardCause::NoDevice;
    // One refused device may be the keyboard: say what the user can mend.
    if (tally.refused > 0)
        return NoKeyboardCause::NoPermission;
    if (tally.failed > 0)
        return NoKeyboardCause::Unreadable;
    return NoKeyboardCause::NoKeyboard;
}

std::string NoKeyboardMessage(NoKeyboardCause cause, const std::string& folder) {
    std::string_view head;
    switch (cause) {
    case NoKeyboardCause::None:
        return {};
    case NoKeyboardCause::NoFolder:
        head = kHookNoFolder;
        break;
    case NoKeyboardCause::NoDevice:
        head = kHookNoDevice;
        break;
    case NoKeyboardCause::NoPermission:
        head = kHookNoPermission;
        break;
    case NoKeyboardCause::NoKeyboard:
        head = kHookNoKeyboard;
        break;
    case NoKeyboardCause::Unreadable:
        head = kHookUnreadable;
        break;
    }
    // For example, NoDevice with "/dev/input" gives kHookNoDevice, then "/dev/input", then
    // kHookNotSeen.
    return std::string(head) + folder + std::string(kHookNotSeen);
}

EvdevKeyPressSource::EvdevKeyPressSource(DebugOutput& log, std::string folder)
    : log_(log), folder_(std::move(folder)) {}

EvdevKeyPressSource::~EvdevKeyPressSource() {
    Stop();
}

void EvdevKeyPressSource::Run() {
    using Clock = std::chrono::steady_clock;
    std::vector<Device> devices;
    // A device plugged in or out changes the folder; only then is it worth opening devices again.
    std::optional<std::filesystem::file_time_type> scannedTime;
    auto scan = [&] {
        std::error_code error;
        const auto folderTime = std::filesystem::last_write_time(folder_, error);
        // An unchanged folder time skips the scan; when the time cannot be read, the scan runs
        // every time.
        if (!error && scannedTime == folderTime)
            return;
        if (!error)
            scannedTime = folderTime;
        const DeviceScanTally tally = ScanDevices(folder_, devices);
        // Stored atomically because Reading and OpenDeviceCount are called from other threads.
        openDevices_.store(static_cast<int>(devices.size()));
        const NoKeyboardCause cause = CauseOfNoKeyboard(tally);
        // toldNoDevice_ is never reset, so the message is written at most once in the source's
        // life, even when keyboards come and go.
        if (cause != NoKeyboardCause::None && !toldNoDevice_) {
            toldNoDevice_ = true;
            log_.Write(NoKeyboardMessage(cause, folder_));
        }
    };
    scan();
    Clock::time_point lastScan = Clock::now();
    std::vector<pollfd> entries;
    for (;;) {
        // The entries are rebuilt on each turn because the set of devices changes; entry i + 1
        // belongs to devices[i].
        entries.assign(1, {wakeFd_, POLLIN, 0});
        for (const Device& device : devices)
            entries.push_back({device.fd, POLLIN, 0});
        // The timeout makes the loop turn at least every few seconds, so the rescan below runs
        // even when there is no input.
        const int result = poll(entries.data(), entries.size(), kRescanMilliseconds);
        if (result < 0 && errno != EINTR)
            break;
        if (IsWoken(entries[0]))
            break;
        bool lost = false;
        for (size_t i = 1; i < entries.size(); ++i) {
            // devices is not changed inside this loop, so the offset of one stays in step with
            // entries.
            Device& device = devices[i - 1];
            if (entries[i].revents == 0)
                continue;
            // Revents without POLLIN (a hang-up or an error), or a failed drain, close the device;
            // removal waits until after the loop so that the indices stay valid.
            if ((entries[i].revents & POLLIN) == 0 || !DrainDevice(device, onPress_)) {
                CloseDevice(device);
                lost = true;
            }
        }
        if (lost) {
            std::erase_if(devices, [](const Device& device) { return device.fd < 0; });
            openDevices_.store(static_cast<int>(devices.size()));
        }
        if (Clock::now() - lastScan >= std::chrono::milliseconds(kRescanMilliseconds)) {
            scan();
            lastScan = Clock::now();
        }
    }
    // On stop every handle is closed and the count drops to zero, so Reading turns false.
    for (Device& device : devices)
        CloseDevice(device);
    openDevices_.store(0);
}

} // namespace quelix
