#include "frontend/display/rect.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(RectTest, TheTwoMakersAgree) {
    const Rect bySize = Rect::FromSize(10, 20, 30, 40);
    EXPECT_EQ(bySize, Rect::FromEdges(10, 20, 40, 60));
    EXPECT_EQ(bySize.Left(), 10);
    EXPECT_EQ(bySize.Top(), 20);
    EXPECT_EQ(bySize.Right(), 40);
    EXPECT_EQ(bySize.Bottom(), 60);
    EXPECT_EQ(bySize.Width(), 30);
    EXPECT_EQ(bySize.Height(), 40);
    EXPECT_TRUE(bySize.Contains(10, 20));
    EXPECT_FALSE(bySize.Contains(40, 20)); // right and bottom are outside
    EXPECT_FALSE(bySize.Contains(10, 60));
}

TEST(RectTest, NegativeSizesAreEmpty) {
    EXPECT_TRUE(Rect::FromSize(5, 5, -3, 10).IsEmpty());
    EXPECT_EQ(Rect::FromSize(5, 5, -3, 10).Width(), 0);
    EXPECT_TRUE(Rect::FromEdges(5, 5, 2, 10).IsEmpty());
    EXPECT_TRUE(Rect().IsEmpty());
}

TEST(RectTest, ExtremeValuesSaturateSoThatNoEdgeOverflows) {
    const struct {
        const char* name;
        Rect rect;
    } cases[] = {
        {"far right", Rect::FromSize(INT32_MAX, 0, INT32_MAX, 1)},
        {"far left, wide", Rect::FromSize(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)},
        {"beyond an int", Rect::FromSize(int64_t{1} << 40, -(int64_t{1} << 40), int64_t{1} << 40, 5)},
        {"edges beyond an int", Rect::FromEdges(-(int64_t{1} << 40), 0, int64_t{1} << 40, 1)},
        {"moved far", Rect::FromSize(INT32_MAX - 5, 0, 10, 10).Translated(INT32_MAX, INT32_MIN)},
    };
    for (const auto& c : cases) {
        const int64_t right = int64_t{c.rect.Left()} + c.rect.Width();
        const int64_t bottom = int64_t{c.rect.Top()} + c.rect.Height();
        EXPECT_EQ(c.rect.Right(), right) << c.name;
        EXPECT_EQ(c.rect.Bottom(), bottom) << c.name;
        EXPECT_LE(right, INT32_MAX) << c.name;
        EXPECT_GE(c.rect.Width(), 0) << c.name;
    }
    EXPECT_EQ(Rect::FromSize(INT32_MAX - 5, 0, 10, 10).Width(), 5);
    EXPECT_EQ(Rect::FromEdges(-(int64_t{1} << 40), 0, 10, 1).Left(), INT32_MIN);
}

TEST(RectTest, Intersection) {
    const Rect a = Rect::FromEdges(0, 0, 10, 10);
    EXPECT_EQ(a.Intersected(Rect::FromEdges(5, -5, 20, 5)), Rect::FromEdges(5, 0, 10, 5));
    EXPECT_EQ(a.Intersected(Rect::FromEdges(10, 0, 20, 10)), Rect()); // touching is not overlapping
    EXPECT_EQ(a.Intersected(Rect::FromSize(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)), Rect());
    EXPECT_EQ(a.Translated(-3, 4), Rect::FromEdges(-3, 4, 7, 14));
}

} // namespace
} // namespace quelix
