// Rounding, FormatNumber's layout, Hex/Oct and the Rnd generator of the built-in library.
#include <gtest/gtest.h>

#include "vbscript/builtins/number_text.h"

namespace vbs {
namespace {

TEST(BuiltinsNumbers, RoundsHalfToEvenOnTheWrittenDecimal) {
    EXPECT_EQ(RoundDecimalsHalfEven(2.5, 0), 2);
    EXPECT_EQ(RoundDecimalsHalfEven(3.5, 0), 4);
    EXPECT_EQ(RoundDecimalsHalfEven(-2.5, 0), -2);
    EXPECT_EQ(RoundDecimalsHalfEven(2.51, 0), 3);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(2.675, 2), 2.68); // binary 2.67499999... still reads 2.675
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(1234.5678, 2), 1234.57);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(0.0004, 3), 0);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(99.95, 1), 100);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfAway(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfAway(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(RoundDecimalsHalfEven(1e300, 2), 1e300);
}

TEST(BuiltinsNumbers, FormatNumberLayout) {
    NumberLayout plain;
    EXPECT_EQ(FormatNumberText(1234567.891, plain), "1,234,567.89");
    EXPECT_EQ(FormatNumberText(-1234.5, plain), "-1,234.50");
    EXPECT_EQ(FormatNumberText(0.5, plain), "0.50");
    EXPECT_EQ(FormatNumberText(0, plain), "0.00");
    EXPECT_EQ(FormatNumberText(-0.001, plain), "0.00"); // nothing negative is left to show
    EXPECT_EQ(FormatNumberText(999.995, plain), "1,000.00");
    EXPECT_EQ(FormatNumberText(1e20, plain), "100,000,000,000,000,000,000.00");

    NumberLayout layout;
    layout.decimals = 0;
    EXPECT_EQ(FormatNumberText(2.5, layout), "3");
    EXPECT_EQ(FormatNumberText(0.4, layout), "0");
    layout.decimals = 3;
    layout.leadingDigit = kTristateFalse;
    EXPECT_EQ(FormatNumberText(0.25, layout), ".250");
    EXPECT_EQ(FormatNumberText(-0.25, layout), "-.250");
    layout.parensForNegative = kTristateTrue;
    EXPECT_EQ(FormatNumberText(-0.25, layout), "(.250)");
    layout.groupDigits = kTristateFalse;
    layout.leadingDigit = kTristateTrue;
    EXPECT_EQ(FormatNumberText(-12345.6, layout), "(12345.600)");
}

TEST(BuiltinsNumbers, HexAndOctShowNegativesInTwosComplement) {
    EXPECT_EQ(HexText(255, false), "FF");
    EXPECT_EQ(HexText(0, false), "0");
    EXPECT_EQ(HexText(-1, true), "FFFF");
    EXPECT_EQ(HexText(-1, false), "FFFFFFFF");
    EXPECT_EQ(HexText(-32769, false), "FFFF7FFF");
    EXPECT_EQ(OctText(8, false), "10");
    EXPECT_EQ(OctText(-1, true), "177777");
    EXPECT_EQ(OctText(-1, false), "37777777777");
}

TEST(BuiltinsNumbers, RndFollowsTheClassicGenerator) {
    RandomGenerator rnd;
    // seed' = (0x50000 * 0x43FD43FD + 0xC39EC3) mod 2^24
    const uint32_t first = (0x50000u * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    EXPECT_FLOAT_EQ(rnd.Next(), first / 16777216.0f);
    EXPECT_FLOAT_EQ(rnd.Next(0), first / 16777216.0f); // 0 repeats the last value
    // A negative argument always gives the same value.
    const float a = rnd.Next(-3);
    rnd.Next();
    EXPECT_EQ(rnd.Next(-3), a);
    // Randomize with the same number from the same state gives the same sequence.
    RandomGenerator x, y;
    x.Randomize(42);
    y.Randomize(42);
    EXPECT_EQ(x.Next(), y.Next());
    RandomGenerator z;
    z.Randomize(43);
    EXPECT_NE(z.Seed(), y.Seed());
    for (int i = 0; i < 1000; ++i) {
        const float v = x.Next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

} // namespace
} // namespace vbs
