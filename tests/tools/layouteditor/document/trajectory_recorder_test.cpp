// The trajectory recorder's states and lines, the helper tools, and the list editor's shapes.
#include "formats/layout/trajectory_file.h"
#include "tools/layouteditor/document/trajectory_recorder.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(TrajectoryRecorder, ThreeClicksGiveFourLinesTheFrontEndReads) {
    TrajectoryRecorder recorder;
    EXPECT_TRUE(recorder.MenuState().start);
    EXPECT_FALSE(recorder.MenuState().stop);
    recorder.Click(1, 1); // idle: ignored
    recorder.Start();
    EXPECT_TRUE(recorder.MenuState().stop);
    EXPECT_FALSE(recorder.MenuState().start);
    recorder.Click(10, 20);
    recorder.Click(30, 40);
    recorder.Stop();
    EXPECT_TRUE(recorder.MenuState().save);
    EXPECT_TRUE(recorder.MenuState().cancel);
    recorder.Click(50, 60); // still taken after Stop
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"//x,y,width,height,layersX", "10,20,0,0,-1;",
                                                          "30,40,0,0,-1;", "50,60,0,0,-1;"}));
    const std::vector<TrajectoryEntry> points = ParseTrajectory(recorder.Text());
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], (TrajectoryEntry{50, 60, 0, 0, -1}));
    recorder.Finish();
    EXPECT_EQ(recorder.State(), RecorderState::Idle);
}

TEST(TrajectoryTools, Parallax) {
    const std::vector<std::string> reference = {"//comment", "10,20,120,60,-1;", ""};
    ParallaxOptions half;
    half.yIsYPlusH = true;
    EXPECT_EQ(ParallaxTrajectory(reference, half), (std::vector<std::string>{"//comment", "-10,250,200,30,-1"}));
    half.negativeToZero = true;
    EXPECT_EQ(ParallaxTrajectory(reference, half)[1], "0,250,200,30,-1");
    ParallaxOptions add;
    add.addX = 5;
    add.addY = -3;
    add.addW = 1;
    add.addH = 2;
    add.addWToX = true;
    EXPECT_EQ(ParallaxTrajectory(reference, add)[1], "135,17,121,62,-1");
}

TEST(TrajectoryTools, LineGenerator) {
    struct Case {
        LineOptions options;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{0, 0, 10, 5, 5, 5, 0, 0}, {"0,0,0,0,-1", "5,5,0,0,-1", "10,5,0,0,-1"}},
        {{10, 0, 0, 0, -4, 1, 3, 4}, {"10,0,3,4,-1", "6,0,3,4,-1", "2,0,3,4,-1", "0,0,3,4,-1"}},
        {{0, 0, 2, 0, 0, 0, 0, 0}, {"0,0,0,0,-1", "1,0,0,0,-1", "2,0,0,0,-1"}}, // a step of 0 is 1
        {{7, 7, 7, 7, 1, 1, 0, 0}, {"7,7,0,0,-1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTrajectory(c.options), c.lines);
    EXPECT_EQ(LineTrajectory({-2000000000, 0, 2000000000, 0, 1, 1, 0, 0}).size(), 100000u); // bounded
}

TEST(ListEditorShapes, SinusAndDiagonalsAndAlignments) {
    std::vector<ListItem> items(5, ListItem{0, 0, 100, 20});
    ApplyListShape(items, 0, ListShape::Sinus, 20, 50, true, 640);
    std::vector<int> xs, ys;
    for (const ListItem& item : items) {
        xs.push_back(item.x);
        ys.push_back(item.y);
    }
    EXPECT_EQ(xs, (std::vector<int>{20, 3, 2, 17, 35}));
    EXPECT_EQ(ys, (std::vector<int>{0, 50, 100, 150, 200}));
    ApplyListShape(items, 0, ListShape::DiagonalSlash, 10, 50, false, 640);
    EXPECT_EQ(items[2].x, 640 - 100 - 20);
    EXPECT_EQ(items[2].y, 100); // offset mode keeps y
    items[1] = {10, 0, 51, 20};
    ApplyListShape(items, 1, ListShape::AlignCenter, 0, 0, true, 640);
    EXPECT_EQ(items[0].x, 10 + 26 - 50); // round(25.5) is 26, halves to even
    ApplyListShape(items, 1, ListShape::AlignRight, 0, 0, true, 640);
    EXPECT_EQ(items[0].x, 10 + 51 - 100);
    ApplyListShape(items, 1, ListShape::SameSize, 0, 0, true, 640);
    EXPECT_EQ(items[4].width, 51);
    EXPECT_EQ(ListItemsText({{0, 0, 1, 2}, {10, 5, 1, 2}}, true), "0,0,1,2;10,5,1,2;");
    EXPECT_EQ(ListItemsText({{0, 0, 1, 2}, {10, 5, 1, 2}}, false), "0,10,");
    std::vector<ListItem> none;
    ApplyListShape(none, 3, ListShape::Sinus, 20, 50, true, 640); // nothing to shape
}

} // namespace
} // namespace quelix
