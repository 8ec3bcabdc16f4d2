#pragma once
// A transport without hardware: boards are plugged and unplugged by the test, and every report any
// board took is recorded in order with the board's product id. Thread-safe like the real one; a
// test can hold every write back (a slow board) to see what the driver queues meanwhile.
#include "platform/ledwiz/transport.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace quelix::ledwiz {

struct WrittenReport {
    uint16_t productId = 0;
    Report bytes{};
    bool operator==(const WrittenReport&) const = default;
};

class FakeTransport final : public Transport {
public:
    FakeTransport() = default;
    // A driver leaves a write that outlasts its limit to a thread of its own, which still holds a device
    // of this transport: held writes are let through and those devices awaited, so none is used after
    // the transport is gone.
    ~FakeTransport() override;
    FakeTransport(const FakeTransport&) = delete;
    FakeTransport& operator=(const FakeTransport&) = delete;

    // Product ids: 0xF0 + unit - 1 for an LED-Wiz, 7 to 10 for a GP-Wiz49.
    void Plug(uint16_t productId, bool notify = true);
    void Unplug(uint16_t productId, bool notify = true);
    // While held, every write waits (the board is slow); Release lets them through.
    void HoldWrites();
    void ReleaseWrites();

    std::vector<WrittenReport> Written();
    std::vector<Report> WrittenTo(uint16_t productId);
    void ClearWritten();
    int EnumerationCount();
    int OpenCount();
    int OpenHandleCount();

    std::vector<DeviceInfo> Enumerate() override;
    std::unique_ptr<Device> Open(const DeviceInfo& device) override;
    void WatchHotPlug(std::function<void()> changed) override;

private:
    class FakeDevice;
    bool WriteFrom(uint16_t productId, const Report& report);
    void Notify();

    std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable idle_; // a device closed or a write ended
    std::set<uint16_t> plugged_;
    std::vector<WrittenReport> written_;
    std::function<void()> changed_;
    bool held_ = false;
    int enumerations_ = 0;
    int opens_ = 0;
    int openHandles_ = 0;
    int writesInFlight_ = 0;
};

} // namespace quelix::ledwiz
