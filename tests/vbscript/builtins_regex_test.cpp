// The RegExp object's matcher: the JScript/VBScript dialect, errors, and its budget against
// patterns that would backtrack forever.
#include <gtest/gtest.h>

#include <string>

#include "vbscript/builtins/regex_engine.h"

namespace vbs {
namespace {

// Holds what one search found, in text form, so tests can compare it to literals; index stays -1
// and match stays empty when nothing was found.
struct Found {
    bool found = false;
    std::string match;
    int64_t index = -1;
    std::vector<std::string> groups; // "<unset>" for a group that took no part
};

// Compiles with the given options and searches from offset 0. Captures are a flat array of
// start/end pairs: pair 0 is the whole match and pair g is group g, with a negative start for a
// group that took no part. For "(\d+)-(\d+)(x)?" on "tel 555-1234" the pairs are 4-12, 4-7, 8-12
// and unset.
Found SearchFor(std::string_view pattern, std::string_view text, RegexOptions options = {}) {
    int error = 0;
    std::unique_ptr<Regex> regex = Regex::Compile(pattern, options, error);
    // A pattern that fails to compile is reported with its error number and yields an empty Found
    // rather than stopping the test.
    EXPECT_TRUE(regex) << pattern << " error " << error;
    Found result;
    if (!regex)
        return result;
    RegexCaptures captures;
    result.found = regex->Search(text, 0, captures) == Regex::Outcome::Found;
    if (!result.found)
        return result;
    result.index = captures[0];
    result.match = std::string(text.substr(captures[0], captures[1] - captures[0]));
    for (int g = 1; g <= regex->GroupCount(); ++g) {
        if (captures[2 * g] < 0)
            result.groups.push_back("<unset>");
        else
            result.groups.push_back(
                std::string(text.substr(captures[2 * g], captures[2 * g + 1] - captures[2 * g])));
    }
    return result;
}

// "." skips the newline in "a\nc abc", so the match is the later abc at 4. "(a*)*b" and "(a|)+c"
// check that loops over empty matches still end. The empty pattern matches empty text at 0.
TEST(BuiltinsRegex, MatchesTheDialect) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* match; // nullptr: no match
        int64_t index;
    } cases[] = {
        {"abc", "xxabcxx", "abc", 2},        {"a.c", "a\nc abc", "abc", 4},
        {"colou?r", "my color", "color", 3}, {"\\d+", "game 1942 and 2", "1942", 5},
        {"\\D+", "123abc456", "abc", 3},     {"\\w+", "  hello_world1 ", "hello_world1", 2},
        {"\\s\\S", "ab cd", " c", 2},        {"[a-c]+", "xxbcaz", "bca", 2},
        {"[^a-c]+", "abcxyzab", "xyz", 3},   {"[\\d.]+", "v1.25b", "1.25", 1},
        {"[]a]", "a", nullptr, 0}, // "[]" matches nothing
        {"a{3}", "aaaa", "aaa", 0},          {"a{2,}", "aaaa", "aaaa", 0},
        {"a{1,2}", "aaaa", "aa", 0},         {"a{,2}", "a{,2}", "a{,2}", 0}, // not a quantifier: plain text
        {"<.+>", "<a><b>", "<a><b>", 0},     {"<.+?>", "<a><b>", "<a>", 0},
        {"a*?b", "aaab", "aaab", 0},         {"cat|dog", "hotdog", "dog", 3},
        {"^abc", "xabc", nullptr, 0},        {"abc$", "abcx", nullptr, 0},
        {"\\bis\\b", "this is it", "is", 5}, {"\\Bis", "this is", "is", 2},
        {"(\\w)\\1", "abccd", "cc", 2},      {"x(?=y)", "xzxy", "x", 2},
        {"x(?!y)", "xyxz", "x", 2},          {"\\x41\\u0042\\t", "AB\t", "AB\t", 0},
        {"\\.\\*\\\\", "a.*\\", ".*\\", 1},  {"(a*)*b", "aab", "aab", 0},
        {"(a|)+c", "aac", "aac", 0},         {"", "abc", "", 0},
    };
    for (const Case& c : cases) {
        const Found found = SearchFor(c.pattern, c.text);
        // Match and index are compared only when a match was both expected and found, since an
        // unfound search keeps the -1 default.
        EXPECT_EQ(found.found, c.match != nullptr) << c.pattern;
        if (found.found && c.match) {
            EXPECT_EQ(found.match, c.match) << c.pattern;
            EXPECT_EQ(found.index, c.index) << c.pattern;
        }
    }
}

TEST(BuiltinsRegex, GroupsAndOptions) {
    Found f = SearchFor("(\\d+)-(\\d+)(x)?", "tel 555-1234");
    ASSERT_TRUE(f.found);
    EXPECT_EQ(f.groups, (std::vector<std::string>{"555", "1234", "<unset>"}));
    f = SearchFor("(?:ab)+(c)", "ababc");
    EXPECT_EQ(f.match, "ababc");
    EXPECT_EQ(f.groups, (std::vector<std::string>{"c"}));

    EXPECT_FALSE(SearchFor("HELLO", "say hello").found);
    RegexOptions ignoreCase;
    ignoreCase.ignoreCase = true;
    EXPECT_EQ(SearchFor("HELLO", "say hello", ignoreCase).index, 4);
    EXPECT_EQ(SearchFor("[A-C]+", "xxAbCz", ignoreCase).match, "AbC");
    // The backreference also compares without case, so "aA" matches.
    EXPECT_EQ(SearchFor("(a)\\1", "aA", ignoreCase).match, "aA");
    EXPECT_EQ(SearchFor("\xC9t\xC9", "\xE9t\xE9", ignoreCase).match,
              "\xE9t\xE9"); // accented letters fold too

    EXPECT_FALSE(SearchFor("^two$", "one\r\ntwo\r\nthree").found);
    RegexOptions multiline;
    multiline.multiline = true;
    // With multiline, ^ and $ also match at line breaks, so "two" after "one\r\n" is found at 5.
    EXPECT_EQ(SearchFor("^two$", "one\r\ntwo\r\nthree", multiline).index, 5);
}

// Each pattern must fail to compile and report its number. "((a|b){1000}){1000}" multiplies out to
// a million copies and ends with 7 rather than a syntax number.
TEST(BuiltinsRegex, BadPatternsNameTheirError) {
    struct Case {
        const char* pattern;
        int error;
    } cases[] = {{"(abc", 5020},
                 {"abc)", 5017},
                 {"[abc", 5019},
                 {"[z-a]", 5021},
                 {"*a", 5018},
                 {"a**", 5018},
                 {"^*", 5018},
                 {"a{3,1}", 5017},
                 {"abc\\", 5017},
                 {"(?<x>a)", 5017},
                 {"{2}", 5018},
                 {"a{100000}{1}", 5018},
                 {"((a|b){1000}){1000}", 7}};
    for (const Case& c : cases) {
        int error = 0;
        EXPECT_FALSE(Regex::Compile(c.pattern, {}, error)) << c.pattern;
        EXPECT_EQ(error, c.error) << c.pattern;
    }
    // Two hundred nested empty groups are refused with 5017 instead of being compiled.
    std::string deep(200, '(');
    deep += std::string(200, ')');
    int error = 0;
    EXPECT_FALSE(Regex::Compile(deep, {}, error));
    EXPECT_EQ(error, 5017);
}

TEST(BuiltinsRegex, CatastrophicBacktrackingEndsWithinItsBudget) {
    int error = 0;
    std::unique_ptr<Regex> regex = Regex::Compile("(a+)+b", {}, error);
    ASSERT_TRUE(regex);
    RegexCaptures captures;
    // (a+)+b against 40 a's and no b would backtrack through exponentially many splits, so Search
    // gives up with TooComplex.
    EXPECT_EQ(regex->Search(std::string(40, 'a'), 0, captures), Regex::Outcome::TooComplex);
    // A long text with a simple pattern is no problem, and takes no deep C++ stack.
    std::string longText(2000000, 'x');
    longText += "needle";
    regex = Regex::Compile(".*needle", {}, error);
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->Search(longText, 0, captures), Regex::Outcome::Found);
    // captures[1] is the match end, so .* reaching needle ends at the text's full length of
    // 2,000,006.
    EXPECT_EQ(captures[1], static_cast<int64_t>(longText.size()));
}

TEST(BuiltinsRegex, ReplacementTokens) {
    const std::string text = "John Smith!";
    // The captures mark the whole match 0-10 "John Smith", group 1 at 0-4 "John" and group 2 at
    // 5-10 "Smith"; the last argument of each call is the group count.
    RegexCaptures captures = {0, 10, 0, 4, 5, 10};
    EXPECT_EQ(ExpandReplacement("$2, $1", text, captures, 2), "Smith, John");
    EXPECT_EQ(ExpandReplacement("[$&]", text, captures, 2), "[John Smith]");
    // $$ gives one $, while $3 (beyond the two groups), $0 and a trailing $ stay as written.
    EXPECT_EQ(ExpandReplacement("$$1 $3 $0 $", text, captures, 2), "$1 $3 $0 $");
    // $' is the text after the match, here "!" from offset 10.
    EXPECT_EQ(ExpandReplacement("<$'>", text, captures, 2), "<!>");
    captures = {5, 10, 5, 10, -1, -1};
    // $` is the text before a match starting at 5, "John ", and the unset group 2 expands to
    // nothing.
    EXPECT_EQ(ExpandReplacement("<$`>$2", text, captures, 2), "<John >");
}

} // namespace
} // namespace vbs
