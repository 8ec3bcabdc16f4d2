/*
 * Tests the list file formats. It covers the rom name and extension split, the enhanced list with
 * its [:], [/] and [;] separators, plain name lines, user lists and the upper-cased vertical list.
 */
#include "formats/lists/game_list_files.h"
#include "formats/lists/rom_name.h"

#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(RomNameTest, OnlyTheLastDotSeparatesTheExtension) {
    // Only the last dot splits, so a trailing dot gives an empty extension and a leading dot an
    // empty rom name.
    struct Case {
        const char* file;
        const char* rom;
        const char* extension;
    } cases[] = {{"pacman.zip", "pacman", "zip"}, {"a.b.zip", "a.b", "zip"}, {"noext", "noext", ""},
                 {"trailing.", "trailing", ""},   {".zip", "", "zip"},       {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(RomNameOf(c.file), c.rom) << c.file;
        EXPECT_EQ(ExtensionOf(c.file), c.extension) << c.file;
    }
}

TEST(EnhancedListTest, SplitsAtTheFirstOfEachSeparator) {
    // Each separator is looked for only after the one before it. A [/] or [;] ahead of [:]
    // therefore stays in the title, and a later repeat stays in the field it falls in. Missing
    // parts are empty.
    struct Case {
        const char* line;
        EnhancedListEntry expected;
    } cases[] = {
        {"Pac-Man[:]C:\\Cab\\mame.cfg[/]futureuse[;]pacman.zip",
         {"Pac-Man", "C:\\Cab\\mame.cfg", "futureuse", "pacman.zip"}},
        {"A[:]b[:]c[/]r[;]x.zip[;]y", {"A", "b[:]c", "r", "x.zip[;]y"}},
        {"Only a title", {"Only a title", "", "", ""}},
        {"T[:]cfg only", {"T", "cfg only", "", ""}},
        {"T[:]cfg[/]res", {"T", "cfg", "res", ""}},
        {"AC[/]DC[:]c.cfg[/]f[;]acdc.zip", {"AC[/]DC", "c.cfg", "f", "acdc.zip"}},
        {"T[;]x[:]c[/]r[;]rom.7z", {"T[;]x", "c", "r", "rom.7z"}},
    };
    for (const auto& c : cases) {
        auto entry = ParseEnhancedListLine(c.line);
        EXPECT_EQ(entry.title, c.expected.title) << c.line;
        EXPECT_EQ(entry.configuration, c.expected.configuration) << c.line;
        EXPECT_EQ(entry.reserved, c.expected.reserved) << c.line;
        EXPECT_EQ(entry.fileName, c.expected.fileName) << c.line;
    }
}

TEST(EnhancedListTest, WrittenLinesReadBack) {
    std::vector<EnhancedListEntry> entries = {
        {"Pac-Man(MAME)", "C:\\Cab\\mame.cfg", "futureuse", "pacman.zip"},
        {"Sonic", "genesis.cfg", "futureuse", "sonic.md"}};
    std::string text = FormatEnhancedList(entries);
    // Fields are joined with [:], [/] and [;] in that order.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Pac-Man(MAME)[:]C:\\Cab\\mame.cfg[/]futureuse[;]pacman.zip");
    // Blank lines before and after the entries are skipped, leaving two entries.
    auto back = ParseEnhancedList("\r\n" + text + "\r\n");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].fileName, "sonic.md");
    EXPECT_EQ(back[1].configuration, "genesis.cfg");
}

TEST(NameLinesTest, EmptyLinesAreSkippedAndLineEndsOfAnyKindAccepted) {
    // CRLF, LF and a lone CR all end a line, and empty lines are dropped. Writing ends each name
    // with CRLF.
    EXPECT_EQ(ParseNameLines("a.zip\r\n\r\nb.zip\nc.zip\rd.zip"),
              (std::vector<std::string>{"a.zip", "b.zip", "c.zip", "d.zip"}));
    EXPECT_EQ(FormatNameLines({"a.zip", "b.zip"}), "a.zip\r\nb.zip\r\n");
    MemoryFileSystem fs;
    // A missing file gives no value, while an empty file gives an empty list. The lower-case file
    // is found under an upper-case name.
    EXPECT_FALSE(ReadNameLines(fs, "EXCLUDE.TXT").has_value());
    fs.WriteFile("exclude.txt", "");
    ASSERT_TRUE(ReadNameLines(fs, "EXCLUDE.TXT").has_value());
    EXPECT_TRUE(ReadNameLines(fs, "EXCLUDE.TXT")->empty());
}

TEST(UserListTest, SplitsAtTheLastDotAndRoundTrips) {
    auto entries = ParseUserList("pacman.zip\r\na.b.7z\r\nnoext\r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].romName, "a.b");
    EXPECT_EQ(entries[1].extension, "7z");
    EXPECT_EQ(entries[2].romName, "noext");
    EXPECT_EQ(entries[2].extension, "");
    std::string written = FormatUserList(entries);
    // An empty extension is written with a trailing dot, which reads back as the same name with an
    // empty extension.
    EXPECT_EQ(written, "pacman.zip\r\na.b.7z\r\nnoext.\r\n");
    auto back = ParseUserList(written);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].romName, "noext");
    EXPECT_EQ(back[1].romName, "a.b");
}

TEST(VerticalListTest, WholeLineUpperCasedNotTrimmed) {
    // Each line is upper-cased whole, and its trailing space is kept.
    EXPECT_EQ(ParseVerticalList("galaga\r\n1942 \r\n"), (std::vector<std::string>{"GALAGA", "1942 "}));
}

} // namespace
} // namespace quelix
