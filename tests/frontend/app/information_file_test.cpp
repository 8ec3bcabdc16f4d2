// The info object's .dat file on the menu cabinet: the first .dat of the front end's folder until the
// information selector picks another, which it then reads.
#include "frontend/app/menu_frame.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(InformationFileTest, TheSelectorsPickIsWhatTheInfoObjectReadsFromThenOn) {
    MenuCabinet cabinet({"pong"}, false);
    cabinet.files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                          "PLAYER2_BT3=69\r\nESCAPE=27\r\n");
    cabinet.files.AddFile("history.dat", "$info=pong,\r\n$bio\r\nFrom history.\r\n$end\r\n");
    cabinet.files.AddFile("mameinfo.dat", "$info=pong,\r\n$bio\r\nFrom mameinfo.\r\n$end\r\n");
    ASSERT_TRUE(cabinet.Start());
    const StringList& dats = cabinet.subsystems.lists.Lists().datList;
    ASSERT_EQ(dats.size(), 2u);
    const MenuFrame& frame = cabinet.subsystems.frame;
    // By default the first one, named as the file it is (the list holds names without ".dat").
    EXPECT_EQ(frame.InformationFile(), dats[0] + ".dat");

    cabinet.Run("at 100 key 69\nat 200 key 40\nat 300 key 49\n"); // the .dat selector, its second file
    EXPECT_EQ(frame.InformationFile(), dats[1] + ".dat");
    EXPECT_TRUE(cabinet.files.IsFile(frame.InformationFile()));
    const StringList& lines = cabinet.subsystems.navigation.InformationLines();
    ASSERT_FALSE(lines.empty());
    const std::string expected = dats[1] == "history" ? "From history." : "From mameinfo.";
    bool found = false;
    for (const std::string& line : lines)
        found = found || line.find(expected) != std::string::npos;
    EXPECT_TRUE(found);

    // Closing the overlay keeps the pick.
    cabinet.Run("at 400 key 27\n");
    EXPECT_EQ(frame.InformationFile(), dats[1] + ".dat");
}

} // namespace
} // namespace quelix
