// A script's command line cut into arguments as Windows programs cut theirs.
#include "frontend/scripting/windows_command_line.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(WindowsCommandLineTest, ArgumentsFollowTheWindowsRules) {
    using Arguments = std::vector<std::string>;
    const struct {
        const char* line;
        Arguments expected;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog\t a  ", {"prog", "a"}},
        {"\"C:\\Program Files\\x.exe\" \"two words\"", {"C:\\Program Files\\x.exe", "two words"}},
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"p \\\\server\\share", {"p", "\\\\server\\share"}},      // backslashes not before a quote stay
        {"p \"a\\\"b\"", {"p", "a\"b"}},                          // \" is a quote
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},                     // \\" is a backslash, then the quote ends
        {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},            // "" inside quotes is a quote
        {"p \"\"", {"p", ""}},                                    // an empty argument
        {"p a;rm -rf $HOME|x", {"p", "a;rm", "-rf", "$HOME|x"}}, // no shell: these are plain text
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWindowsCommandLine(c.line), c.expected) << c.line;
}

} // namespace
} // namespace quelix
