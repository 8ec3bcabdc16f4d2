#include "frontend/display/layout/click_zones.h"
#include "frontend/display/layout/object_motion.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

struct RecordingHandler : ClickActionHandler {
    std::vector<ClickAction> actions;
    void RunClickAction(ClickAction action) override { actions.push_back(action); }
};

std::array<LayoutObject, kLayoutObjectCount>
Zones(std::initializer_list<std::tuple<int, Rect, const char*>> zones) {
    std::array<LayoutObject, kLayoutObjectCount> objects;
    for (const auto& [number, rect, action] : zones) {
        LayoutObject& zone = objects[kKindClickZone1 + number - 1];
        zone.kindIndex = kKindClickZone1 + number - 1;
        zone.left = rect.Left();
        zone.top = rect.Top();
        zone.width = rect.Width();
        zone.height = rect.Height();
        zone.action = action;
    }
    return objects;
}

TEST(ClickZones, ActionTexts) {
    const struct {
        const char* text;
        ClickAction action;
    } cases[] = {
        {"NEXTGAME", ClickAction::NextGame}, {"PREVGAME", ClickAction::PrevGame},
        {"NEXTPAGE", ClickAction::PageUp},   {"PREVPAGE", ClickAction::PageDown},
        {"RUNGAME", ClickAction::RunGame},   {"GOBACK", ClickAction::GoBack},
        {"EXIT", ClickAction::Exit},         {"exit", ClickAction::None},
        {"RUNGAME ", ClickAction::None},     {"", ClickAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseClickAction(c.text), c.action) << c.text;
}

TEST(ClickZones, ScaledToTheDisplayAndFirstZoneWins) {
    const auto objects = Zones({{2, Rect::FromSize(100, 100, 50, 50), "NEXTGAME"},
                                {5, Rect::FromSize(120, 120, 100, 100), "RUNGAME"},
                                {7, Rect::FromSize(0, 0, 10, 10), "nothing"}});
    ClickZones zones;
    zones.SetUp(objects, LayoutGlobals{}, 1280, 960, 1);
    ASSERT_EQ(zones.Zones().size(), 3u);
    EXPECT_EQ(zones.Zones()[0].left, 200);
    EXPECT_EQ(zones.Zones()[0].bottom, 300);

    const struct {
        int x, y;
        bool hit;
        std::vector<ClickAction> actions;
    } clicks[] = {
        {250, 250, true, {ClickAction::NextGame}}, // overlap of zones 2 and 5
        {299, 299, true, {ClickAction::NextGame}},
        {300, 300, true, {ClickAction::RunGame}}, // right and bottom edges are outside zone 2
        {439, 439, true, {ClickAction::RunGame}},
        {440, 440, false, {}},
        {5, 5, true, {}}, // a zone with an unknown action decides, and does nothing
    };
    for (const auto& click : clicks) {
        RecordingHandler handler;
        EXPECT_EQ(zones.Click(click.x, click.y, handler), click.hit) << click.x << "," << click.y;
        EXPECT_EQ(handler.actions, click.actions) << click.x << "," << click.y;
    }
}

TEST(ClickZones, ClearedAtEachSetUpAndOnlyForUprightLayouts) {
    ClickZones zones;
    zones.SetUp(Zones({{1, Rect::FromSize(0, 0, 640, 480), "EXIT"}}), LayoutGlobals{}, 640, 480, 1);
    ASSERT_EQ(zones.Zones().size(), 1u);
    zones.SetUp(Zones({}), LayoutGlobals{}, 640, 480, 1);
    EXPECT_TRUE(zones.Zones().empty()); // nothing left from the previous configuration
    zones.SetUp(Zones({{1, Rect::FromSize(0, 0, 640, 480), "EXIT"}}), LayoutGlobals{}, 640, 480, 2);
    EXPECT_TRUE(zones.Zones().empty());
    RecordingHandler handler;
    EXPECT_FALSE(zones.Click(10, 10, handler));
}

TEST(ClickZones, ResolutionZeroDoesNotDivide) {
    LayoutGlobals globals;
    globals.resolutionx = 0;
    RecordingDebugOutput log;
    ClickZones zones;
    zones.SetUp(Zones({{3, Rect::FromSize(10, 20, 30, 40), "GOBACK"}}), globals, 1024, 768, 1, &log);
    ASSERT_EQ(zones.Zones().size(), 1u);
    EXPECT_EQ(zones.Zones()[0].left, 10);
    EXPECT_EQ(zones.Zones()[0].bottom, 60);
    EXPECT_TRUE(log.Contains("click zones are not scaled"));
}

} // namespace
} // namespace quelix
