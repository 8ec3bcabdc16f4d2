#include "platform/ledwiz/fake_transport.h"

#include <chrono>
#include <cstdio>

namespace quelix::ledwiz {

class FakeTransport::FakeDevice final : public Device {
public:
    FakeDevice(FakeTransport& owner, uint16_t productId) : owner_(owner), productId_(productId) {}
    ~FakeDevice() override {
        std::lock_guard lock(owner_.mutex_);
        --owner_.openHandles_;
        // Under the lock: the transport's destructor may end as soon as it sees the count.
        owner_.idle_.notify_all();
    }
    bool Write(const Report& report) override { return owner_.WriteFrom(productId_, report); }

private:
    FakeTransport& owner_;
    uint16_t productId_;
};

FakeTransport::~FakeTransport() {
    std::unique_lock lock(mutex_);
    held_ = false;
    released_.notify_all();
    idle_.wait_for(lock, std::chrono::seconds(10), [&] { return openHandles_ == 0 && writesInFlight_ == 0; });
}

void FakeTransport::Plug(uint16_t productId, bool notify) {
    {
        std::lock_guard lock(mutex_);
        plugged_.insert(productId);
    }
    if (notify)
        Notify();
}

void FakeTransport::Unplug(uint16_t productId, bool notify) {
    {
        std::lock_guard lock(mutex_);
        plugged_.erase(productId);
    }
    released_.notify_all();
    if (notify)
        Notify();
}

void FakeTransport::HoldWrites() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void FakeTransport::ReleaseWrites() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

std::vector<WrittenReport> FakeTransport::Written() {
    std::lock_guard lock(mutex_);
    return written_;
}

std::vector<Report> FakeTransport::WrittenTo(uint16_t productId) {
    std::lock_guard lock(mutex_);
    std::vector<Report> reports;
    for (const auto& written : written_)
        if (written.productId == productId)
            reports.push_back(written.bytes);
    return reports;
}

void FakeTransport::ClearWritten() {
    std::lock_guard lock(mutex_);
    written_.clear();
}

int FakeTransport::EnumerationCount() {
    std::lock_guard lock(mutex_);
    return enumerations_;
}

int FakeTransport::OpenCount() {
    std::lock_guard lock(mutex_);
    return opens_;
}

int FakeTransport::OpenHandleCount() {
    std::lock_guard lock(mutex_);
    return openHandles_;
}

std::vector<DeviceInfo> FakeTransport::Enumerate() {
    std::lock_guard lock(mutex_);
    ++enumerations_;
    std::vector<DeviceInfo> devices;
    for (uint16_t productId : plugged_) {
        char path[32];
        std::snprintf(path, sizeof path, "fake:%04x", productId);
        devices.push_back({productId, path});
    }
    return devices;
}

std::unique_ptr<Device> FakeTransport::Open(const DeviceInfo& device) {
    std::lock_guard lock(mutex_);
    if (!plugged_.contains(device.productId))
        return nullptr;
    ++opens_;
    ++openHandles_;
    return std::make_unique<FakeDevice>(*this, device.productId);
}

void FakeTransport::WatchHotPlug(std::function<void()> changed) {
    std::lock_guard lock(mutex_);
    changed_ = std::move(changed);
}

bool FakeTransport::WriteFrom(uint16_t productId, const Report& report) {
    std::unique_lock lock(mutex_);
    ++writesInFlight_;
    released_.wait(lock, [&] { return !held_ || !plugged_.contains(productId); });
    const bool taken = plugged_.contains(productId);
    if (taken)
        written_.push_back({productId, report});
    --writesInFlight_;
    idle_.notify_all();
    return taken;
}

void FakeTransport::Notify() {
    std::function<void()> changed;
    {
        std::lock_guard lock(mutex_);
        changed = changed_;
    }
    if (changed)
        changed();
}

} // namespace quelix::ledwiz
