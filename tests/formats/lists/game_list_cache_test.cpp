/*
 * Tests the game list cache. FormatGameListCache writes five header lines and then one rom name
 * per line, each ending in CRLF. ParseGameListCache accepts text only when its header is complete
 * and its last line ends. Name checks, folder time halves and the extension cache are covered as
 * well.
 */
#include "formats/lists/game_list_cache.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(GameListCacheTest, WritesTheFiveHeaderLinesThenTheNames) {
    GameListCacheHeader header{"C:\\roms\\", "YES", "NO", "1d9", "ab"};
    EXPECT_EQ(FormatGameListCache(header, {"a", "b"}), "C:\\roms\\\r\nYES\r\nNO\r\n1d9\r\nab\r\na\r\nb\r\n");
}

TEST(GameListCacheTest, UnknownFolderTimeStillWritesLinesFourAndFive) {
    GameListCacheHeader header{"C:\\roms\\", "YES", "NO", "", ""};
    // Empty folder time halves are still written as empty lines, so the names start at line six.
    std::string text = FormatGameListCache(header, {"pacman", "galaga"});
    EXPECT_EQ(text, "C:\\roms\\\r\nYES\r\nNO\r\n\r\n\r\npacman\r\ngalaga\r\n");
    auto cache = ParseGameListCache(text);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->header.timeHigh, "");
    EXPECT_EQ(cache->romNames, (std::vector<std::string>{"pacman", "galaga"}));
}

TEST(GameListCacheTest, ShortHeadersAreRejected) {
    // Fewer than five header lines is rejected, while exactly five with no names is a valid empty
    // cache.
    for (const char* text : {"", "C:\\roms\\\r\n", "C:\\roms\\\r\nYES\r\nNO\r\n1\r\n"})
        EXPECT_FALSE(ParseGameListCache(text).has_value()) << text;
    auto empty = ParseGameListCache("d\r\nYES\r\nNO\r\n1\r\n2\r\n");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->romNames.empty());
}

TEST(GameListCacheTest, CutShortTextsAreRejected) {
    const std::string whole = "C:\\roms\\\r\nYES\r\nNO\r\n1\r\n2\r\npacman\r\ngalaga\r\n";
    ASSERT_TRUE(ParseGameListCache(whole));
    // Text that does not end in a line end is rejected, whether it was cut inside a name or
    // between CR and LF. LF-only line ends are accepted.
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"LastNameWithoutLineEnd", whole.substr(0, whole.size() - 2), false},
        {"CrLfCutInTwo", whole.substr(0, whole.size() - 1), false},
        {"CutInsideAName", whole.substr(0, whole.size() - 4), false},
        {"HeaderLineFiveWithoutLineEnd", "C:\\roms\\\r\nYES\r\nNO\r\n1\r\n2", false},
        // Cut at a line end: the text alone cannot tell; the builder checks it against its folder.
        {"CutAtALineEnd", whole.substr(0, whole.size() - 8), true},
        {"LineFeedOnlyFromAnotherWriter", "d\nYES\nNO\n1\n2\npacman\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGameListCache(c.text).has_value(), c.accepted) << c.name;
}

TEST(GameListCacheTest, NamesACacheLineCannotCarry) {
    // A name fits when it is not empty and holds no CR or LF; a lone space fits.
    struct Case {
        std::string name;
        bool fits;
    } cases[] = {{"pacman", true}, {"a b.c", true}, {" ", true},  {"", false},
                 {"a\rb", false}, {"a\nb", false}, {"\r", false}, {"x\r\n", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FitsOnCacheLine(c.name), c.fits) << c.name;
    // True for empty text and for text ending in CRLF or LF, but not for a lone CR.
    for (const auto& [text, whole] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"a\r\n", true}, {"a\n", true}, {"a", false}, {"a\r", false}, {"a\r\nb", false}})
        EXPECT_EQ(EndsWithLineEnd(text), whole) << text;
}

TEST(GameListCacheTest, FolderTimeIsTheFileTimeInHexHalvesWithoutLeadingZeros) {
    // The file time counts 100 ns units from 1601: 1970 is 116444736000000000 = 0x019db1de'd53e8000.
    EXPECT_EQ(FormatFolderTime(0).high, "19db1de");
    EXPECT_EQ(FormatFolderTime(0).low, "d53e8000");
    // The input counts nanoseconds from 1970. 10^18 becomes 10^16 units of 100 ns, and adding the
    // 1970 offset gives 0x01c138d1'44ff8000, split into two 32-bit halves.
    EXPECT_EQ(FormatFolderTime(1000000000LL * 1000000000LL).high, "1c138d1");
    EXPECT_EQ(FormatFolderTime(1000000000LL * 1000000000LL).low, "44ff8000");
    // No time gives two empty halves.
    EXPECT_EQ(FormatFolderTime(std::nullopt).high, "");
    EXPECT_EQ(FormatFolderTime(std::nullopt).low, "");
}

TEST(ExtensionCacheTest, KeepsEmptyExtensionsInTheirPositions) {
    // An empty extension keeps its place on the round trip, and no extensions write and read as
    // empty text.
    std::vector<std::string> extensions = {"zip", "", "7z"};
    EXPECT_EQ(ParseExtensionCache(FormatExtensionCache(extensions)), extensions);
    EXPECT_EQ(FormatExtensionCache({}), "");
    EXPECT_TRUE(ParseExtensionCache("").empty());
}

} // namespace
} // namespace quelix
