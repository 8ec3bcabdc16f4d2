#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/object_motion.h"
#include "platform/clock.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

LayoutObject WithPoints(int count, int kind = kKindImage1) {
    LayoutObject object;
    object.kindIndex = kind;
    object.usetrajectory = -1;
    object.left = 1;
    object.top = 2;
    object.width = 30;
    object.height = 40;
    for (int i = 0; i < count; ++i) {
        object.trajectoryPoints.push_back({i * 10, i * 100});
        object.trajectorySizes.push_back({i + 1, i + 2});
        object.trajectoryValues.push_back(0);
    }
    return object;
}

TEST(TrajectoryStepping, SequencesByModeAndStart) {
    const struct {
        int count;
        int onePass;
        int start;
        std::vector<int> shown; // the index after each step, starting from the shown start
    } cases[] = {
        {4, 0, 0, {0, 1, 2, 0, 1, 2, 0}},
        {4, -1, 0, {0, 1, 2, 3, 3, 3}},
        {1, 0, 0, {0, 0, 0}},
        {1, -1, 0, {0, 0, 0}},
        {2, 0, 0, {0, 0, 0}},
        {4, 0, 3, {3, 0, 1}},    // the last point is shown when the layout starts there
        {4, 0, 7, {0, 1, 2, 0}}, // outside the points: from point 0
        {4, -1, -5, {0, 1, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        LayoutObject object = WithPoints(c.count);
        object.trajectoryonepass = c.onePass;
        object.trajectoryIndex = c.start;
        std::vector<int> shown{CurrentTrajectoryIndex(object)};
        while (shown.size() < c.shown.size())
            shown.push_back(StepTrajectory(object));
        EXPECT_EQ(shown, c.shown) << c.count << " points, one pass " << c.onePass << ", start " << c.start;
    }
}

TEST(TrajectoryStepping, WithoutPointsNothingMovesAndTheLayoutRectangleIsUsed) {
    LayoutObject object = WithPoints(0);
    object.trajectoryIndex = 3;
    EXPECT_EQ(StepTrajectory(object), 3);
    EXPECT_FALSE(AdvanceTrajectory(object, 1000));
    EXPECT_EQ(CurrentPlacement(object), Rect::FromSize(1, 2, 30, 40));
    EXPECT_TRUE(CopyPlacements(object).empty());
    LayoutObject off = WithPoints(3);
    off.usetrajectory = 0;
    EXPECT_EQ(CurrentPlacement(off), Rect::FromSize(1, 2, 30, 40));
}

TEST(TrajectoryPlacement, OffsetMovesTheObjectButNotItsCopies) {
    LayoutObject object = WithPoints(4);
    object.trajectoryIndex = 2;
    object.trajectoryxtoadd = 10;
    object.trajectoryytoadd = -5;
    object.trajectoryreplication = 2;
    object.trajectoryreplicationindex = 1;
    EXPECT_EQ(CurrentPlacement(object), Rect::FromSize(30, 195, 3, 4));
    EXPECT_EQ(CopyPlacements(object), (std::vector<Rect>{Rect::FromSize(30, 300, 4, 5), Rect::FromSize(0, 0, 1, 2)}));
}

TEST(TrajectoryPlacement, CopiesWrapOnceAndNeverReadOutsideThePoints) {
    const struct {
        int current, replication, step;
        std::vector<int> xs; // x of each copy (point index x 10)
    } cases[] = {
        {2, 3, 3, {10}},      // 5 wraps to 1; 8 and 11 pass the end twice: no such points
        {0, 2, -1, {30, 20}}, // a negative step wraps once backwards
        {0, 3, -3, {10}},     // -6 and -9 do not exist
        {1, -4, 1, {}},       // no copies
        {1, 0, 1, {}},        {1, 2, 0, {10, 10}}, // both copies on the object's point
    };
    for (const auto& c : cases) {
        LayoutObject object = WithPoints(4);
        object.trajectoryIndex = c.current;
        object.trajectoryreplication = c.replication;
        object.trajectoryreplicationindex = c.step;
        std::vector<int> xs;
        for (const Rect& rect : CopyPlacements(object))
            xs.push_back(rect.Left());
        EXPECT_EQ(xs, c.xs) << c.current << "/" << c.replication << "/" << c.step;
    }
    LayoutObject many = WithPoints(4);
    many.trajectoryreplication = 2000000000;
    many.trajectoryreplicationindex = 0;
    EXPECT_EQ(CopyPlacements(many).size(), static_cast<size_t>(kMaxTrajectoryCopies));
}

TEST(TrajectoryTiming, StepsWhenMoreThanTheDelayHasPassed) {
    MemoryFileSystem files;
    LayoutMotion motion(files);
    VirtualClock clock(5000);
    std::vector<LayoutObject> drawList{WithPoints(4)};
    drawList[0].trajectorydelay = 100;
    motion.Start(drawList, clock.Ticks());
    const struct {
        uint32_t advance;
        int index;
    } steps[] = {{100, 0}, {1, 1}, {50, 1}, {51, 2}, {101, 0}, {1000, 1}};
    for (const auto& step : steps) {
        clock.Advance(step.advance);
        motion.Advance(drawList, clock.Ticks(), nullptr);
        EXPECT_EQ(drawList[0].trajectoryIndex, step.index) << "at " << clock.Ticks();
    }
}

TEST(TrajectoryTiming, TickCountWrapDoesNotStopMotion) {
    LayoutObject object = WithPoints(4);
    object.trajectorydelay = 10;
    StartMotion(object, 0xFFFFFFF0u);
    EXPECT_TRUE(AdvanceTrajectory(object, 0x00000005u));
    EXPECT_EQ(object.trajectoryIndex, 1);
}

TEST(Blinking, ShownAndHiddenPhasesAlternate) {
    const struct {
        int visible, hidden;
        std::vector<std::pair<uint32_t, bool>> timeline; // (ms after start, shown)
    } cases[] = {
        {500,
         250,
         {{0, true}, {500, true}, {501, false}, {751, false}, {752, true}, {1252, true}, {1253, false}}},
        // A long shown phase with a short hidden one still hides.
        {10000, 50, {{9000, true}, {10001, false}, {10051, false}, {10052, true}}},
        // The defaults (0 and 0) and any hidden phase of no length leave the object steady.
        {0, 0, {{0, true}, {1, true}, {2, true}, {1000, true}}},
        {500, 0, {{0, true}, {501, true}, {1002, true}}},
        {500, -3, {{0, true}, {501, true}}},
        // A shown phase of no length shows the object for one frame per cycle.
        {0, 250, {{0, true}, {1, false}, {251, false}, {252, true}, {253, false}}},
    };
    for (const auto& c : cases) {
        LayoutObject object;
        object.kindIndex = kKindImage1;
        object.visibleblink = c.visible;
        object.hiddenblink = c.hidden;
        StartMotion(object, 1000);
        for (const auto& [at, shown] : c.timeline)
            EXPECT_EQ(UpdateBlink(object, 1000 + at), shown) << c.visible << "/" << c.hidden << " at " << at;
    }
    LayoutObject steady;
    steady.blink = 0;
    steady.visibleblink = 1;
    StartMotion(steady, 0);
    for (uint32_t t = 0; t < 10; ++t)
        EXPECT_TRUE(UpdateBlink(steady, t));
}

TEST(InPlaceScrolling, DirectionsAndSteps) {
    const ScrollVector expected[] = {{0, -3}, {0, 3},   {-3, 0}, {3, 0}, {3, -3},
                                     {3, 3},  {-3, -3}, {-3, 3}, {0, 0}};
    for (int scroll = 0; scroll <= 8; ++scroll)
        EXPECT_EQ(ScrollVectorOf(scroll, 3), expected[scroll]) << scroll;
    EXPECT_EQ(ScrollVectorOf(-1, 3), (ScrollVector{0, 0}));
    EXPECT_EQ(ScrollVectorOf(7, INT32_MIN), (ScrollVector{INT32_MAX, -INT32_MAX}));

    LayoutObject object;
    object.kindIndex = kKindCustom0;
    object.scroll = 5;
    object.speed = 2;
    object.scrolldelay = 30;
    object.scrollWrapWidth = 5;
    StartMotion(object, 0);
    EXPECT_FALSE(AdvanceScroll(object, 30));
    EXPECT_TRUE(AdvanceScroll(object, 31));
    EXPECT_EQ(object.scrollStepX, 2);
    EXPECT_EQ(object.scrollStepY, 2);
    EXPECT_FALSE(AdvanceScroll(object, 40));
    EXPECT_EQ(object.scrollStepX, 0); // the step belongs to one frame
    EXPECT_TRUE(AdvanceScroll(object, 62));
    EXPECT_TRUE(AdvanceScroll(object, 93));
    EXPECT_EQ(object.scrollOffsetX, 1); // 6 wraps in a 5-pixel picture
    EXPECT_EQ(object.scrollOffsetY, 6); // no wrap height given

    object.speed = 0;
    EXPECT_FALSE(AdvanceScroll(object, 1000));
}

TEST(ScrollTexts, ChosenForEachSelectedEntryFromCachedInformationFiles) {
    MemoryFileSystem files;
    files.AddFile("C:\\info\\pacman.info", "Year=1980\r\n// skip\r\nMaker=Namco\r\nno equals\r\n");
    files.AddFile("C:\\info\\tiny.info", "=\r\n");
    LayoutMotion motion(files);
    motion.SetGameInfoFolder("C:\\info");
    LayoutObject ticker;
    ticker.kindIndex = kKindScrollText1;
    ticker.width = 100;
    ticker.bitmapfontwitdth = 10;
    ticker.txtscrollspeed = 4;
    ticker.txtscrolldelay = 20;
    std::vector<LayoutObject> drawList{ticker};
    motion.Start(drawList, 0);

    const struct {
        const char* entry; // nullptr: empty list
        const char* text;
    } frames[] = {
        {"pacman.zip", " Year:1980 Maker:Namco"}, {"galaga", "Powered by Quelix Fe"}, {"tiny", ""},
        {"pacman.zip", " Year:1980 Maker:Namco"}, // back to an earlier entry: chosen again
        {nullptr, "Powered by Quelix Fe"},
    };
    uint32_t now = 0;
    for (const auto& frame : frames) {
        const std::string entry = frame.entry ? frame.entry : "";
        motion.Advance(drawList, ++now, frame.entry ? &entry : nullptr);
        EXPECT_EQ(drawList[0].scrollText, frame.text) << (frame.entry ? frame.entry : "(none)");
        EXPECT_TRUE(drawList[0].scrollTextChanged);
        motion.Advance(drawList, ++now, frame.entry ? &entry : nullptr);
        EXPECT_FALSE(drawList[0].scrollTextChanged);
    }
    EXPECT_EQ(motion.InfoTexts().FilesRead(), 2u); // pacman once, tiny once

    drawList[0].defaultext = "ab";
    SetScrollText(drawList[0], ChooseScrollText(std::nullopt, drawList[0]));
    EXPECT_EQ(drawList[0].scrollText, "");
}

TEST(ScrollTexts, TextRunsLeftAndRestartsAtTheRightEdge) {
    LayoutObject ticker;
    ticker.kindIndex = kKindScrollText1;
    ticker.width = 20;
    ticker.bitmapfontwitdth = 8;
    ticker.txtscrollspeed = 10;
    ticker.txtscrolldelay = 0;
    StartMotion(ticker, 0);
    SetScrollText(ticker, "AB"); // total width 20 + 2 x 8 = 36
    EXPECT_EQ(ScrollTextPosition(ticker), 20);
    std::vector<int64_t> positions;
    for (uint32_t t = 1; t <= 5; ++t) {
        EXPECT_TRUE(AdvanceTextScroll(ticker, t));
        EXPECT_EQ(ticker.textStepPixels, 10);
        positions.push_back(ScrollTextPosition(ticker));
    }
    EXPECT_EQ(positions, (std::vector<int64_t>{10, 0, -10, 20, 10}));
    EXPECT_FALSE(AdvanceTextScroll(ticker, 5));
    EXPECT_EQ(ticker.textStepPixels, 0);
}

TEST(ScrollTexts, FontCellsNeedARowLengthAndACellSize) {
    LayoutObject ticker;
    ticker.nbcharbyrow = 0;
    ticker.bitmapfontwitdth = 16;
    ticker.bitmapfontheight = 16;
    EXPECT_FALSE(ScrollTextDrawable(ticker));
    ticker.nbcharbyrow = 16;
    EXPECT_TRUE(ScrollTextDrawable(ticker));
    ticker.bitmapfontheight = 0;
    EXPECT_FALSE(ScrollTextDrawable(ticker));
}

TEST(Reflections, SourceIsClippedToTheFrameAndPlacementFollowsTheObject) {
    LayoutObject reflection = WithPoints(0, kKindReflection1);
    reflection.srcleft = -10;
    reflection.srctop = 470;
    reflection.srcwidth = 100;
    reflection.srcheight = 50;
    reflection.flipped = -1;
    const ReflectionGeometry geometry = GetReflectionGeometry(reflection, 640, 480);
    EXPECT_EQ(geometry.source, Rect::FromSize(0, 470, 90, 10));
    EXPECT_EQ(geometry.destination, Rect::FromSize(1, 2, 30, 40));
    EXPECT_TRUE(geometry.flipped);
    EXPECT_FALSE(geometry.mirrored);
    reflection.srcleft = 700;
    EXPECT_EQ(GetReflectionGeometry(reflection, 640, 480).source, Rect());
}

} // namespace
} // namespace quelix
