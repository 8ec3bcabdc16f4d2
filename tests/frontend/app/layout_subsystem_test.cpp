// The layout as activation reads it: size, click zones, a missing layout, and motion run per frame.
#include "frontend/app/layout_subsystem.h"
#include "frontend/display/layout/object_motion.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(LayoutSubsystemTest, ActivationReadsTheLayoutWithItsSizeAndZones) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    LayoutSubsystem& layout = cabinet.subsystems.layout;
    EXPECT_TRUE(layout.HasObjectLayout());
    EXPECT_EQ(layout.Width(), 640);
    EXPECT_EQ(layout.Height(), 480);
    EXPECT_EQ(layout.BackgroundMusicSetting(), "NO");
    EXPECT_EQ(layout.Folder(), "layouts\\Demo\\");
    auto actions = [&] {
        return std::count_if(layout.Zones().Zones().begin(), layout.Zones().Zones().end(),
                             [](const ClickZone& zone) { return zone.action != ClickAction::None; });
    };
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(layout.Generation(), 1u);

    layout.ClearClickZones();
    EXPECT_TRUE(layout.Zones().Zones().empty());
    EXPECT_TRUE(layout.ReadLayout("layouts\\Demo\\Layout.cfg"));
    EXPECT_EQ(layout.Generation(), 2u);
    EXPECT_EQ(actions(), 3);
}

TEST(LayoutSubsystemTest, AMissingLayoutFailsStartUpWithTheMessage) {
    MenuCabinet cabinet;
    cabinet.files.Remove("layouts\\Demo\\Layout.cfg");
    EXPECT_FALSE(cabinet.Start());
    ASSERT_EQ(cabinet.session->messages.messages.size(), 1u);
    EXPECT_EQ(cabinet.session->messages.messages[0].text,
              "layouts\\Demo\\Layout.cfg does not exist. \r\n Use QuelixManager.exe.");
    EXPECT_EQ(cabinet.subsystems.layout.Width(), 0);
}

TEST(LayoutSubsystemTest, MotionAdvancesOncePerFrame) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    auto star = [&]() -> const LayoutObject& {
        for (const LayoutObject& object : cabinet.subsystems.layout.State().DrawList()) {
            if (object.kindIndex == kKindImage1)
                return object;
        }
        ADD_FAILURE() << "no star in the draw list";
        static LayoutObject none;
        return none;
    };
    ASSERT_TRUE(FollowsTrajectory(star()));
    const Rect before = CurrentPlacement(star());
    cabinet.Run("end 1000\n");
    // The star steps every 40 ms along the screen's edge: it has moved on.
    EXPECT_NE(CurrentPlacement(star()), before);
    EXPECT_GT(CurrentTrajectoryIndex(star()), 5);
}

} // namespace
} // namespace quelix
