#include "platform/text.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(SplitLines, AcceptsEveryLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"", {}},
        {"a\r\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(SplitLines, KeepsBinaryBytesAndLongLines) {
    std::string line(1 << 20, 'x');
    line[5] = '\0';
    line[6] = '\xff';
    auto lines = SplitLines(line + "\r\nend");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line);
}

TEST(JoinLines, WritesCrLf) { EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n"); }

TEST(Cp1252, RoundTripsEveryDefinedByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\xC3\xA9");
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?"); // not in the code page
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");         // cut short
}

TEST(CaseMapping, FoldsAccentedLetters) {
    EXPECT_EQ(UpperCase1252("romdir=\xE9"), "ROMDIR=\xC9");
    EXPECT_TRUE(EqualsIgnoreCase1252("Config.Quelix", "config.quelix"));
    EXPECT_FALSE(EqualsIgnoreCase1252("a", "ab"));
    EXPECT_LT(CompareIgnoreCase1252("apple", "Banana"), 0);
    EXPECT_EQ(UpperChar1252('\xF7'), '\xF7'); // division sign has no case
}

TEST(ParseLeadingInt, ReadsLikeAtoi) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12ms", 12}, {"abc", 0}, {"-5", -5}, {"  +7", 7}, {"", 0}, {"0x10", 0},
        {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"- 5", 0}, {"\t42", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(MatchWildcard, MatchesLikeFileSearches) {
    EXPECT_TRUE(MatchWildcard("*.pnp", "Module.PNP"));
    EXPECT_FALSE(MatchWildcard("*.pnp", "module.pnp.bak"));
    EXPECT_TRUE(MatchWildcard("a?c*", "abcdef"));
    EXPECT_TRUE(MatchWildcard("*", ""));
    EXPECT_FALSE(MatchWildcard("?", ""));
}

} // namespace
} // namespace quelix
