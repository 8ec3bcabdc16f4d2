// The system's HID transport on whatever machine runs the tests: it starts and stops cleanly (its
// hot-plug watcher included), lists only the boards' vendor, and several may live at once.
#include "platform/ledwiz/driver.h"
#include "platform/ledwiz/hid/hidapi_transport.h"

#include <gtest/gtest.h>

namespace quelix::ledwiz {
namespace {

TEST(HidapiTransportTest, StartsListsAndStops) {
    HidapiTransport first;
    HidapiTransport second; // hidapi's process-wide set-up is shared, not torn down by the first
    for (const DeviceInfo& device : first.Enumerate())
        EXPECT_FALSE(device.path.empty());
    EXPECT_EQ(first.Enumerate().size(), second.Enumerate().size());
    EXPECT_EQ(first.Open(DeviceInfo{0xF0, "/nonexistent/hidraw"}), nullptr);
}

TEST(HidapiTransportTest, ADriverOverItNeverFails) {
    HidapiTransport transport;
    Driver driver(transport);
    driver.InitLedWizards();
    driver.AllLedOff();
    EXPECT_TRUE(driver.Flush());
    EXPECT_EQ(driver.GpWizSetMode(3, 1, std::chrono::milliseconds(10)), GpWizResult::Absent);
}

} // namespace
} // namespace quelix::ledwiz
