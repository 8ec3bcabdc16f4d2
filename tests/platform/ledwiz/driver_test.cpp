// Every driver operation through the fake transport, checked as the wire bytes each board took.
#include "platform/ledwiz/driver.h"
#include "platform/ledwiz/fake_transport.h"

#include <gtest/gtest.h>

#include <thread>

namespace quelix::ledwiz {
namespace {

constexpr uint16_t kBoard1 = 0xF0;
constexpr uint16_t kBoard2 = 0xF1;
constexpr uint16_t kBoard16 = 0xFF;

Report Sba(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t speed) {
    return {0, 64, b1, b2, b3, b4, speed, 0, 0};
}
Report Pba8(uint8_t level) {
    return {0, level, level, level, level, level, level, level, level};
}
std::vector<Report> PbaAll(uint8_t level) {
    return {Pba8(level), Pba8(level), Pba8(level), Pba8(level)};
}
std::vector<Report> Then(std::vector<Report> first, const std::vector<Report>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        fake.Plug(kBoard1, false);
        fake.Plug(kBoard16, false);
    }
    Driver& Make() {
        driver = std::make_unique<Driver>(fake, DriverOptions{std::chrono::microseconds(0)});
        return *driver;
    }
    std::vector<Report> To(uint16_t productId) {
        driver->Flush();
        return fake.WrittenTo(productId);
    }

    FakeTransport fake;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, ImmediateStatesReachTheirBoardOnly) {
    Driver& d = Make();
    d.Sba(240, {255, 0, 0, 0}, 2);
    Levels levels{};
    for (int i = 0; i < 32; ++i)
        levels[i] = i % 2 ? 48 : 50;
    d.Pba(255, levels);
    EXPECT_EQ(To(kBoard1), (std::vector<Report>{Sba(255, 0, 0, 0, 2)}));
    const Report alternate = {0, 130, 48, 130, 48, 130, 48, 130, 48};
    EXPECT_EQ(To(kBoard16), (std::vector<Report>{alternate, alternate, alternate, alternate}));
    EXPECT_TRUE(fake.WrittenTo(kBoard2).empty());
}

TEST_F(DriverTest, AllOnOffAndBlink) {
    struct Case {
        const char* name;
        std::function<void(Driver&)> call;
        std::vector<Report> wire;
    };
    const std::vector<Case> cases = {
        {"on", [](Driver& d) { d.AllLedOn(); }, Then(PbaAll(48), {Sba(255, 255, 255, 255, 2)})},
        {"off", [](Driver& d) { d.AllLedOff(); }, {Sba(0, 0, 0, 0, 2)}},
        {"blink 1", [](Driver& d) { d.AllLedBlinkMode(1); }, Then(PbaAll(129), {Sba(255, 255, 255, 255, 2)})},
        {"blink 4", [](Driver& d) { d.AllLedBlinkMode(4); }, Then(PbaAll(132), {Sba(255, 255, 255, 255, 2)})},
        {"blink 0 ignored", [](Driver& d) { d.AllLedBlinkMode(0); }, {}},
        {"blink 5 ignored", [](Driver& d) { d.AllLedBlinkMode(5); }, {}},
    };
    Driver& d = Make();
    for (const Case& c : cases) {
        fake.ClearWritten();
        c.call(d);
        EXPECT_EQ(To(kBoard1), c.wire) << c.name;
        EXPECT_EQ(To(kBoard16), c.wire) << c.name;
    }
}

TEST_F(DriverTest, PendingValuesGoOutOnApply) {
    Driver& d = Make();
    d.PbClear();
    d.SbClear();
    d.Pb(240, 5, 48);
    d.Sb(240, 5);
    d.Pb(240, 9, 50);
    d.Sb(240, 9);
    d.Sb(240, 32);
    d.Sb(240, 31);
    d.SbOff(240, 31);
    d.Pulse(240, 3);
    // Out of range: ignored, never another output's bit.
    d.Sb(240, 0);
    d.Sb(240, 33);
    d.Pb(240, 33, 10);
    d.Sb(239, 1);
    d.Sb(256, 1);
    EXPECT_TRUE(To(kBoard1).empty()) << "nothing leaves before APPLY";
    d.Apply();
    const std::vector<Report> board1 = {
        {0, 48, 48, 48, 48, 48, 48, 48, 48},
        {0, 130, 48, 48, 48, 48, 48, 48, 48},
        {0, 48, 48, 48, 48, 48, 48, 48, 48},
        {0, 48, 48, 48, 48, 48, 48, 48, 48},
        Sba(0x10, 0x01, 0x00, 0x80, 3),
    };
    EXPECT_EQ(To(kBoard1), board1);
    // Every other board gets the cleared state: a lighting file lights only what it names.
    EXPECT_EQ(To(kBoard16), Then(PbaAll(48), {Sba(0, 0, 0, 0, 2)}));
}

TEST_F(DriverTest, PresenceIsCachedAndHandlesReused) {
    Driver& d = Make();
    const int enumerations = fake.EnumerationCount();
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(d.GetDeviceStatus(240), 1);
        EXPECT_EQ(d.GetDeviceStatus(241), 0);
        d.Sba(240, {1, 0, 0, 0}, 2);
    }
    EXPECT_EQ(fake.EnumerationCount(), enumerations) << "no enumeration per call";
    EXPECT_EQ(d.GetDeviceStatus(255), 1);
    EXPECT_EQ(d.GetDeviceStatus(7), 0);
    EXPECT_EQ(d.GetDeviceStatus(0), 0);
    EXPECT_EQ(d.PresentBoardCount(), 2);
    const int opens = fake.OpenCount();
    d.InitLedWizards();
    d.InitLedWizards();
    EXPECT_EQ(fake.OpenCount(), opens) << "handles are kept across activations";
    EXPECT_TRUE(d.Init(240));
    EXPECT_FALSE(d.Init(241));
    EXPECT_FALSE(d.Init(3));
}

TEST_F(DriverTest, HotPlugClosesAndReopensAndShowsTheLatestState) {
    Driver& d = Make();
    d.Sba(241, {7, 0, 0, 0}, 4); // board 2 is not there yet
    d.Flush();
    EXPECT_EQ(fake.OpenHandleCount(), 2);
    fake.Plug(kBoard2);
    EXPECT_EQ(d.GetDeviceStatus(241), 1);
    EXPECT_EQ(To(kBoard2), (std::vector<Report>{Sba(7, 0, 0, 0, 4)})) << "a board that arrives shows what was asked";
    fake.Unplug(kBoard1);
    EXPECT_EQ(d.GetDeviceStatus(240), 0);
    EXPECT_EQ(fake.OpenHandleCount(), 2) << "the vanished board's handle is closed";
    d.Sba(240, {1, 1, 1, 1}, 1);
    d.Flush();
    fake.Plug(kBoard1);
    EXPECT_EQ(To(kBoard1).back(), Sba(1, 1, 1, 1, 1));
}

TEST_F(DriverTest, UnpluggedInTheMiddleOfAWrite) {
    Driver& d = Make();
    fake.HoldWrites();
    d.AllLedOn();
    fake.Unplug(kBoard1, false); // no hot-plug notice: the failed write itself closes the handle
    fake.ReleaseWrites();
    d.Flush();
    d.AllLedOff();
    EXPECT_TRUE(d.Flush());
    EXPECT_EQ(fake.OpenHandleCount(), 1);
    EXPECT_EQ(To(kBoard16).back(), Sba(0, 0, 0, 0, 2));
}

TEST_F(DriverTest, QueuedStatesCollapseIntoTheLatest) {
    Driver& d = Make();
    fake.HoldWrites(); // a slow board
    for (int i = 0; i < 100; ++i)
        d.Sba(240, {i, 0, 0, 0}, 2);
    fake.ReleaseWrites();
    const std::vector<Report> wire = To(kBoard1);
    ASSERT_FALSE(wire.empty());
    EXPECT_LE(wire.size(), 2u) << "at most the state in flight and the newest";
    EXPECT_EQ(wire.back(), Sba(99, 0, 0, 0, 2));
}

TEST_F(DriverTest, PbaReportsStayTogetherPerBoard) {
    Driver& d = Make();
    for (int round = 0; round < 50; ++round) {
        d.AllLedOn();
        d.AllLedBlinkMode(1 + round % 4);
    }
    const std::vector<Report> wire = To(kBoard1);
    // Whatever collapsed, the stream is whole PBAs (four reports) each followed by its SBA.
    ASSERT_EQ(wire.size() % 5, 0u);
    for (size_t i = 0; i < wire.size(); i += 5) {
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NE(wire[i + k][1], 64);
        EXPECT_EQ(wire[i + 4][1], 64);
    }
    EXPECT_EQ(wire[wire.size() - 5], Pba8(130)) << "the last round's blink pattern 2";
}

TEST_F(DriverTest, SynchronousDriverWritesEveryCallInOrder) {
    driver = std::make_unique<Driver>(fake, DriverOptions{std::chrono::microseconds(0), true});
    driver->AllLedOn();
    driver->Sba(240, {1, 0, 0, 0}, 2);
    driver->Sba(240, {2, 0, 0, 0}, 2);
    driver->AllLedOff();
    EXPECT_EQ(fake.WrittenTo(kBoard1), Then(Then(PbaAll(48), {Sba(255, 255, 255, 255, 2)}),
                                            {Sba(1, 0, 0, 0, 2), Sba(2, 0, 0, 0, 2), Sba(0, 0, 0, 0, 2)}));
}

TEST_F(DriverTest, GpWizModes) {
    fake.Plug(7, false);
    fake.Plug(10, false);
    Driver& d = Make();
    using namespace std::chrono_literals;
    EXPECT_EQ(d.GpWizSetMode(7, 3, 1000ms), GpWizResult::Taken);
    EXPECT_EQ(d.GpWizSetMode(10, 0, 1000ms), GpWizResult::Taken);
    EXPECT_EQ(d.GpWizSetMode(8, 3, 1000ms), GpWizResult::Absent);
    EXPECT_EQ(d.GpWizSetMode(240, 3, 1000ms), GpWizResult::Absent);
    EXPECT_EQ(fake.WrittenTo(7), (std::vector<Report>{{0, kGpWizModeCommand, 3, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(fake.WrittenTo(10), (std::vector<Report>{{0, kGpWizModeCommand, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(d.GetDeviceStatus(7), 1);
    EXPECT_EQ(d.GetDeviceStatus(8), 0);
    EXPECT_EQ(d.PresentGpWizCount(), 2);
    fake.HoldWrites(); // a unit that never answers
    EXPECT_EQ(d.GpWizSetMode(7, 4, 20ms), GpWizResult::TimedOut);
    fake.ReleaseWrites();
}

// A write the driver gave up on goes on in a thread of its own, holding its device. The transport may
// go first: its end lets held writes through and waits for the device, so nothing uses it afterwards
// (AddressSanitizer would report the use).
TEST(FakeTransportTest, OutlivesAWriteLeftToItsOwnThread) {
    auto transport = std::make_unique<FakeTransport>();
    transport->Plug(7, false);
    std::unique_ptr<Device> device = transport->Open(DeviceInfo{7, {}});
    ASSERT_NE(device, nullptr);
    transport->HoldWrites();
    bool taken = false;
    std::thread writer([&taken, device = std::move(device)]() mutable {
        taken = device->Write(Report{});
        device.reset();
    });
    transport.reset();
    writer.join();
    EXPECT_TRUE(taken);
}

} // namespace
} // namespace quelix::ledwiz
