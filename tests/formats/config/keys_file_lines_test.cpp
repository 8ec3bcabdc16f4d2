/*
 * Tests the line-preserving model of the keys file. ParseKeysFileLines turns text into
 * KeysFileLine records holding a key, a value and an editable flag, and FormatKeysFileLines writes
 * them back with the same bytes except that every line ends in CR LF. CheckKeysFileLines then
 * attaches notes to line indexes for values the front end will not use as written.
 */
#include "formats/config/keys_file.h"

#include <gtest/gtest.h>

#include <string>

namespace quelix {
namespace {

// A parse followed by a format. Its output should equal the input apart from line endings.
std::string RoundTrip(std::string_view text) {
    return FormatKeysFileLines(ParseKeysFileLines(text));
}

TEST(KeysFileLines, KeyLinesKeepTheirBytesAndLinesWithoutEqualsComeBackUnchanged) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain lines", "UP=38\r\nDOWN=40\r\n", "UP=38\r\nDOWN=40\r\n"},
        {"a last line without line end gains one", "F11=122", "F11=122\r\n"},
        {"case, blanks and the rest of the value as written", "up = 38 (W)\r\n", "up = 38 (W)\r\n"},
        {"a second = stays in the value", "A=B=C\r\n", "A=B=C\r\n"},
        {"a comment, with or without =", "// DOWN=83\r\n//note\r\n", "// DOWN=83\r\n//note\r\n"},
        {"blank lines and lines without = get no =", "\r\nhello\r\nUP=1\r\n", "\r\nhello\r\nUP=1\r\n"},
        {"an empty name", "=5\r\n", "=5\r\n"},
        {"LF ends become CR LF", "UP=1\nDOWN=2\n", "UP=1\r\nDOWN=2\r\n"},
        {"Windows-1252 bytes untouched", "caf\xe9=\xff\r\n", "caf\xe9=\xff\r\n"},
        {"binary bytes are kept", std::string("UP=1\0\x01=\x02\r\n", 10), std::string("UP=1\0\x01=\x02\r\n", 10)},
    };
    for (const Case& c : cases) {
        // Labels a failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundTrip(c.in), c.out);
    }
}

TEST(KeysFileLines, OnlyKeyLinesAreEditable) {
    // A line that is not a key line keeps its whole text in the key, has an empty value and is not
    // editable, whether or not it contains "=". The control byte in "bad\x01" also makes that line
    // non-editable.
    const auto lines = ParseKeysFileLines("UP=38\r\n// DOWN=83\r\nnote\r\nbad\x01=1\r\nF11=122\r\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (KeysFileLine{"UP", "38", true}));
    EXPECT_EQ(lines[1], (KeysFileLine{"// DOWN=83", "", false}));
    EXPECT_EQ(lines[2], (KeysFileLine{"note", "", false}));
    EXPECT_FALSE(lines[3].editable);
    EXPECT_EQ(lines[4], (KeysFileLine{"F11", "122", true}));
}

TEST(KeysFileLines, NotesSayWhatTheFrontEndWillNotUseAsItLooks) {
    const auto lines = ParseKeysFileLines("UP=38\r\n"       // 0 fine
                                          "DOWN=300\r\n"    // 1 above 255
                                          "LEFT=-1\r\n"     // 2 negative
                                          "RIGHT=abc\r\n"   // 3 no number
                                          "up=87\r\n"       // 4 UP again (keys are upper-cased)
                                          "VOLUME=999\r\n"  // 5 unknown key: the front end ignores it
                                          "# comment\r\n"   // 6 no "="
                                          "UP =5\r\n"       // 7 "UP " is another key
                                          "F11=255\r\n");   // 8 the largest code
    const std::vector<KeysFileNote> expected = {
        {1, KeysLineNote::OutOfRange},
        {2, KeysLineNote::OutOfRange},
        {3, KeysLineNote::NotANumber},
        {4, KeysLineNote::Repeated},
        {6, KeysLineNote::KeptAsWritten},
    };
    EXPECT_EQ(CheckKeysFileLines(lines), expected);
}

} // namespace
} // namespace quelix
