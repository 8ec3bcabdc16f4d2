#pragma once
// The boards through the system's HID layer (hidapi over hidraw). Hot-plug news comes from watching
// /dev for hidraw nodes that appear or vanish; a short settle delay lets udev set the node's
// permissions before the driver enumerates again.
#include "platform/ledwiz/transport.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace quelix::ledwiz {

class HidapiTransport final : public Transport {
public:
    HidapiTransport();
    ~HidapiTransport() override;

    std::vector<DeviceInfo> Enumerate() override;
    std::unique_ptr<Device> Open(const DeviceInfo& device) override;
    void WatchHotPlug(std::function<void()> changed) override;

private:
    void WatchLoop();

    bool initialised_ = false;
    std::mutex callbackMutex_;
    std::function<void()> changed_;
    int inotifyFd_ = -1;
    int stopFd_ = -1;
    std::thread watcher_;
};

} // namespace quelix::ledwiz
