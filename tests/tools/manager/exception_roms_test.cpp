// The "Exception" page offers the roms the cabinet can launch, named as the front end names them.
#include "tools/manager/exception_roms.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(ExceptionRomNames, NamesAreCutAtTheLastDotOnceEachAndSortedWithoutCase) {
    struct Case {
        const char* what;
        std::vector<std::string> folder, gameList, expected;
    };
    const Case cases[] = {
        {"last dot", {"kof.98.zip", "pacman.zip"}, {}, {"kof.98", "pacman"}},
        {"list spelling first", {"GALAGA.zip", "dkong.zip"}, {"Galaga.zip"}, {"dkong", "Galaga"}},
        {"comments and empty names", {".zip", "x"}, {"// arcade", "", "1942.zip"}, {"1942", "x"}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionRomNames(c.folder, c.gameList), c.expected) << c.what;
}

TEST(ExceptionRomNames, FortyFiveThousandRomsAreGatheredWhole) {
    std::vector<std::string> folder;
    for (int n = 45000; n-- > 0;)
        folder.push_back("rom" + std::to_string(n) + ".zip");
    const std::vector<std::string> names = ExceptionRomNames(folder, folder);
    ASSERT_EQ(names.size(), 45000u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a < b; // all lower case: plain order is case-free order
    }));
}

} // namespace
} // namespace quelix
