#include "platform/ledwiz/hid/hidapi_transport.h"

#include <hidapi.h>

#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace quelix::ledwiz {

namespace {

class HidapiDevice final : public Device {
public:
    explicit HidapiDevice(hid_device* handle) : handle_(handle) {}
    ~HidapiDevice() override { hid_close(handle_); }
    bool Write(const Report& report) override {
        return hid_write(handle_, report.data(), report.size()) == static_cast<int>(report.size());
    }

private:
    hid_device* handle_;
};

// udev needs a moment after a node appears to give it the group and mode of its rule.
constexpr int kSettleMs = 300;

// hidapi's set-up is process-wide: the last transport to go takes it down.
std::mutex gInitMutex;
int gInitCount = 0;

bool AcquireHidapi() {
    std::lock_guard lock(gInitMutex);
    if (gInitCount == 0 && hid_init() != 0)
        return false;
    ++gInitCount;
    return true;
}

void ReleaseHidapi() {
    std::lock_guard lock(gInitMutex);
    if (--gInitCount == 0)
        hid_exit();
}

} // namespace

HidapiTransport::HidapiTransport() {
    initialised_ = AcquireHidapi();
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    stopFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotifyFd_ >= 0 && stopFd_ >= 0 && inotify_add_watch(inotifyFd_, "/dev", IN_CREATE | IN_DELETE | IN_ATTRIB) >= 0)
        watcher_ = std::thread([this] { WatchLoop(); });
}

HidapiTransport::~HidapiTransport() {
    if (watcher_.joinable()) {
        const uint64_t one = 1;
        (void)!write(stopFd_, &one, sizeof one);
        watcher_.join();
    }
    if (inotifyFd_ >= 0)
        close(inotifyFd_);
    if (stopFd_ >= 0)
        close(stopFd_);
    if (initialised_)
        ReleaseHidapi();
}

std::vector<DeviceInfo> HidapiTransport::Enumerate() {
    std::vector<DeviceInfo> devices;
    if (!initialised_)
        return devices;
    hid_device_info* list = hid_enumerate(kVendorId, 0);
    for (hid_device_info* info = list; info; info = info->next)
        if (info->path)
            devices.push_back({info->product_id, info->path});
    hid_free_enumeration(list);
    return devices;
}

std::unique_ptr<Device> HidapiTransport::Open(const DeviceInfo& device) {
    if (!initialised_)
        return nullptr;
    hid_device* handle = hid_open_path(device.path.c_str());
    if (!handle)
        return nullptr;
    return std::make_unique<HidapiDevice>(handle);
}

void HidapiTransport::WatchHotPlug(std::function<void()> changed) {
    // Taken by the watcher around each call too, so that once this returns no old callback runs.
    std::lock_guard lock(callbackMutex_);
    changed_ = std::move(changed);
}

void HidapiTransport::WatchLoop() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{inotifyFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        bool hidraw = false;
        ssize_t length;
        while ((length = read(inotifyFd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::strncmp(event->name, "hidraw", 6) == 0)
                    hidraw = true;
                at += sizeof(inotify_event) + event->len;
            }
        }
        if (!hidraw)
            continue;
        pollfd stop = {stopFd_, POLLIN, 0};
        if (poll(&stop, 1, kSettleMs) > 0)
            return;
        // Whatever else arrived while settling belongs to the same change.
        while (read(inotifyFd_, buffer, sizeof buffer) > 0) {
        }
        std::lock_guard lock(callbackMutex_);
        if (changed_)
            changed_();
    }
}

} // namespace quelix::ledwiz
