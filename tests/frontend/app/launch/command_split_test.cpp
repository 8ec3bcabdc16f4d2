// Command lines taken apart by Windows quoting rules and put back together for the log.
#include "frontend/app/launch/command_split.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandSplitTest, SplitsAsWindowsProgramsReadTheirCommandLine) {
    struct Case {
        const char* line;
        Arguments expected;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"mame pong", {"mame", "pong"}},
        {"  mame \t pong  ", {"mame", "pong"}},
        {"\"C:\\Program Files\\MAME\\mame.exe\" pong", {"C:\\Program Files\\MAME\\mame.exe", "pong"}},
        // The program name keeps its backslashes even before a quote.
        {"C:\\emu\\\"x\" a", {"C:\\emu\\x", "a"}},
        {"run.bat \"C:\\Mame\\ROMS\\pac man.zip\" x", {"run.bat", "C:\\Mame\\ROMS\\pac man.zip", "x"}},
        {"p a\\b c\\\\d", {"p", "a\\b", "c\\\\d"}},
        {"p a\\\"b", {"p", "a\"b"}},       // 2n + 1 backslashes: n and a literal quote
        {"p \"a\\\\\" b", {"p", "a\\", "b"}}, // 2n backslashes: n, and the quote closes
        {"p \"a\"\"b\"", {"p", "a\"b"}},     // "" inside quotes is a quote
        {"p \"\"", {"p", ""}},
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"p -rompath \"/home/a b/roms\"", {"p", "-rompath", "/home/a b/roms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto split = SplitCommandLine(c.line);
        ASSERT_TRUE(split.has_value());
        EXPECT_EQ(*split, c.expected);
    }
}

TEST(CommandSplitTest, AnOpenQuoteIsRefused) {
    for (const char* line : {"\"mame pong", "mame \"pong", "mame a\\\"b \"c", "p \"a\"\"b"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(SplitCommandLine(line).has_value());
    }
}

TEST(CommandSplitTest, EveryArgumentComesBackFromItsQuotedForm) {
    const Arguments hostile = {"plain", "a b", "a\"b", "a\\", "a\\ b\\", "", "\\\\\"", "$(reboot)",
                               "x;rm -rf /", "-rompath", "`id`", "tab\there", "'single'", "trailing\\\\"};
    for (const std::string& argument : hostile) {
        SCOPED_TRACE(argument);
        auto split = SplitCommandLine("program " + QuoteArgument(argument));
        ASSERT_TRUE(split.has_value());
        EXPECT_EQ(*split, (Arguments{"program", argument}));
    }
    auto whole = SplitCommandLine(JoinCommandLine({"/usr/games/mame", "a b", "c\"d", ""}));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, (Arguments{"/usr/games/mame", "a b", "c\"d", ""}));
    EXPECT_EQ(JoinCommandLine({"mame", "pong"}), "mame pong");
    EXPECT_EQ(QuoteArgument("a b"), "\"a b\"");
}

} // namespace
} // namespace quelix
