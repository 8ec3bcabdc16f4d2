// The presenter, message boxes and text renderer, without a screen (SDL's dummy video driver).
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// Four quadrants of different colours, so that a magnified quarter or a wrong turn shows.
std::vector<uint16_t> Quadrants(int width, int height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                y < height / 2 ? (x < width / 2 ? 0xF800 : 0x07E0) : (x < width / 2 ? 0x001F : 0xFFE0);
    return pixels;
}

// The window's pixels as 5-6-5 values (the surface keeps 8 bits a channel; the top bits are ours).
std::vector<uint16_t> WindowPixels(SDL_Window* window, int& width, int& height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    std::vector<uint16_t> out;
    if (surface == nullptr)
        return out;
    width = surface->w;
    height = surface->h;
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            Uint32 value = 0;
            std::memcpy(&value, row + static_cast<size_t>(x) * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            out.push_back(static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
        }
    SDL_UnlockSurface(surface);
    return out;
}

void PushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    SDL_PushEvent(&event);
}

TEST(SdlPresenterTest, TheWindowShowsTheWholeFrameStretchedAndTurned) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode;
    mode.windowed = true;
    mode.windowWidth = 64;
    mode.windowHeight = 48;
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    const std::vector<uint16_t> frame = Quadrants(20, 14); // not a whole multiple: 3.2 by 3.43
    for (PresentTransform transform :
         {PresentTransform::None, PresentTransform::Mirror, PresentTransform::Rotate180}) {
        presenter.Present({frame.data(), 20, 14, 20}, transform);
        std::vector<uint16_t> expected;
        ScaleFrame({frame.data(), 20, 14, 20}, transform, 64, 48, expected);
        int width = 0, height = 0;
        EXPECT_EQ(WindowPixels(presenter.Window(), width, height), expected) << static_cast<int>(transform);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 48);
    }
    EXPECT_EQ(presenter.Path(), PresentPath::WindowSurface);
    EXPECT_EQ(SDL_GetRenderer(presenter.Window()), nullptr); // no renderer, so no GL
}

// Only the parts that changed are sent: what the window shows must still be the whole new frame.
TEST(SdlPresenterTest, ChangedPartsAloneMakeTheWholeNewFrame) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode;
    mode.windowed = true;
    mode.windowWidth = 70; // 3.5 times the width, 2.6 times the height: rows and columns repeat unevenly
    mode.windowHeight = 39;
    mode.vsync = false; // no waiting for the display's refresh between the many frames
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    struct Change {
        int x, y, width, height;
        uint16_t colour;
    } changes[] = {
        {0, 0, 1, 1, 0x1234},    // the first pixel
        {19, 14, 1, 1, 0x4321},  // the last pixel
        {3, 5, 4, 2, 0xFFFF},    // a block inside
        {0, 7, 20, 1, 0x0F0F},   // a whole row
        {9, 0, 1, 15, 0xAAAA},   // a whole column
        {2, 1, 1, 1, 0x5555},    // two small parts far apart...
        {17, 12, 2, 2, 0x5555},  // ...sent as two
    };
    for (PresentTransform transform :
         {PresentTransform::None, PresentTransform::Mirror, PresentTransform::Rotate180}) {
        std::vector<uint16_t> frame = Quadrants(20, 15);
        const FrameView view{frame.data(), 20, 15, 20};
        presenter.Present(view, transform);
        for (const Change& change : changes) {
            for (int y = change.y; y < change.y + change.height; ++y)
                for (int x = change.x; x < change.x + change.width; ++x)
                    frame[static_cast<size_t>(y) * 20 + x] = change.colour;
            presenter.Present(view, transform);
            std::vector<uint16_t> expected;
            ScaleFrame(view, transform, 70, 39, expected);
            int width = 0, height = 0;
            ASSERT_EQ(WindowPixels(presenter.Window(), width, height), expected)
                << "turn " << static_cast<int>(transform) << ", change at " << change.x << "," << change.y;
        }
    }
}

TEST(SdlPresenterTest, AnUnchangedFrameIsShownAgainOnlyWhenTheWindowWasDamaged) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode;
    mode.windowed = true;
    mode.windowWidth = 32;
    mode.windowHeight = 24;
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    std::vector<uint16_t> frame = Quadrants(32, 24);
    const FrameView view{frame.data(), 32, 24, 32};
    EXPECT_TRUE(presenter.Damaged()); // a new window has nothing on it yet
    presenter.Present(view, PresentTransform::None);
    EXPECT_FALSE(presenter.Damaged());
    presenter.Present(view, PresentTransform::None);
    EXPECT_EQ(presenter.ShownCount(), 1u);
    presenter.Present(view, PresentTransform::Mirror); // another turn is another picture
    EXPECT_EQ(presenter.ShownCount(), 2u);
    frame[5] ^= 1; // one pixel changes
    presenter.Present(view, PresentTransform::Mirror);
    EXPECT_EQ(presenter.ShownCount(), 3u);
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        PushWindowEvent(presenter.Window(), what);
        EXPECT_TRUE(presenter.Damaged());
        const uint64_t before = presenter.ShownCount();
        presenter.Present(view, PresentTransform::Mirror);
        EXPECT_EQ(presenter.ShownCount(), before + 1);
    }
    // Another window's damage is not ours.
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 8, 8, 0);
    ASSERT_NE(other, nullptr);
    PushWindowEvent(other, SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(presenter.Damaged());
    SDL_DestroyWindow(other);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlPresenterTest, FullScreenCoversTheDisplayAndMouseSpeaksDisplayCoordinates) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode; // full screen, 640 by 480
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(presenter.Window(), &width, &height);
    EXPECT_EQ(width, bounds.w);
    EXPECT_EQ(height, bounds.h);
    const std::vector<uint16_t> frame = Quadrants(640, 480);
    presenter.Present({frame.data(), 640, 480, 640}, PresentTransform::None);
    std::vector<uint16_t> expected;
    ScaleFrame({frame.data(), 640, 480, 640}, PresentTransform::None, bounds.w, bounds.h, expected);
    int shownWidth = 0, shownHeight = 0;
    EXPECT_EQ(WindowPixels(presenter.Window(), shownWidth, shownHeight), expected);

    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(presenter.Window());
    motion.motion.x = bounds.w - 1;
    motion.motion.y = bounds.h / 2;
    SDL_PushEvent(&motion);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = motion.motion.windowID;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 0;
    click.button.y = bounds.h - 1;
    SDL_PushEvent(&click);
    SDL_Event got{};
    ASSERT_EQ(SDL_PollEvent(&got), 1);
    ASSERT_EQ(got.type, SDL_MOUSEMOTION);
    EXPECT_EQ(got.motion.x, 639);
    EXPECT_EQ(got.motion.y, 240);
    ASSERT_EQ(SDL_PollEvent(&got), 1);
    ASSERT_EQ(got.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(got.button.x, 0);
    EXPECT_EQ(got.button.y, 479);
    EXPECT_GT(presenter.RefreshRate(), 0);
}

TEST(SdlPresenterTest, CloseKeepsTheWindowForTheFocusToComeBack) {
    ASSERT_TRUE(kDummyVideo);
    SdlPresenter presenter;
    DisplayMode mode;
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    SDL_Window* window = presenter.Window();
    presenter.Close();
    EXPECT_FALSE(presenter.IsOpen());
    ASSERT_EQ(presenter.Window(), window);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u); // the screen is free
    const std::vector<uint16_t> frame = Quadrants(64, 48);
    presenter.Present({frame.data(), 64, 48, 64}, PresentTransform::None); // closed: not shown
    EXPECT_EQ(presenter.ShownCount(), 0u);
    ASSERT_TRUE(presenter.Open(mode)) << presenter.LastError();
    EXPECT_EQ(presenter.Window(), window);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(presenter.Damaged());
    // Windowed and back to full screen on the same window.
    mode.windowed = true;
    ASSERT_TRUE(presenter.Open(mode));
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    mode.windowed = false;
    ASSERT_TRUE(presenter.Open(mode));
    EXPECT_EQ(presenter.Window(), window);
}

TEST(SdlPresenterTest, TheFirstPictureIsLoggedOnceWithTheTimeSinceStart) {
    ASSERT_TRUE(kDummyVideo);
    RecordingDebugOutput log;
    SdlPresenter presenter(&log);
    DisplayMode mode;
    mode.windowed = true;
    if (!presenter.Open(mode))
        GTEST_SKIP() << presenter.LastError();
    std::vector<uint16_t> black(64 * 48, 0);
    presenter.Present({black.data(), 64, 48, 64}, PresentTransform::None);
    EXPECT_EQ(log.Text(), ""); // the black of start-up is not the first picture
    const std::vector<uint16_t> frame = Quadrants(64, 48);
    presenter.Present({frame.data(), 64, 48, 64}, PresentTransform::None);
    presenter.Present({frame.data(), 64, 48, 64}, PresentTransform::Mirror);
    const std::string text = log.Text();
    ASSERT_EQ(text.rfind(kFirstFrameLog, 0), 0u) << text;
    ASSERT_EQ(text.find(kFirstFrameLog, 1), std::string::npos) << text;
    const long ms = std::stol(text.substr(kFirstFrameLog.size()));
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 10 * 60 * 1000); // since this process started, not since the machine did
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// A path from a damaged configuration can hold NUL bytes; SDL takes a C string, so one NUL would
// cut off the rest of the message, the part that says what to do.
TEST(SdlMessageBoxesTest, TheShownTextIsUtf8AndNoNulCutsItShort) {
    const struct {
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"},
        {std::string_view("lay\0out\\Layout.cfg does not exist.", 34),
         "lay\xef\xbf\xbdout\\Layout.cfg does not exist."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxText(c.text), c.shown) << c.text;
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
