#include "frontend/display/sprite.h"

#include "frontend/display/blend.h"
#include "platform/memory_file_system.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using test::EncodeFakePicture;
using test::MakePicture;
using test::MakeSurface;
using test::Rows;
using RowsT = std::vector<std::vector<uint16_t>>;

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;

uint16_t BlendPixelFor(int opacity) {
    return BlendPixel565(kWhite, 0, opacity);
}

class SpriteTest : public ::testing::Test {
protected:
    void Put(const std::string& path, const Picture565& picture) {
        files.AddFile(path, EncodeFakePicture(picture));
    }

    MemoryFileSystem files;
    test::FakePictureDecoder decoder;
    BlockTextRenderer text;
    RecordingDebugOutput debug;
    SpriteContext context{files, decoder, text, debug};
};

TEST_F(SpriteTest, LoadsAPictureAtItsOwnSize) {
    Put("Layout\\pic.png", MakePicture({{1, 2, 3}, {4, 5, 6}}));
    Sprite sprite(context);
    EXPECT_TRUE(sprite.CreateFromFile("layout\\PIC.png"));
    EXPECT_FALSE(sprite.LoadFailed());
    EXPECT_EQ(sprite.PictureWidth(), 3);
    EXPECT_EQ(sprite.DrawHeight(), 2);
    EXPECT_EQ(sprite.SourceRect(), Rect::FromSize(0, 0, 3, 2));
    EXPECT_EQ(sprite.Name(), "layout\\PIC.png");
    EXPECT_TRUE(sprite.ColourKeyEnabled());
}

TEST_F(SpriteTest, APictureThatDoesNotLoadBecomesAWhitePlaceholderWithItsNameInRed) {
    files.AddFile("broken.png", "not a picture");
    for (const char* name : {"missing.png", "broken.png"}) {
        Sprite sprite(context);
        text.calls.clear();
        EXPECT_FALSE(sprite.CreateFromFile(name));
        EXPECT_TRUE(sprite.LoadFailed());
        ASSERT_EQ(sprite.PictureWidth(), 320);
        ASSERT_EQ(sprite.PictureHeight(), 50);
        const Surface& picture = sprite.Picture();
        EXPECT_EQ(picture.At(0, 0), 0); // the border
        EXPECT_EQ(picture.At(319, 49), 0);
        EXPECT_EQ(picture.At(2, 2), kWhite);
        ASSERT_EQ(text.calls.size(), 1u);
        EXPECT_EQ(text.calls[0].text, name);
        EXPECT_EQ(text.calls[0].colour, 0x0000FFu);
        // Centred: as much room left of the name as right of it.
        int width = static_cast<int>(std::string(name).size()) * 8;
        EXPECT_EQ(text.calls[0].x, (320 - width) / 2);
        int red = 0;
        for (int x = 0; x < 320; ++x)
            red += picture.At(x, 25) == kRed;
        EXPECT_GT(red, 0);
    }
}

TEST_F(SpriteTest, OpaqueDrawHonoursPositionSizeKeyAndClipping) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{1, 2}, {3, 4}})));
    Surface target(4, 3);
    target.Fill(9);

    sprite.Place(1, 1);
    sprite.Draw(target); // no key set yet: every pixel is drawn
    EXPECT_EQ(Rows(target), (RowsT{{9, 9, 9, 9}, {9, 1, 2, 9}, {9, 3, 4, 9}}));

    target.Fill(9);
    sprite.SetColourKey(2);
    sprite.PlaceResized(-1, 0, 4, 2); // stretched, half of it off the left edge
    sprite.Draw(target);
    EXPECT_EQ(Rows(target), (RowsT{{1, 9, 9, 9}, {3, 4, 4, 9}, {9, 9, 9, 9}}));
    EXPECT_EQ(sprite.PreviousX(), 1);

    target.Fill(9);
    sprite.EnableColourKey(false);
    sprite.Place(0, 0);
    sprite.Draw(target, /*mirrorThisDraw=*/true);
    EXPECT_EQ(Rows(target), (RowsT{{2, 2, 1, 1}, {4, 4, 3, 3}, {9, 9, 9, 9}}));
}

TEST_F(SpriteTest, MirrorAndFlipRequestsAreCarriedOutOnceInPlace) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{1, 2}, {3, 4}})));
    sprite.RequestMirror();
    sprite.RequestFlip();
    EXPECT_EQ(Rows(std::as_const(sprite).Picture()), (RowsT{{1, 2}, {3, 4}})); // not before the draw
    Surface target(2, 2);
    sprite.Draw(target);
    sprite.Draw(target);
    EXPECT_EQ(Rows(std::as_const(sprite).Picture()), (RowsT{{4, 3}, {2, 1}}));
    EXPECT_EQ(Rows(target), (RowsT{{4, 3}, {2, 1}}));
}

struct OpacityCase {
    int opacity;
    uint16_t expected; // blend of source 0xFFFF over target 0
};

class SpriteOpacityTest : public SpriteTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(SpriteOpacityTest, UniformOpacityBlendsEveryPixelButTheKey) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{0xFFFF, 0x0001}})));
    sprite.SetColourKey(0x0001);
    Surface target(2, 1);
    target.Fill(0);
    sprite.DrawBlended(target, GetParam().opacity);
    EXPECT_EQ(target.At(0, 0), GetParam().expected);
    EXPECT_EQ(target.At(1, 0), 0); // the key pixel is skipped
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteOpacityTest,
                         ::testing::Values(OpacityCase{0, 0}, OpacityCase{-5, 0}, OpacityCase{128, 0x7BEF},
                                           OpacityCase{256, 0xFFFF}, OpacityCase{1000, 0xFFFF}));

TEST_F(SpriteTest, BlendedDrawOfAResizedSpriteStretchesFirstAndClips) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{0xFFFF, 0}, {0, 0xFFFF}})));
    sprite.PlaceResized(-1, 0, 4, 4);
    Surface target(3, 3);
    target.Fill(0x1111);
    sprite.DrawBlended(target, 256);
    EXPECT_EQ(Rows(target), (RowsT{{0xFFFF, 0, 0}, {0xFFFF, 0, 0}, {0, 0xFFFF, 0xFFFF}}));
}

TEST_F(SpriteTest, GradualMaskGivesPerPixelOpacityFromTheBlueChannel) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture(3, 2, 0xFFFF)));
    sprite.SetGradualMode(true);
    // Blue 31, 0 and 10, then a mask row shorter than the picture: past its end the sprite is opaque.
    ASSERT_TRUE(sprite.SetMask(MakePicture({{31, 0, 10, 31 | (63 << 5)}})));
    EXPECT_EQ(sprite.AlphaMask(), (std::vector<uint8_t>{255, 0, 82, 255}));
    Surface target(3, 2);
    target.Fill(0);
    sprite.DrawBlended(target, 0); // the uniform opacity is ignored
    const uint16_t nearlyWhite = BlendPixelFor(255);
    EXPECT_EQ(Rows(target),
              (RowsT{{nearlyWhite, 0, BlendPixelFor(82)}, {nearlyWhite, nearlyWhite, nearlyWhite}}));
}

TEST_F(SpriteTest, AResizedGradualSpriteTakesItsOpacityFromTheMatchingPlaceOfTheMask) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture(2, 1, kWhite)));
    sprite.SetGradualMode(true);
    ASSERT_TRUE(sprite.SetMask(MakePicture({{31, 0}})));
    sprite.PlaceResized(0, 0, 4, 2);
    Surface target(4, 2);
    target.Fill(0);
    sprite.DrawBlended(target, 128);
    const uint16_t shown = BlendPixelFor(255);
    EXPECT_EQ(Rows(target), (RowsT{{shown, shown, 0, 0}, {shown, shown, 0, 0}}));
}

TEST_F(SpriteTest, MaskWithoutGradualModeIsStampedOnThePicture) {
    Put("mask.png", MakePicture({{0, 0, 0, 0}, {0, kWhite, kWhite, 0}, {0, 0, 0, 0}}));
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture(4, 3, 0x1234)));
    ASSERT_TRUE(sprite.SetMask("MASK.png"));
    EXPECT_TRUE(sprite.MaskLoaded());
    Surface target(4, 3);
    sprite.Draw(target);
    const RowsT stamped{{0, 0, 0, 0}, {0, 0x1234, 0x1234, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(Rows(std::as_const(sprite).Picture()), stamped);
    EXPECT_EQ(Rows(target), stamped);
    // After a scroll the picture moved, and the border is stamped on it again.
    sprite.Scroll(ScrollDirection::Right, 1);
    sprite.Draw(target);
    EXPECT_EQ(Rows(std::as_const(sprite).Picture()), (RowsT{{0, 0, 0, 0}, {0, 0, 0x1234, 0}, {0, 0, 0, 0}}));
}

TEST_F(SpriteTest, AMaskThatDoesNotLoadIsReported) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture(2, 2, 1), "pic.png"));
    EXPECT_FALSE(sprite.SetMask("nomask.png"));
    EXPECT_FALSE(sprite.MaskLoaded());
    EXPECT_TRUE(debug.Contains("*************Error on CreateSurface m_pSurfaceMask sprite:nomask.png"));
}

struct ScrollCase {
    ScrollDirection direction;
    int pixels;
    RowsT expected;
};

class SpriteScrollTest : public SpriteTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(SpriteScrollTest, ScrollWrapsAround) {
    Sprite sprite(context);
    ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})));
    sprite.Scroll(GetParam().direction, GetParam().pixels);
    EXPECT_EQ(Rows(std::as_const(sprite).Picture()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteScrollTest,
    ::testing::Values(ScrollCase{ScrollDirection::Right, 1, {{3, 1, 2}, {6, 4, 5}, {9, 7, 8}}},
                      ScrollCase{ScrollDirection::Left, 1, {{2, 3, 1}, {5, 6, 4}, {8, 9, 7}}},
                      ScrollCase{ScrollDirection::Down, 1, {{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}},
                      ScrollCase{ScrollDirection::Up, 2, {{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}},
                      ScrollCase{ScrollDirection::Right, 4, {{3, 1, 2}, {6, 4, 5}, {9, 7, 8}}},
                      ScrollCase{ScrollDirection::Up, 0, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}));

TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
    Sprite sprite(context);
    Surface target(2, 2);
    target.Fill(3);
    sprite.Draw(target);
    sprite.DrawBlended(target, 128);
    sprite.Scroll(ScrollDirection::Left, 3);
    EXPECT_EQ(Rows(target), (RowsT{{3, 3}, {3, 3}}));
    EXPECT_FALSE(sprite.CreateBlank(0, 5));
}

// The header of a PNG file of that size; nothing after it is needed to refuse it.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes + std::string("\x08\x02\0\0\0", 5);
}

TEST_F(SpriteTest, PicturesBeyondTheMemoryBudgetAreRefusedBeforeDecodingWithALogLine) {
    files.AddFile("Layout\\huge.png", PngHeader(8192, 8192));
    Sprite sprite(context);
    EXPECT_FALSE(sprite.CreateFromFile("Layout\\huge.png"));
    EXPECT_TRUE(sprite.LoadFailed()); // the placeholder with the name shows instead
    EXPECT_EQ(decoder.decodeCount, 0);
    EXPECT_EQ(debug.Text(), "Picture too large: Layout\\huge.png (8192 by 8192 pixels)\r\n");
    EXPECT_FALSE(sprite.SetMask("Layout\\huge.png"));

    EXPECT_EQ(AnnouncedPictureSize(PngHeader(4096, 4096))->width, 4096);
    EXPECT_TRUE(WithinPictureBudget(4096, 4096));
    EXPECT_FALSE(WithinPictureBudget(4097, 4096));
    EXPECT_FALSE(WithinPictureBudget(int64_t{1} << 40, 1));
    EXPECT_FALSE(AnnouncedPictureSize("not a picture").has_value());
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// A stretched sprite is drawn from a copy made at its drawn size; whatever changes the picture or the
// part of it that is drawn must show in the next draw, never the copy of an earlier frame.
TEST_F(SpriteTest, AStretchedSpriteShowsEveryChangeOfItsPicture) {
    struct Case {
        const char* name;
        void (*change)(Sprite&);
        RowsT expected; // a 4 by 2 draw of the 2 by 1 picture {1, 2} after the change
    };
    const Case cases[] = {
        {"unchanged", [](Sprite&) {}, {{1, 1, 2, 2}, {1, 1, 2, 2}}},
        {"painted through Picture()", [](Sprite& s) { s.Picture().Row(0)[0] = 7; }, {{7, 7, 2, 2}, {7, 7, 2, 2}}},
        {"scrolled in place", [](Sprite& s) { s.Scroll(ScrollDirection::Left, 1); }, {{2, 2, 1, 1}, {2, 2, 1, 1}}},
        {"mirrored", [](Sprite& s) { s.RequestMirror(); }, {{2, 2, 1, 1}, {2, 2, 1, 1}}},
        {"another source rectangle", [](Sprite& s) { s.SetSourceRect(Rect::FromSize(1, 0, 1, 1)); },
         {{2, 2, 2, 2}, {2, 2, 2, 2}}},
        {"another size", [](Sprite& s) { s.PlaceResized(0, 0, 2, 2); }, {{1, 2, 0, 0}, {1, 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite sprite(context);
        ASSERT_TRUE(sprite.CreateFromPicture(MakePicture({{1, 2}})));
        sprite.EnableColourKey(false);
        sprite.PlaceResized(0, 0, 4, 2);
        Surface first = MakeSurface({{0, 0, 0, 0}, {0, 0, 0, 0}});
        sprite.Draw(first); // the stretched copy is made here
        c.change(sprite);
        Surface target = MakeSurface({{0, 0, 0, 0}, {0, 0, 0, 0}});
        sprite.Draw(target);
        EXPECT_EQ(Rows(target), c.expected);
        Surface blended = MakeSurface({{0, 0, 0, 0}, {0, 0, 0, 0}});
        sprite.DrawBlended(blended, 256);
        EXPECT_EQ(Rows(blended), c.expected);
    }
}

} // namespace
} // namespace quelix
