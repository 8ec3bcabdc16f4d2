// The power-off request as logind receives it over the system bus.
#include "platform/power/power_control.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(PowerControlTest, AsksLogindToPowerOffWithoutInteraction) {
    FakeSystemBus bus;
    LogindPowerControl power(bus);
    std::string why;
    EXPECT_TRUE(power.PowerOff(&why));
    ASSERT_EQ(bus.calls.size(), 1u);
    const BusMethodCall& call = bus.calls[0];
    EXPECT_EQ(call.destination, "org.freedesktop.login1");
    EXPECT_EQ(call.path, "/org/freedesktop/login1");
    EXPECT_EQ(call.interface, "org.freedesktop.login1.Manager");
    EXPECT_EQ(call.member, "PowerOff");
    EXPECT_FALSE(call.flag); // nobody is at a cabinet to type an administrator's password
}

TEST(PowerControlTest, ARefusalComesBackWithTheBusesWords) {
    FakeSystemBus bus;
    bus.refuse = true;
    LogindPowerControl power(bus);
    std::string why;
    EXPECT_FALSE(power.PowerOff(&why));
    EXPECT_EQ(why, bus.refusal);

    RefusingPowerControl none;
    EXPECT_FALSE(none.PowerOff(&why));
    EXPECT_EQ(none.requests, 1);
}

} // namespace
} // namespace quelix
