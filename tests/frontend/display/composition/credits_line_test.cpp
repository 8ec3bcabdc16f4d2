// The credits line: where it lands, what it leaves alone, and that its rendering is kept until the
// text changes.
#include "frontend/display/composition/credits_line.h"

#include "platform/picture_decoder.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

constexpr uint16_t kBackground = Rgb565(0, 0, 128);

TEST(CreditsLine, CentredInTheBottomBandOverTheFrame) {
    Surface frame(640, 480);
    frame.Fill(kBackground);
    BlockTextRenderer text; // 20 by 20 cells, filled but for a one-pixel margin
    CreditsLine line;
    line.Draw(frame, text, "Credits:3", "Arial", 0x0000FFFF); // yellow
    // Nine cells of 20: 180 pixels wide, from x 230, in the band from y 460.
    const uint16_t yellow = Rgb565(255, 255, 0);
    EXPECT_EQ(frame.At(231, 461), yellow);
    EXPECT_EQ(frame.At(408, 478), yellow);
    EXPECT_EQ(frame.At(229, 470), kBackground); // left of it
    EXPECT_EQ(frame.At(410, 470), kBackground); // right of it
    EXPECT_EQ(frame.At(300, 459), kBackground); // above the band
    EXPECT_EQ(frame.At(240, 460), kBackground); // the cell's margin is the frame's
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_EQ(text.calls[0].font.height, 20);
    EXPECT_EQ(text.calls[0].font.width, 20);
    EXPECT_EQ(text.calls[0].font.face, "Arial");
}

TEST(CreditsLine, RenderedOnceUntilTheTextFaceOrColourChanges) {
    Surface frame(320, 240);
    BlockTextRenderer text;
    CreditsLine line;
    for (int i = 0; i < 5; ++i)
        line.Draw(frame, text, "Insert Coin", "Arial", 0xFFFFFF);
    EXPECT_EQ(line.Renders(), 1);
    line.Draw(frame, text, "Credits:1", "Arial", 0xFFFFFF);
    line.Draw(frame, text, "Credits:1", "Verdana", 0xFFFFFF);
    line.Draw(frame, text, "Credits:1", "Verdana", 0xFF);
    line.Draw(frame, text, "Credits:1", "Verdana", 0xFF);
    EXPECT_EQ(line.Renders(), 4);
    EXPECT_EQ(text.calls.size(), 4u);
}

TEST(CreditsLine, ATextWiderThanTheScreenAndATinySurfaceAreClipped) {
    BlockTextRenderer text;
    CreditsLine line;
    Surface narrow(100, 30);
    narrow.Fill(kBackground);
    line.Draw(narrow, text, std::string(40, 'W'), "Arial", 0xFFFFFF);
    EXPECT_EQ(narrow.At(50, 5), kBackground);
    EXPECT_EQ(narrow.At(55, 15), Rgb565(255, 255, 255));
    Surface tiny(4, 4);
    line.Draw(tiny, text, "Credits:1", "Arial", 0xFFFFFF); // the band starts above the surface
    Surface empty;
    line.Draw(empty, text, "Credits:1", "Arial", 0xFFFFFF);
    line.Draw(narrow, text, "", "Arial", 0xFFFFFF);
}

} // namespace
} // namespace quelix
