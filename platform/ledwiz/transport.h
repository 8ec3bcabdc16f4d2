#pragma once
// How the driver reaches the boards: a list of the attached devices of the boards' vendor, an open
// handle per device that takes whole output reports, and word when devices come or go. The system's
// HID layer is one implementation (hid/hidapi_transport.h); FakeTransport records the reports.
#include "platform/ledwiz/protocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quelix::ledwiz {

struct DeviceInfo {
    uint16_t productId = 0;
    std::string path;
};

class Device {
public:
    virtual ~Device() = default;
    // Writes one whole report; false when the device did not take it (gone, or an I/O error).
    virtual bool Write(const Report& report) = 0;
};

class Transport {
public:
    virtual ~Transport() = default;
    // The attached devices of vendor 0xFAFA. Costly on a real system: the driver calls it only when it
    // starts, at an explicit refresh and after a hot-plug notice, never per lamp call.
    virtual std::vector<DeviceInfo> Enumerate() = 0;
    // Null when the device cannot be opened (gone meanwhile, no permission).
    virtual std::unique_ptr<Device> Open(const DeviceInfo& device) = 0;
    // `changed` is called, from any thread, whenever a device of the vendor may have come or gone.
    // Called once, before any other call; a transport without hot-plug news ignores it.
    virtual void WatchHotPlug(std::function<void()> changed) { (void)changed; }
};

} // namespace quelix::ledwiz
