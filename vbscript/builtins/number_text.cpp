/*
 * Turns doubles into decimal text and rounds them on their decimal digits rather than in binary.
 * ToDecimal writes a double as 15 significant digits plus a point position, RoundDecimal rounds
 * that form in place, and FromDecimal parses it back; Round follows that path. FormatNumberText
 * lays the rounded digits out as text instead of parsing them back. HexText and OctText print the
 * bits of a 32-bit or 16-bit value. RandomGenerator keeps the 24-bit Rnd seed that Next, Randomize
 * and RandomizeFromTimer update.
 */
#include "vbscript/builtins/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vbs {
namespace {

// The value as 15 significant decimal digits d1..d15 and the position of the decimal point: the value
// is 0.d1d2... x 10^pointPos.
struct Decimal {
    bool negative = false;
    std::string digits; // most significant first; "" for zero
    int pointPos = 0;
};

// The "%.14e" format gives one digit, a point and 14 more digits, so 2.675 becomes
// "2.67500000000000e+00": digits "267500000000000" and pointPos 0 + 1 = 1. Zero and non-finite
// values return no digits and keep only the sign.
Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value))
        return d;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    // "d.dddddddddddddde+XX"
    d.digits.push_back(buffer[0]);
    d.digits.append(buffer + 2, 14);
    d.pointPos = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    return d;
}

// Rounds the decimal to `decimals` places after the point. halfEven false: half away from zero.
void RoundDecimal(Decimal& d, int decimals, bool halfEven) {
    if (d.digits.empty())
        return;
    // keep = pointPos + decimals: 2.675 rounded to 2 places keeps the 3 digits "267" and looks at
    // the fourth, "5".
    const int keep = d.pointPos + decimals; // digits kept
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // A negative keep means the value is below a tenth of the last kept place, so it rounds to
    // zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const char first = d.digits[keep];
    bool roundUp = first > '5';
    // An exact half with only zeros beyond it goes to the even neighbour when halfEven: "2675"
    // keeps "267", whose 7 is odd, so it rounds up to 2.68. With keep 0 (0.5 to no places) the
    // missing previous digit counts as even, giving 0.
    if (first == '5') {
        bool beyond = false;
        for (size_t i = keep + 1; i < d.digits.size(); ++i)
            beyond = beyond || d.digits[i] != '0';
        if (beyond || !halfEven)
            roundUp = true;
        else
            roundUp = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    }
    d.digits.resize(keep);
    if (roundUp) {
        // The carry runs through trailing 9s. When it passes the first digit, a 1 is prepended and
        // the point moves: 9.995 to 2 places becomes "1000" with pointPos 2, that is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    // Trailing zeros are dropped, so an empty digit string still means zero.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

double FromDecimal(const Decimal& d) {
    if (d.digits.empty())
        return d.negative ? -0.0 : 0.0;
    // Builds "0.<digits>e<pointPos>" and lets strtod parse it, so the result is the double nearest
    // the rounded decimal.
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.pointPos);
    return std::strtod(text.c_str(), nullptr);
}

double Round(double value, int decimals, bool halfEven) {
    // Non-finite values, and requests for more than 300 places, come back unchanged; negative
    // places count as 0.
    if (!std::isfinite(value) || decimals > 300)
        return value;
    if (decimals < 0)
        decimals = 0;
    Decimal d = ToDecimal(value);
    RoundDecimal(d, decimals, halfEven);
    const double result = FromDecimal(d);
    // result == 0 is also true for -0.0, so a negative value that rounds to zero returns +0.
    return result == 0 ? 0.0 : result;
}

std::string RadixText(int32_t value, bool sixteenBit, int bitsPerDigit) {
    uint32_t bits = static_cast<uint32_t>(value);
    if (sixteenBit)
        bits &= 0xFFFF;
    if (bits == 0)
        return "0";
    std::string text;
    // The value is taken as unsigned bits, so HexText(-1) gives "FFFF" with sixteenBit and
    // "FFFFFFFF" without.
    const uint32_t mask = (1u << bitsPerDigit) - 1;
    while (bits != 0) {
        text.insert(text.begin(), "0123456789ABCDEF"[bits & mask]);
        bits >>= bitsPerDigit;
    }
    return text;
}

} // namespace

double RoundDecimalsHalfEven(double value, int decimals) {
    return Round(value, decimals, true);
}
double RoundDecimalsHalfAway(double value, int decimals) {
    return Round(value, decimals, false);
}

std::string FormatNumberText(double value, const NumberLayout& layout) {
    const int decimals = layout.decimals < 0 ? 2 : layout.decimals;
    Decimal d = ToDecimal(value);
    RoundDecimal(d, decimals, false);
    // The sign counts only if digits survive rounding, so -0.001 formats as "0.00".
    const bool negative = d.negative && !d.digits.empty();

    // Whole digits are the first pointPos digits, padded with zeros. A value below 1 has pointPos
    // <= 0 and an empty whole part. 1234.5 gives whole "1234" and fraction "50".
    std::string whole;
    for (int i = 0; i < d.pointPos; ++i)
        whole.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        const int index = d.pointPos + i;
        fraction.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
    }
    if (layout.groupDigits != kTristateFalse && whole.size() > 3) {
        std::string grouped;
        for (size_t i = 0; i < whole.size(); ++i) {
            // A comma goes before each digit that has a multiple of three digits after it:
            // "1234567" becomes "1,234,567".
            if (i > 0 && (whole.size() - i) % 3 == 0)
                grouped.push_back(',');
            grouped.push_back(whole[i]);
        }
        whole = grouped;
    }
    // With no whole digits, "0" is written unless leadingDigit is False. With zero decimals it is
    // written anyway, so the text is never empty.
    if (whole.empty() && (layout.leadingDigit != kTristateFalse || decimals == 0))
        whole = "0";
    std::string text = whole;
    if (decimals > 0)
        text += "." + fraction;
    if (negative)
        text = layout.parensForNegative == kTristateTrue ? "(" + text + ")" : "-" + text;
    return text;
}

std::string HexText(int32_t value, bool sixteenBit) {
    return RadixText(value, sixteenBit, 4);
}

std::string OctText(int32_t value, bool sixteenBit) {
    uint32_t bits = static_cast<uint32_t>(value);
    // With three bits per digit, -1 gives "177777" when sixteenBit.
    if (sixteenBit)
        bits &= 0xFFFF;
    if (bits == 0)
        return "0";
    std::string text;
    while (bits != 0) {
        text.insert(text.begin(), static_cast<char>('0' + (bits & 7)));
        bits >>= 3;
    }
    return text;
}

float RandomGenerator::Next(double number) {
    // Rnd(0) repeats the last value without moving the seed.
    if (number == 0)
        return static_cast<float>(seed_) / 16777216.0f;
    // A negative number sets the seed from its single-precision bits, folding the top byte into
    // the low 24 bits. The step below then runs as usual, so the same negative number always
    // yields the same value.
    if (number < 0) {
        const float single = static_cast<float>(number);
        uint32_t bits = 0;
        std::memcpy(&bits, &single, sizeof bits);
        seed_ = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    // The 32-bit product wraps, which leaves its low 24 bits correct, and the mask keeps them;
    // dividing by 2^24 gives a value in [0, 1).
    seed_ = (seed_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    return static_cast<float>(seed_) / 16777216.0f;
}

void RandomGenerator::Randomize(double number) {
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    // XOR of the high word's two halves, shifted into bits 8-23; the seed's low byte stays, and
    // the final mask keeps the seed within 24 bits.
    const uint32_t mixed = ((high & 0xFFFF) ^ (high >> 16)) << 8;
    seed_ = (seed_ & 0xFF0000FFu) | mixed;
    seed_ &= 0xFFFFFF;
}

void RandomGenerator::RandomizeFromTimer(float timer) {
    uint32_t bits = 0;
    std::memcpy(&bits, &timer, sizeof bits);
    // The same mix as Randomize, applied to the float's 32 bits instead of the double's high word.
    const uint32_t mixed = ((bits & 0xFFFF) ^ (bits >> 16)) << 8;
    seed_ = ((seed_ & 0xFF0000FFu) | mixed) & 0xFFFFFF;
}

} // namespace vbs
