#include "tools/hardware/core/title_index.h"

#include <gtest/gtest.h>

namespace quelix::hardware {
namespace {

TEST(TitleIndex, FindsTitlesWithoutCaseAndFallsBackToTheName) {
    const TitleIndex index("  PacMan \"Pac-Man (Midway)\" extra\r\npacman \"second\"\r\nno quote here\r\n"
                           "dkong\t\"Donkey Kong\r\nempty \"\"\r\n");
    EXPECT_EQ(index.TitleOf("pacman"), "Pac-Man (Midway)") << "trimmed, compared without case, first line wins";
    EXPECT_EQ(index.TitleOf("DKONG"), "Donkey Kong") << "an unclosed quote runs to the line's end";
    EXPECT_EQ(index.TitleOf("empty"), "");
    EXPECT_EQ(index.TitleOf("galaga"), "galaga");
    EXPECT_EQ(index.Size(), 3u);
}

} // namespace
} // namespace quelix::hardware
