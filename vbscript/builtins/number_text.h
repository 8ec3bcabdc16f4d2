#pragma once
// Number helpers of the built-in functions: rounding as the script engine rounds, FormatNumber's
// layout, Hex and Oct, and the Rnd generator.
#include <cstdint>
#include <string>

namespace vbs {

// Round half to even at the given number of decimals, on the value's 15-digit decimal form, so that
// Round(2.675, 2) is 2.68 (the decimal the script wrote) and Round(2.5) is 2. decimals >= 0.
double RoundDecimalsHalfEven(double value, int decimals);
// Round half away from zero (FormatNumber's rounding), on the same decimal form.
double RoundDecimalsHalfAway(double value, int decimals);

// Tristate arguments: -1 true, 0 false, -2 the regional default.
inline constexpr int kTristateTrue = -1;
inline constexpr int kTristateFalse = 0;
inline constexpr int kTristateDefault = -2;

struct NumberLayout {
    int decimals = -1;                        // -1: the regional default (2)
    int leadingDigit = kTristateDefault;      // "0.5" rather than ".5" (default true)
    int parensForNegative = kTristateDefault; // "(1.00)" rather than "-1.00" (default false)
    int groupDigits = kTristateDefault;       // "1,234" (default true)
};

// FormatNumber's text for a finite value. decimals may be 0-255 after the default is resolved.
std::string FormatNumberText(double value, const NumberLayout& layout);

// Hex and Oct of a whole number: negative values are shown in two's complement of 16 bits when
// sixteenBit (an Integer or Byte argument), of 32 bits otherwise.
std::string HexText(int32_t value, bool sixteenBit);
std::string OctText(int32_t value, bool sixteenBit);

// The script engine's Rnd: a 24-bit linear congruential generator,
// seed' = (seed * 0x43FD43FD + 0xC39EC3) mod 2^24, the result seed' / 2^24.
class RandomGenerator {
public:
    // Rnd(number): number > 0 (or no argument) the next value; 0 the last value again; < 0 a value
    // fixed by the number (the seed is set from its single-precision bits first).
    float Next(double number = 1.0);
    // Randomize number: mixes the high 32 bits of the double into the middle of the seed.
    void Randomize(double number);
    // Randomize without an argument: the same with Timer as a single.
    void RandomizeFromTimer(float timer);
    uint32_t Seed() const { return seed_; }

private:
    uint32_t seed_ = 0x50000;
};

} // namespace vbs
