#include "frontend/display/display_device.h"

#include "formats/layout/layout_record.h"
#include "frontend/display/display_texts.h"
#include "platform/memory_file_system.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelix {
namespace {

using RowsT = std::vector<std::vector<uint16_t>>;

RowsT FrameRows(const MemoryPresenter::Frame& frame) {
    RowsT rows;
    for (int y = 0; y < frame.height; ++y)
        rows.emplace_back(frame.pixels.begin() + y * frame.width,
                          frame.pixels.begin() + (y + 1) * frame.width);
    return rows;
}

class DisplayDeviceTest : public ::testing::Test {
protected:
    // A back buffer whose pixels say where they are: 10 * row + column + 1.
    void Number(Surface& surface) {
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                surface.Set(x, y, static_cast<uint16_t>(10 * y + x + 1));
    }

    MemoryFileSystem files;
    RecordingDebugOutput debug;
    MemoryPresenter presenter;
    RecordingMessageBoxes messages;
    BlockTextRenderer text;
    DisplayDevice device{files, debug, presenter, messages, text};
};

TEST_F(DisplayDeviceTest, StartOpensTheModeMakesTheBufferAndLogsInitOk) {
    EXPECT_TRUE(device.Start(640, 480));
    EXPECT_TRUE(device.Initialised());
    EXPECT_EQ(files.ReadFile("QuelixLog.txt").value_or("?"), "\r\nInitOK");
    EXPECT_EQ(device.BackBuffer().Width(), 640); // no layout size: the display size
    EXPECT_EQ(presenter.Mode().width, 640);
    EXPECT_FALSE(presenter.Mode().windowed);

    device.Stop();
    EXPECT_FALSE(device.Initialised());
    EXPECT_FALSE(presenter.IsOpen());
    device.SetBufferSize(800, 600);
    EXPECT_TRUE(device.Start(640, 480, 16, {.windowed = true, .windowWidth = 320, .windowHeight = 240}));
    EXPECT_EQ(device.BackBuffer().Width(), 800);
    EXPECT_EQ(device.BackBuffer().Clip(), Rect::FromSize(0, 0, 800, 600));
    EXPECT_TRUE(presenter.Mode().windowed);
    EXPECT_EQ(presenter.Mode().windowWidth, 320);
}

TEST_F(DisplayDeviceTest, AModeThatCannotBeSetIsLoggedAndStartFails) {
    files.WriteFile("QuelixLog.txt", "old text");
    presenter.FailOpens(1);
    EXPECT_FALSE(device.Start(1024, 768));
    EXPECT_FALSE(device.Initialised());
    EXPECT_EQ(files.ReadFile("QuelixLog.txt").value_or("?"),
              "\r\nSetDisplayMode\r\n1024\r\n768\r\n16\r\nUnknown error\r\n");
    // The caller retries after releasing; the next attempt succeeds and rewrites the log.
    device.Stop();
    EXPECT_TRUE(device.Start(1024, 768));
    EXPECT_EQ(files.ReadFile("QuelixLog.txt").value_or("?"), "\r\nInitOK");

    presenter.FailOpens(1);
    EXPECT_FALSE(device.Start(1024, 768, 16, {.windowed = true}));
    EXPECT_EQ(files.ReadFile("QuelixLog.txt").value_or("?").substr(0, 14), "\rCreateSurface");
}

// A hostile layout size asks for a back buffer no surface can hold: each start would fail alike, and
// start-up retries without end, so frames are composed at the display's size and the log says why.
TEST_F(DisplayDeviceTest, ALayoutTooLargeForABackBufferIsComposedAtTheDisplaysSize) {
    device.SetBufferSize(kLayoutPixelLimit, kLayoutPixelLimit);
    ASSERT_TRUE(device.Start(640, 480, 16, {.windowed = true, .windowWidth = 640, .windowHeight = 480}));
    EXPECT_EQ(device.BackBuffer().Width(), 640);
    EXPECT_EQ(device.BackBuffer().Height(), 480);
    const std::string line = std::string(display_texts::kLayoutBufferTooLarge) + "32767 by 32767" +
                             std::string(display_texts::kLayoutBufferFallback) + "640 by 480\r\n";
    EXPECT_EQ(files.ReadFile("QuelixLog.txt").value_or("?"), line + std::string(display_texts::kInitOk));
    EXPECT_NE(debug.Text().find(line), std::string::npos);
    device.Present(1);
    EXPECT_EQ(presenter.Frames().size(), 1u);
}

class ThrowingPresenter final : public Presenter {
public:
    bool Open(const DisplayMode&) override { throw std::runtime_error("no display"); }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void Present(const FrameView&, PresentTransform) override {}
};

TEST_F(DisplayDeviceTest, AnExceptionDuringStartShowsTheInitErrorMessage) {
    ThrowingPresenter throwing;
    DisplayDevice failing(files, debug, throwing, messages, text);
    EXPECT_FALSE(failing.Start(640, 480));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Init Error : If you are under Windows 98 , try to change the Color Depth to "
              "16bit/pixels (64k (65535) colors)\r\n Go Control Panel -> Display -> "
              "Parameters");
}

struct PresentCase {
    const char* name;
    int bufferWidth, bufferHeight;
    bool mirror, cocktail, windowed;
    RowsT expected; // on a 4 by 2 display (or window)
};

class DisplayPresentTest : public DisplayDeviceTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(DisplayPresentTest, PresentsCopiedOrStretchedMirroredOrTurned) {
    const PresentCase& c = GetParam();
    device.SetBufferSize(c.bufferWidth, c.bufferHeight);
    ASSERT_TRUE(device.Start(4, 2, 16, {.windowed = c.windowed, .windowWidth = 4, .windowHeight = 2}));
    device.SetMirror(c.mirror);
    device.SetCocktail(c.cocktail);
    Number(device.BackBuffer());
    device.Present();
    ASSERT_EQ(presenter.Frames().size(), 1u);
    EXPECT_EQ(FrameRows(presenter.Frames()[0]), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayPresentTest,
    ::testing::Values(
        PresentCase{"copy", 4, 2, false, false, false, {{1, 2, 3, 4}, {11, 12, 13, 14}}},
        PresentCase{"stretch", 2, 1, false, false, false, {{1, 1, 2, 2}, {1, 1, 2, 2}}},
        PresentCase{"shrink", 8, 4, false, false, false, {{1, 3, 5, 7}, {21, 23, 25, 27}}},
        PresentCase{"mirror", 4, 2, true, false, false, {{4, 3, 2, 1}, {14, 13, 12, 11}}},
        PresentCase{"cocktail", 4, 2, false, true, false, {{14, 13, 12, 11}, {4, 3, 2, 1}}},
        PresentCase{"mirror and cocktail", 4, 2, true, true, false, {{4, 3, 2, 1}, {14, 13, 12, 11}}},
        PresentCase{"stretched cocktail", 2, 1, false, true, false, {{2, 2, 1, 1}, {2, 2, 1, 1}}},
        PresentCase{"windowed ignores mirror", 4, 2, true, false, true, {{1, 2, 3, 4}, {11, 12, 13, 14}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(DisplayDeviceTest, VerticalLayoutsAreTurnedBeforePresenting) {
    device.SetBufferSize(3, 2);
    ASSERT_TRUE(device.Start(2, 3));
    Number(device.BackBuffer());
    device.Present(2); // clockwise: the top-left pixel shows in the top-right corner
    device.Present(3);
    device.Present(1);
    ASSERT_EQ(presenter.Frames().size(), 3u);
    EXPECT_EQ(FrameRows(presenter.Frames()[0]), (RowsT{{11, 1}, {12, 2}, {13, 3}}));
    EXPECT_EQ(FrameRows(presenter.Frames()[1]), (RowsT{{3, 13}, {2, 12}, {1, 11}}));
    // Orientation 1 shows the back buffer again, stretched as it is.
    EXPECT_EQ(FrameRows(presenter.Frames()[2]), (RowsT{{1, 2}, {1, 2}, {11, 12}}));
}

TEST_F(DisplayDeviceTest, ClearTextAndDrawTargets) {
    ASSERT_TRUE(device.Start(40, 20));
    device.BackBuffer().Fill(0x1234);
    device.Clear();
    EXPECT_EQ(device.BackBuffer().At(39, 19), 0);

    device.SetFaceName("Verdana");
    device.DrawText(1, 2, "Hi", 4, 8, 0x0000FF, 0x00FF00);
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_EQ(text.calls[0].font.face, "Verdana");
    EXPECT_EQ(text.calls[0].font.height, 8);
    EXPECT_EQ(text.calls[0].font.width, 4);
    EXPECT_EQ(device.BackBuffer().At(1, 2), 0x07E0); // opaque background (green)
    EXPECT_EQ(device.BackBuffer().At(2, 3), 0xF800); // text (red)
    EXPECT_EQ(device.BackBuffer().At(9, 2), 0);

    device.DrawTextInRect(Rect::FromSize(0, 0, 40, 20), "ABCD", 4, 10, 0xFFFFFF);
    EXPECT_EQ(text.calls.back().x, 12); // (40 - 16) / 2
    EXPECT_EQ(text.calls.back().y, 5);  // (20 - 10) / 2
    device.DrawTextInRect(Rect::FromSize(0, 0, 40, 20), "ABCD", 4, 10, 0xFFFFFF, TextAlign::Right, false);
    EXPECT_EQ(text.calls.back().x, 24);
    EXPECT_EQ(text.calls.back().y, 0);

    Surface other(40, 20);
    other.Fill(0x5555);
    device.SetDrawTarget(&other);
    device.Present();
    EXPECT_EQ(presenter.Frames().back().pixels[0], 0x5555);
    device.SetDrawTarget(nullptr);
    device.Present();
    EXPECT_EQ(presenter.Frames().back().pixels[0], 0);
}

TEST_F(DisplayDeviceTest, LongTextsAreCutToWhatCanBeSeenBeforeTheyAreMeasured) {
    ASSERT_TRUE(device.Start(40, 20));
    const std::string title(10 << 20, 'W');
    // Cells of 4 pixels: a 40-pixel box shows 10 characters; a few more are allowed for rounding.
    device.DrawTextInRect(Rect::FromSize(0, 0, 40, 20), title, 4, 10, 0xFFFFFF, TextAlign::Left, false);
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_GE(text.calls.back().text.size(), 10u);
    EXPECT_LE(text.calls.back().text.size(), 12u);
    EXPECT_EQ(text.calls.back().x, 0);
    for (TextAlign align : {TextAlign::Center, TextAlign::Right}) {
        device.DrawTextInRect(Rect::FromSize(8, 0, 20, 20), title, 4, 10, 0xFFFFFF, align, false);
        EXPECT_LE(text.calls.back().text.size(), 7u);
    }
    device.DrawText(30, 0, title, 4, 10, 0xFFFFFF);
    EXPECT_LE(text.calls.back().text.size(), 5u);
    device.DrawText(30, 0, title, 4, 10, 0xFFFFFF, 0x00FF00);
    EXPECT_LE(text.calls.back().text.size(), 5u);
    EXPECT_EQ(device.BackBuffer().At(39, 0), 0x07E0); // the background still reaches the edge
    const size_t calls = text.calls.size();
    device.DrawText(40, 0, title, 4, 10, 0xFFFFFF); // starts beyond the buffer: nothing to draw
    EXPECT_EQ(text.calls.size(), calls);

    // A text that fits is left whole, and centred as before.
    device.DrawTextInRect(Rect::FromSize(0, 0, 40, 20), "ABCD", 4, 10, 0xFFFFFF);
    EXPECT_EQ(text.calls.back().text, "ABCD");
    EXPECT_EQ(text.calls.back().x, 12);
}

TEST(VisibleTextLength, CountsTheCharactersThatCanStartBeforeTheRightEdge) {
    EXPECT_EQ(VisibleTextLength(100, 0, 10, 1.0), 12u);
    EXPECT_EQ(VisibleTextLength(5, 0, 10, 1.0), 5u);
    EXPECT_EQ(VisibleTextLength(100, 10, 10, 1.0), 0u);
    EXPECT_EQ(VisibleTextLength(100, -10, 10, 4.0), 7u);
    EXPECT_EQ(VisibleTextLength(size_t{1} << 30, 0, 10, 0.0), kMaxShownTextBytes); // no narrowest known
}

TEST_F(DisplayDeviceTest, NothingIsPresentedBeforeStartOrAfterStop) {
    device.Present();
    ASSERT_TRUE(device.Start(4, 2));
    device.Stop();
    device.Present();
    device.Clear();
    device.DrawText(0, 0, "x", 0, 10, 0);
    EXPECT_EQ(presenter.PresentedCount(), 0u);
}

TEST_F(DisplayDeviceTest, LogHelpersEndEachLine) {
    device.LogNumber(-42);
    device.LogFloat(1.5);
    EXPECT_EQ(debug.Text(), "-42\r\n1.500000\r\n");
}

} // namespace
} // namespace quelix
