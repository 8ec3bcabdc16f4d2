/*
 * Tests reading game text from a history-style dat file. ParseGameInformation finds the entry
 * whose $info list names the rom, and ReadGameInformation loads the file first.
 */
#include "formats/lists/game_information.h"

#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Three entries: one names one rom, one names two roms and has a blank first body line, and one
// uses an upper-case $INFO with no $end.
const char* kDat = "# History\r\n"
                   "$info=galaga,\r\n"
                   "$bio\r\n"
                   "Galaga text\r\n"
                   "$end\r\n"
                   "$info=pacman,pacmanf,\r\n"
                   "$bio\r\n"
                   "\r\n"
                   "Pac-Man (c) 1980 Namco.\r\n"
                   "$end\r\n"
                   "$INFO=mspacman,\r\n"
                   "Ms text\r\n";

// Names match regardless of case, and part of a listed name also matches. With no match, the
// result is one line naming the rom in upper case.
TEST(GameInformationTest, EntriesByRomName) {
    struct Case {
        const char* rom;
        std::vector<std::string> expected;
    } cases[] = {
        {"pacman", {"", "Pac-Man (c) 1980 Namco."}},
        {"PacManF", {"", "Pac-Man (c) 1980 Namco."}},
        {"pacma", {"", "Pac-Man (c) 1980 Namco."}}, // part of a listed name
        {"galaga", {"Galaga text"}},
        {"mspacman", {"Ms text"}}, // the last entry runs to the end of the file
        {"dkong", {"No information found for this game :DKONG"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGameInformation(kDat, c.rom), c.expected) << c.rom;
}

// A 130-character line is cut into 60, 60 and 10 characters, in order.
TEST(GameInformationTest, LongLinesAreCutInSixties) {
    std::string line(130, 'x');
    line[0] = 'a';
    line[129] = 'z';
    auto lines = ParseGameInformation("$info=pacman\n" + line + "\n", "pacman");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 60u);
    EXPECT_EQ(lines[1].size(), 60u);
    EXPECT_EQ(lines[2], "xxxxxxxxxz");
    EXPECT_EQ(lines[0][0], 'a');
}

// A missing file and a file without $info markers give the same one-line result. The file is found
// even though its name is asked for in upper case.
TEST(GameInformationTest, MissingFileOrMarkersGiveTheNoInformationLine) {
    MemoryFileSystem fs;
    EXPECT_EQ(ReadGameInformation(fs, "history.dat", "pacman"),
              (std::vector<std::string>{"No information found for this game :PACMAN"}));
    fs.WriteFile("history.dat", "pacman\r\nno markers at all\r\n");
    EXPECT_EQ(ReadGameInformation(fs, "HISTORY.DAT", "pacman"),
              (std::vector<std::string>{"No information found for this game :PACMAN"}));
}

} // namespace
} // namespace quelix
