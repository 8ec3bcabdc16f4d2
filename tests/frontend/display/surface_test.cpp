#include "frontend/display/surface.h"

#include "support/fake_pictures.h"

#include <gtest/gtest.h>

#include <random>

namespace quelix {
namespace {

using test::MakeSurface;
using test::Rows;
using RowsT = std::vector<std::vector<uint16_t>>;

TEST(SurfaceTest, CreateGivesAZeroFilledSurfaceClippedToItself) {
    Surface s(3, 2);
    EXPECT_EQ(Rows(s), (RowsT{{0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(s.Clip(), Rect::FromSize(0, 0, 3, 2));
    EXPECT_FALSE(s.Create(-1, 5));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.Create(100000, 100000)); // refused, not allocated
    EXPECT_TRUE(s.IsEmpty());
}

TEST(SurfaceTest, FillRectStaysInsideTheClipRectangle) {
    Surface s(4, 3);
    s.SetClip(Rect::FromEdges(1, 0, 3, 2));
    s.FillRect(Rect::FromEdges(-5, -5, 50, 50), 7);
    EXPECT_EQ(Rows(s), (RowsT{{0, 7, 7, 0}, {0, 7, 7, 0}, {0, 0, 0, 0}}));
}

// Rectangles of the cases by their edges.
constexpr Rect E(int left, int top, int right, int bottom) {
    return Rect::FromEdges(left, top, right, bottom);
}

struct BlitCase {
    const char* name;
    Rect dst;
    Rect src;
    BlitOptions options;
    RowsT expected; // 4 by 2 target, filled with 9 before
};

class BlitTest : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitTest, DrawsWhatTheRectanglesAndOptionsSay) {
    const BlitCase& c = GetParam();
    Surface src = MakeSurface({{1, 2}, {3, 4}});
    src.SetColourKey(2);
    Surface dst(4, 2);
    dst.Fill(9);
    Blit(dst, c.dst, src, c.src, c.options);
    EXPECT_EQ(Rows(dst), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlitTest,
    ::testing::Values(
        BlitCase{"copy", E(1, 0, 3, 2), E(0, 0, 2, 2), {}, {{9, 1, 2, 9}, {9, 3, 4, 9}}},
        BlitCase{"stretch sideways", E(0, 0, 4, 2), E(0, 0, 2, 2), {}, {{1, 1, 2, 2}, {3, 3, 4, 4}}},
        BlitCase{"shrink", E(0, 0, 1, 1), E(0, 0, 2, 2), {}, {{1, 9, 9, 9}, {9, 9, 9, 9}}},
        BlitCase{
            "colour key", E(0, 0, 2, 2), E(0, 0, 2, 2), {.useColourKey = true}, {{1, 9, 9, 9}, {3, 4, 9, 9}}},
        BlitCase{"mirror left right",
                 E(0, 0, 2, 2), E(0, 0, 2, 2),
                 {.mirrorLeftRight = true},
                 {{2, 1, 9, 9}, {4, 3, 9, 9}}},
        BlitCase{"mirror both",
                 E(0, 0, 2, 2), E(0, 0, 2, 2),
                 {.mirrorLeftRight = true, .mirrorUpDown = true},
                 {{4, 3, 9, 9}, {2, 1, 9, 9}}},
        BlitCase{"clipped at the left", E(-1, 0, 1, 2), E(0, 0, 2, 2), {}, {{2, 9, 9, 9}, {4, 9, 9, 9}}},
        BlitCase{"clipped at the bottom right", E(3, 1, 5, 3), E(0, 0, 2, 2), {}, {{9, 9, 9, 9}, {9, 9, 9, 1}}},
        BlitCase{"source beyond the picture", E(0, 0, 3, 2), E(0, 0, 3, 2), {}, {{1, 2, 9, 9}, {3, 4, 9, 9}}},
        BlitCase{"empty rectangle", E(0, 0, 0, 2), E(0, 0, 2, 2), {}, {{9, 9, 9, 9}, {9, 9, 9, 9}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(SurfaceTest, MirrorAndFlipInPlace) {
    Surface s = MakeSurface({{1, 2, 3}, {4, 5, 6}});
    s.MirrorInPlace();
    EXPECT_EQ(Rows(s), (RowsT{{3, 2, 1}, {6, 5, 4}}));
    s.FlipInPlace();
    EXPECT_EQ(Rows(s), (RowsT{{6, 5, 4}, {3, 2, 1}}));
}

// Sizes that are and are not multiples of the block size, and a pitch wider than the frame.
TEST(SurfaceTest, TurnsMatchThePixelMapping) {
    struct Size {
        int width, height, pitch;
    } sizes[] = {{131, 67, 140}, {83, 96, 83}, {64, 64, 64}, {1, 1, 1}, {7, 33, 9}};
    std::mt19937 random(7);
    for (auto [w, h, pitch] : sizes) {
        std::vector<uint16_t> pixels(static_cast<size_t>(pitch) * h);
        for (auto& p : pixels)
            p = static_cast<uint16_t>(random());
        FrameView frame{pixels.data(), w, h, pitch};
        Surface cw, ccw;
        RotateClockwise(frame, cw);
        RotateCounterClockwise(frame, ccw);
        ASSERT_EQ(cw.Width(), h);
        ASSERT_EQ(cw.Height(), w);
        ASSERT_EQ(ccw.Width(), h);
        ASSERT_EQ(ccw.Height(), w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint16_t p = pixels[static_cast<size_t>(y) * pitch + x];
                ASSERT_EQ(cw.At(h - 1 - y, x), p) << w << "x" << h << " at " << x << "," << y;
                ASSERT_EQ(ccw.At(y, w - 1 - x), p) << w << "x" << h << " at " << x << "," << y;
            }
    }
}

// A video's frames are copied into one surface, which follows the frame's size; a frame whose pixels do
// not fill its size (a damaged decode) must leave the surface as it was.
TEST(SurfaceTest, CopyPictureFollowsTheFramesSizeAndRefusesAShortFrame) {
    Surface into;
    const Picture565 two{2, 1, {0x1111, 0x2222}};
    ASSERT_TRUE(CopyPicture(two, into));
    EXPECT_EQ(Rows(into), (RowsT{{0x1111, 0x2222}}));

    const Picture565 refused[] = {{3, 1, {1, 2}}, {0, 1, {}}, {2, -1, {}}, {1, 1, {1, 2}}};
    for (const Picture565& picture : refused) {
        EXPECT_FALSE(CopyPicture(picture, into));
        EXPECT_EQ(Rows(into), (RowsT{{0x1111, 0x2222}}));
    }

    const Picture565 taller{1, 2, {0x3333, 0x4444}};
    ASSERT_TRUE(CopyPicture(taller, into));
    EXPECT_EQ(Rows(into), (RowsT{{0x3333}, {0x4444}}));
}

} // namespace
} // namespace quelix
