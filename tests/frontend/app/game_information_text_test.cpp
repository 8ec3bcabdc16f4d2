// The info object's text from a .dat file: the game's entry found by its entry lines, the file read
// once until it changes, and the "no information" line when there is no entry.
#include "frontend/app/game_information_text.h"
#include "formats/lists/game_information.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

constexpr std::string_view kDat =
    "$info=pacman,pacmanf,\r\n$bio\r\nPac-Man eats dots.\r\n\r\nGhosts chase him.\r\n$end\r\n"
    "$INFO=pong\r\n$bio\r\nTwo paddles, one ball.\r\n$end\r\n";

TEST(GameInformationTextTest, TheGamesEntryIsFoundByItsEntryLineAndReadOnce) {
    MemoryFileSystem files;
    files.AddFile("history.dat", std::string(kDat));
    GameInformationText information(files);
    struct Case {
        const char* rom;
        std::string text;
    } cases[] = {
        {"pacman", "Pac-Man eats dots.\n\nGhosts chase him."},
        {"pacmanf", "Pac-Man eats dots.\n\nGhosts chase him."},
        {"pacma", "Pac-Man eats dots.\n\nGhosts chase him."}, // part of a listed name, as the reader has it
        {"PONG", "Two paddles, one ball."},
        {"rebound", std::string(kNoInformationText) + "REBOUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rom);
        EXPECT_EQ(information.For("history.dat", c.rom), c.text);
        // The same as the whole-file reader gives.
        std::string whole;
        for (const std::string& line : ReadGameInformation(files, "history.dat", c.rom))
            whole += (whole.empty() ? "" : "\n") + line;
        EXPECT_EQ(information.For("history.dat", c.rom), whole);
    }
    EXPECT_EQ(information.Reads(), 1u);
    files.AddFile("history.dat", "$info=rebound\r\nBounces.\r\n");
    files.SetModifiedTime("history.dat", 99);
    EXPECT_EQ(information.For("history.dat", "rebound"), "Bounces.");
    EXPECT_EQ(information.Reads(), 2u);
    EXPECT_EQ(information.For("missing.dat", "pong"), std::string(kNoInformationText) + "PONG");
}

} // namespace
} // namespace quelix
