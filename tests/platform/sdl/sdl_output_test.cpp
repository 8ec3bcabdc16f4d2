// The presenter, message boxes and text renderer, without a screen (SDL's dummy video driver).
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace quelix {
namespace {

const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

TEST(SdlPresenterTest, OpensPresentsAndCloses) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode;
    mode.windowed = true;
    mode.windowWidth = 64;
    mode.windowHeight = 48;
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    EXPECT_TRUE(presenter.IsOpen());
    std::vector<uint16_t> pixels(32 * 24, 0xF800);
    for (PresentTransform transform :
         {PresentTransform::None, PresentTransform::Mirror, PresentTransform::Rotate180})
        presenter.Present({pixels.data(), 32, 24, 32}, transform);
    presenter.Present({pixels.data(), 16, 24, 32}, PresentTransform::None); // another size: a new texture
    EXPECT_TRUE(presenter.LastError().empty()) << presenter.LastError();
    // Another mode keeps the window (a new one would take the focus from the old one).
    SDL_Window* window = presenter.Window();
    mode.windowWidth = 80;
    ASSERT_TRUE(presenter.Open(mode)) << presenter.LastError();
    EXPECT_EQ(presenter.Window(), window);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 80);
    presenter.Close();
    EXPECT_FALSE(presenter.IsOpen());
    presenter.Present({pixels.data(), 32, 24, 32}, PresentTransform::None); // closed: nothing happens

    mode.windowed = false;
    mode.width = 0;
    EXPECT_FALSE(presenter.Open(mode));
    EXPECT_FALSE(presenter.LastError().empty());
}

TEST(SdlMessageBoxesTest, WithoutAScreenTheMessageGoesToTheDebugOutputOnly) {
    RecordingDebugOutput debug;
    SdlMessageBoxes boxes(debug);
    SdlPresenter presenter;
    DisplayMode mode;
    mode.windowed = true;
    presenter.Open(mode); // starts SDL video on the dummy driver, when it can
    EXPECT_FALSE(boxes.CanShow());
    boxes.Show("Quelix.cfg does not exist. \r\n Use QuelixManager.exe.", "Quelix");
    EXPECT_EQ(debug.Text(), "MESSAGE: Quelix.cfg does not exist. \r\n Use QuelixManager.exe.\r\n");
    boxes.SetInteractive(false);
    EXPECT_FALSE(boxes.CanShow());
}

class SdlTextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!text.Ready())
            GTEST_SKIP() << "SDL_ttf cannot start";
        if (text.FontFileFor("Arial", false).empty())
            GTEST_SKIP() << "no fonts installed";
    }
    RecordingDebugOutput debug;
    SdlTextRenderer text{&debug};
};

TEST_F(SdlTextRendererTest, ArialResolvesToAMetricCompatibleFace) {
    std::string file = text.FontFileFor("Arial", false);
    EXPECT_NE(file.find("Liberation"), std::string::npos) << file;
    EXPECT_NE(text.FontFileFor("Arial", true), file);
}

TEST_F(SdlTextRendererTest, TheCellHeightIsTheHeightAskedFor) {
    for (int height : {10, 16, 24, 40}) {
        TextExtent extent = text.Measure("Pong", {"Arial", height, 0});
        EXPECT_LE(extent.height, height);
        EXPECT_GE(extent.height, height - 1);
        EXPECT_GT(extent.width, height); // four letters are wider than one cell is high
    }
    TextExtent natural = text.Measure("Breakout", {"Arial", 20, 0});
    TextExtent wide = text.Measure("Breakout", {"Arial", 20, 20});
    EXPECT_GT(wide.width, natural.width * 3 / 2); // 20-pixel characters, about twice the natural 9 or so
    EXPECT_GT(text.Measure("\xE9t\xE9", {"Arial", 20, 0}).width, 0); // Windows-1252 accents
}

TEST_F(SdlTextRendererTest, DrawsInTheColourAndOnlyInsideTheClip) {
    std::vector<uint16_t> pixels(100 * 30, 0);
    PixelTarget target{pixels.data(), 100, 30, 100, 0, 0, 50, 30};
    text.Draw(target, 2, 2, "WWWWWWWWWWWW", {"Arial", 24, 0}, 0x0000FF);
    text.Draw(target, 2, 2, "WWWWWWWWWWWW", {"Arial", 24, 0}, 0x0000FF); // from the cache this time
    int red = 0, outside = 0, other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            uint16_t p = pixels[y * 100 + x];
            if (p == 0)
                continue;
            if (x >= 50)
                ++outside;
            else if (p == 0xF800)
                ++red;
            else if ((p & 0x07FF) != 0)
                ++other; // anything but a shade of red
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(SdlTextRendererTest, AnUnknownFaceStillDraws) {
    // fontconfig always offers some face; the text must not vanish.
    EXPECT_GT(text.Measure("Quelix", {"No Such Face At All", 16, 0}).width, 0);
}

} // namespace
} // namespace quelix
