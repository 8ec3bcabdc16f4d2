/*
 * Tests the key/value line reader and writer. Each line splits at its first "=", the key is
 * upper-cased and the value is kept byte for byte. A "//" at the first column skips the line, and
 * CR LF, lone CR and lone LF all end a line. FormatKeyValueLines joins pairs with CR LF endings,
 * and WriteKeyValueFile stores that text through a file-system object. The MemoryFileSystem used
 * here finds names regardless of case and can be made to fail writes.
 */
#include "formats/config/key_value.h"

#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

struct LineCase {
    const char* line;
    const char* key;
    const char* value;
};

class SplitLine : public testing::TestWithParam<LineCase> {};

// Each case is run through both the whole-text parser and the single-line splitter, so the two
// must agree on every case.
TEST_P(SplitLine, KeyUpperCasedValueAsWritten) {
    const LineCase& c = GetParam();
    const std::vector<KeyValue> pairs = ParseKeyValueLines(c.line);
    // The case text has no line end, so exactly one pair must come out.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].key, c.key);
    EXPECT_EQ(pairs[0].value, c.value);
    EXPECT_EQ(SplitKeyValueLine(c.line), pairs[0]);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitLine,
                         testing::Values(LineCase{"ROMDIR=C:\\x", "ROMDIR", "C:\\x"},
                                         LineCase{"romdir=D:\\Roms", "ROMDIR", "D:\\Roms"},
                                         // Nothing is trimmed on either side.
                                         LineCase{"ROMDIR = D:\\Roms", "ROMDIR ", " D:\\Roms"},
                                         LineCase{"A=x  \t", "A", "x  \t"},
                                         // Only the first "=" splits.
                                         LineCase{"MAMEEXE=C:\\a=b.exe", "MAMEEXE", "C:\\a=b.exe"},
                                         LineCase{"=x", "", "x"}, LineCase{"ROMDIR=", "ROMDIR", ""},
                                         // Without "=" the whole line is key and value.
                                         LineCase{"Pac Man", "PAC MAN", "Pac Man"},
                                         // Only "//" at the first column is a comment.
                                         LineCase{" // ROMDIR=D:\\x", " // ROMDIR", "D:\\x"},
                                         LineCase{"/x=1", "/X", "1"}, LineCase{"#ROMDIR=1", "#ROMDIR", "1"},
                                         LineCase{"A=1 // not a comment", "A", "1 // not a comment"},
                                         // Windows-1252 letters are upper-cased; the value keeps its case.
                                         LineCase{"\xe9t\xe9=\xe9", "\xc9T\xc9", "\xe9"}));

TEST(KeyValueLines, CommentsSkippedAndEveryLineEndAccepted) {
    // Traced: the first "//" line and the bare "//" line are dropped, while the empty line between
    // the two CR LF pairs gives the pair {"", ""}. A CR LF counts as one ending, so no extra empty
    // pair appears after C=3.
    const std::vector<KeyValue> pairs = ParseKeyValueLines("// ROMDIR=D:\\x\r\nA=1\rB=2\nC=3\r\n\r\n//\nD=4");
    const std::vector<KeyValue> expected = {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"", ""}, {"D", "4"}};
    EXPECT_EQ(pairs, expected);
}

TEST(KeyValueLines, LongLineKeptWhole) {
    // The 1 MiB value checks that a long line is not cut or split, and that the line after it is
    // still found.
    const std::string value(1 << 20, 'x');
    const std::vector<KeyValue> pairs = ParseKeyValueLines("K=" + value + "\r\nL=1");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].value, value);
    EXPECT_EQ(pairs[1].key, "L");
}

TEST(KeyValueWriter, WritesCrLfLinesThatReadBackTheSame) {
    const std::vector<KeyValue> pairs = {{"PLAYER1_BT1", "17"}, {"F11", "122"}, {"EMPTY", ""}};
    // Every line, the last included, ends in CR LF, and an empty value is written as "EMPTY=".
    EXPECT_EQ(FormatKeyValueLines(pairs), "PLAYER1_BT1=17\r\nF11=122\r\nEMPTY=\r\n");

    MemoryFileSystem files;
    ASSERT_TRUE(WriteKeyValueFile(files, "QuelixFe.key", pairs));
    // The file is read back under another spelling of its name, which works because the lookup
    // ignores case. The keys are already upper-case, so parsing gives back the same pairs.
    EXPECT_EQ(ParseKeyValueLines(*files.ReadFile("quelixfe.KEY")), pairs);
}

TEST(KeyValueWriter, FailedWriteKeepsOldFile) {
    MemoryFileSystem files;
    ASSERT_TRUE(files.WriteFile("a.key", "OLD=1\r\n"));
    // From here on every write fails, and the writer must report false while the earlier contents
    // stay in place.
    files.FailWrites(true);
    EXPECT_FALSE(WriteKeyValueFile(files, "a.key", {{"NEW", "2"}}));
    EXPECT_EQ(*files.ReadFile("a.key"), "OLD=1\r\n");
}

} // namespace
} // namespace quelix
