// The standard front end runs with the real lighting: it is no longer a do-nothing default, and a
// cabinet without boards says so once and keeps its menu.
#include "frontend/lighting/lighting_texts.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(LightingWiringTest, LightingIsInPlaceAndAbsentBoardsAreLoggedOnce) {
    testing::MenuCabinet cabinet({"breakout", "pong"}, false, "LEDWIZENABLED=YES\r\nLEDWIZMODESELECT=7\r\n");
    ASSERT_TRUE(cabinet.Start());
    for (std::string_view name : cabinet.Front().DefaultSubsystems())
        EXPECT_NE(name, "lighting");
    cabinet.Run("at 100 keydown 40\nat 120 keyup 40\nend 200\n");
    const std::string log = cabinet.session->log.Text();
    // This machine has no LED-Wiz: one line, however often the configuration is activated.
    const size_t first = log.find(texts::kNoBoardFound);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(first, log.rfind(texts::kNoBoardFound));
}

} // namespace
} // namespace quelix
