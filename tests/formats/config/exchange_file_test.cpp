// The exchange file's bytes, stated as hex: the emulator build on the other side reads exactly these.
#include "formats/config/exchange_file.h"

#include <gtest/gtest.h>

#include <climits>

namespace quelix {
namespace {

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string Bytes(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// The nine integers after the count with their defaults, as a text-mode write stores them:
// 10000 = 10 27 00 00, 1000 = e8 03 00 00, 1, 1, 0, 0, 180000 = 20 bf 02 00, 0, 0.
constexpr std::string_view kDefaultTail = "10270000e803000001000000010000000000000000000000"
                                          "20bf02000000000000000000";

TEST(ExchangeFile, EncodesTenLittleEndianIntegers) {
    struct Case {
        const char* name;
        int32_t countPlusOne;
        std::string_view head; // the count's bytes as stored
    };
    const Case cases[] = {
        {"count 4 is written as 5", 5, "05000000"},
        {"no credit", 1, "01000000"},
        // A 0x0A byte gets its 0x0D in front, wherever it is in the integer.
        {"count 9: the byte 0x0A", 10, "0d0a000000"},
        {"0x0A0A", 0x0A0A, "0d0a0d0a0000"},
        {"0x0A at the top", 0x0A000001, "0100000d0a"},
        // A 0x0D already there stays alone; only the 0x0A gains one.
        {"0x0D then 0x0A", 0x0A0D, "0d0d0a0000"},
        {"0x1A is data", 0x1A, "1a000000"},
        {"-1", -1, "ffffffff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeValues values;
        values.countPlusOne = c.countPlusOne;
        const std::string stored = EncodeExchangeFile(values);
        EXPECT_EQ(Hex(stored), std::string(c.head) + std::string(kDefaultTail));
        // What a text-mode read gives back is the 40 bytes of the integers.
        EXPECT_EQ(CollapseTextModeLineEnds(stored).size(), kExchangeDataSize);
        EXPECT_EQ(DecodeExchangeCount(stored), c.countPlusOne);
        EXPECT_EQ(DecodeExchangeFile(stored).values, values);
    }
}

TEST(ExchangeFile, EveryFieldHasItsPlace) {
    ExchangeValues values;
    values.countPlusOne = 3;
    values.delayBeforeInsert = 5000;
    values.clickDelay = 0;
    values.coinCounter1 = 10; // a 0x0A in the fourth integer
    values.coinCounter2 = 2;
    values.start2Credits = 1;
    values.manualCreditInjection = 7;
    values.inactivityTime = 600000;
    values.allowExit = 1;
    values.allowConfig = 0;
    EXPECT_EQ(Hex(EncodeExchangeFile(values)), "03000000"
                                               "88130000"
                                               "00000000"
                                               "0d0a000000"
                                               "02000000"
                                               "01000000"
                                               "07000000"
                                               "c0270900"
                                               "01000000"
                                               "00000000");
}

TEST(ExchangeFile, ReadingCollapsesOnlyTheCrLfPairs) {
    EXPECT_EQ(Hex(CollapseTextModeLineEnds(Bytes("0d0a0d0d0a0d000d"))), "0a0d0a0d000d");
    EXPECT_EQ(Hex(ExpandTextModeLineEnds(Bytes("0a0d0a"))), "0d0a0d0d0a");
    // A lone 0x0A (a file written by a program that knows no text mode) is still a 0x0A.
    EXPECT_EQ(DecodeExchangeCount(Bytes("0a000000")), 10);
    // Ctrl-Z ends nothing: the integers after it are read.
    EXPECT_EQ(DecodeExchangeFile(Bytes("1a0000001a000000")).values.delayBeforeInsert, 0x1A);
}

TEST(ExchangeFile, AShortFileGivesNoCount) {
    for (std::string_view stored : {"", "05", "050000", "0d0a0d0a0d0a"}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(DecodeExchangeCount(Bytes(stored)).has_value());
    }
    // Four bytes once collapsed are enough for the count (the rest is the emulator's business).
    EXPECT_EQ(DecodeExchangeCount(Bytes("0d0a0d0a0d0a0d0a")), 0x0A0A0A0A);
    const DecodedExchange part = DecodeExchangeFile(Bytes("020000000300"));
    EXPECT_EQ(part.whole, 1u);
    EXPECT_EQ(part.values.countPlusOne, 2);
    EXPECT_EQ(part.values.delayBeforeInsert, 10000); // not there: the base's
}

TEST(ExchangeFile, TheCountReadBackIsNeverNegative) {
    EXPECT_EQ(CreditCountFromExchange(5), 4);
    EXPECT_EQ(CreditCountFromExchange(1), 0);
    EXPECT_EQ(CreditCountFromExchange(0), 0);
    EXPECT_EQ(CreditCountFromExchange(-7), 0);
    EXPECT_EQ(CreditCountFromExchange(INT_MIN), 0);
    EXPECT_EQ(CreditCountFromExchange(INT_MAX), INT_MAX - 1);
}

} // namespace
} // namespace quelix
