// The wire bytes of every message, as tables: what the boards read is fixed by their firmware.
#include "platform/ledwiz/protocol.h"

#include <gtest/gtest.h>

namespace quelix::ledwiz {
namespace {

TEST(LedWizProtocol, ProfilesOnTheWire) {
    struct Case {
        int level;
        uint8_t wire;
    };
    const Case cases[] = {
        {0, 0},    {1, 1},     {47, 47},   {48, 48},  // brightness as given
        {49, 129}, {50, 130},  {51, 131},  {52, 132}, // the four flashing profiles
        {53, 48},  {64, 48},   {200, 48},             // never 64 (an SBA) nor a byte the board rejects
        {-1, 0},   {-1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WireProfile(c.level), c.wire) << c.level;
}

TEST(LedWizProtocol, SbaReports) {
    struct Case {
        Banks banks;
        int speed;
        Report wire;
    };
    const Case cases[] = {
        {{255, 0, 0, 0}, 2, {0, 64, 255, 0, 0, 0, 2, 0, 0}},
        {{1, 2, 4, 128}, 7, {0, 64, 1, 2, 4, 128, 7, 0, 0}},
        {{0, 0, 0, 0}, 1, {0, 64, 0, 0, 0, 0, 1, 0, 0}},
        // Out of range: banks and speed are clamped, never wrapped into another meaning.
        {{300, -5, 256, 255}, 0, {0, 64, 255, 0, 255, 255, 1, 0, 0}},
        {{0, 0, 0, 0}, 99, {0, 64, 0, 0, 0, 0, 7, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeSba(c.banks, c.speed), c.wire);
}

TEST(LedWizProtocol, PbaIsFourReportsOfEight) {
    Levels levels;
    for (int i = 0; i < 32; ++i)
        levels[i] = i + 1; // output 1 at 1 ... output 32 at 32
    levels[8] = 49;
    levels[31] = 64;
    const auto reports = EncodePba(levels);
    EXPECT_EQ(reports[0], (Report{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(reports[1], (Report{0, 129, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(reports[2], (Report{0, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(reports[3], (Report{0, 25, 26, 27, 28, 29, 30, 31, 48}));
    for (const Report& report : reports)
        EXPECT_NE(report[1], kSbaCommand) << "a PBA report must never open with 64";
}

TEST(LedWizProtocol, GpWizModeReport) {
    EXPECT_EQ(EncodeGpWizMode(3), (Report{0, kGpWizModeCommand, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeGpWizMode(0x113), (Report{0, kGpWizModeCommand, 0x13, 0, 0, 0, 0, 0, 0}));
}

TEST(LedWizProtocol, Addressing) {
    EXPECT_TRUE(IsBoardId(240));
    EXPECT_TRUE(IsBoardId(255));
    EXPECT_FALSE(IsBoardId(239));
    EXPECT_FALSE(IsBoardId(256));
    EXPECT_TRUE(IsGpWizId(7));
    EXPECT_TRUE(IsGpWizId(10));
    EXPECT_FALSE(IsGpWizId(6));
    EXPECT_FALSE(IsGpWizId(11));
    EXPECT_EQ(kFirstLedWizProduct + BoardIndex(240 + 3), 0xF3);
}

} // namespace
} // namespace quelix::ledwiz
