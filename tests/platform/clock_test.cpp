// One table of cases that the machine's clock and the virtual clock must both pass, so code tested
// on the virtual clock keeps its meaning on the real one.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace quelix {
namespace {

template <typename C> class ClockContract : public ::testing::Test {
protected:
    C clock;
};

using Clocks = ::testing::Types<RealClock, VirtualClock>;
class ClockNames {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, RealClock> ? "Real" : "Virtual";
    }
};
TYPED_TEST_SUITE(ClockContract, Clocks, ClockNames);

// Stamps are compared by unsigned difference: "earlier" means a difference under half the range.
bool NotBefore(uint32_t later, uint32_t earlier) { return TicksSince(later, earlier) < 0x80000000u; }

TYPED_TEST(ClockContract, NeverGoesBack) {
    uint32_t previous = this->clock.Ticks();
    for (int i = 0; i < 10000; ++i) {
        uint32_t now = this->clock.Ticks();
        ASSERT_TRUE(NotBefore(now, previous)) << now << " after " << previous;
        previous = now;
    }
}

TYPED_TEST(ClockContract, SleepLetsAtLeastThatMuchTimePass) {
    for (uint32_t milliseconds : {0u, 1u, 15u}) {
        uint32_t before = this->clock.Ticks();
        this->clock.Sleep(milliseconds);
        EXPECT_GE(TicksSince(this->clock.Ticks(), before), milliseconds);
        EXPECT_TRUE(NotBefore(this->clock.Ticks(), before));
    }
}

TEST(TicksSince, CountsAcrossTheWrap) {
    struct Case {
        uint32_t now, then, since;
    };
    const Case cases[] = {
        {100, 40, 60}, {5, 0xFFFFFFFBu, 10}, {0, 0xFFFFFFFFu, 1}, {7, 7, 0}, {0x7FFFFFFFu, 0, 0x7FFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TicksSince(c.now, c.then), c.since) << c.now << " - " << c.then;
}

TEST(VirtualClock, ComparesStampsAcrossTheWrap) {
    VirtualClock clock(0xFFFFFFF0u);
    uint32_t before = clock.Ticks();
    clock.Advance(0x20);
    EXPECT_EQ(TicksSince(clock.Ticks(), before), 0x20u);
    clock.Sleep(5);
    EXPECT_EQ(TicksSince(clock.Ticks(), before), 0x25u);
    EXPECT_TRUE(NotBefore(clock.Ticks(), before));
}

} // namespace
} // namespace quelix
