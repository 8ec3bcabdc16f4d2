// The real `quelix`, full screen on a bare X server (a cabinet's usual session: startx and no window
// manager) at 1280 by 1024: the X screen itself must show the whole menu, stretched over all of it,
// not a magnified part of it or a window in a corner. The menu quelix saved at the same moment
// (--screenshots), stretched to the screen, is what the screen must look like.
#include "tests/blackbox/x_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool

#include <array>
#include <cmath>
#include <cstdlib>

namespace quelix::blackbox {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kCells = 8; // the screen is compared in 8 by 8 cells of mean colour

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colours of the cells of a picture given by a pixel reader.
template <typename Read>
std::vector<Rgb> CellMeans(int width, int height, Read read) {
    std::vector<Rgb> cells(kCells * kCells);
    std::vector<int> counts(kCells * kCells, 0);
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const int cell = (y * kCells / height) * kCells + x * kCells / width;
            const std::array<int, 3> rgb = read(x, y);
            cells[cell].r += rgb[0];
            cells[cell].g += rgb[1];
            cells[cell].b += rgb[2];
            ++counts[cell];
        }
    for (size_t i = 0; i < cells.size(); ++i)
        if (counts[i] > 0) {
            cells[i].r /= counts[i];
            cells[i].g /= counts[i];
            cells[i].b /= counts[i];
        }
    return cells;
}

int CellsThatDiffer(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        differ += d > 30 ? 1 : 0;
    }
    return differ;
}

// The root window of the X server, as the player sees it; also saved as a BMP file to look at.
std::optional<std::vector<Rgb>> ScreenCells(const std::string& display, const std::string& bmp) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr)
        return std::nullopt;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        XCloseDisplay(x);
        return std::nullopt;
    }
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return mask == 0 ? 0 : static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
    };
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 24, SDL_PIXELFORMAT_RGB24);
    auto read = [&](int px, int py) {
        const unsigned long pixel = XGetPixel(image, px, py);
        return std::array<int, 3>{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                  channel(pixel, image->blue_mask)};
    };
    std::vector<Rgb> cells = CellMeans(kScreenWidth, kScreenHeight, read);
    if (copy != nullptr) {
        for (int py = 0; py < kScreenHeight; ++py)
            for (int px = 0; px < kScreenWidth; ++px) {
                const std::array<int, 3> rgb = read(px, py);
                auto* p = static_cast<uint8_t*>(copy->pixels) + py * copy->pitch + px * 3;
                p[0] = static_cast<uint8_t>(rgb[0]);
                p[1] = static_cast<uint8_t>(rgb[1]);
                p[2] = static_cast<uint8_t>(rgb[2]);
            }
        SDL_SaveBMP(copy, bmp.c_str());
        SDL_FreeSurface(copy);
    }
    XDestroyImage(image);
    XCloseDisplay(x);
    return cells;
}

// A saved frame stretched over the screen; `quarter` 0-3 magnifies that quarter of it instead (the
// fault this test is here for), -1 the whole frame.
std::optional<std::vector<Rgb>> FrameCells(const std::string& png, int quarter) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (frame == nullptr)
        return std::nullopt;
    const int left = quarter < 0 ? 0 : (quarter % 2) * frame->w / 2;
    const int top = quarter < 0 ? 0 : (quarter / 2) * frame->h / 2;
    const int width = quarter < 0 ? frame->w : frame->w / 2;
    const int height = quarter < 0 ? frame->h : frame->h / 2;
    std::vector<Rgb> cells = CellMeans(kScreenWidth, kScreenHeight, [&](int x, int y) {
        const int fx = left + x * width / kScreenWidth, fy = top + y * height / kScreenHeight;
        const auto* p = static_cast<const uint8_t*>(frame->pixels) + fy * frame->pitch + fx * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    });
    SDL_FreeSurface(frame);
    return cells;
}

TEST(FullScreenOnABareXServer, TheWholeMenuCoversTheScreen) {
    XvfbServer server;
    if (FindProgram("Xvfb").empty())
        GTEST_SKIP() << "no Xvfb here (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(server.Start(kScreenWidth, kScreenHeight)) << "Xvfb did not start";

    const std::filesystem::path scratch = std::filesystem::path(QUELIX_BINARY_DIR) / "tmp" / "blackbox_full_screen";
    std::filesystem::remove_all(scratch); // pictures of an earlier run would be taken for this one's
    const std::string cabinet = MakeDemoCabinet(std::filesystem::path(QUELIX_SOURCE_DIR) / "demo",
                                                scratch / "cabinet", QUELIX_MAKE_DEMO_LAYOUT, QUELIX_MAKE_DEMO_PICTURES);
    ASSERT_FALSE(cabinet.empty());
    SetConfigValue(std::filesystem::path(cabinet) / "Quelix.cfg", "WINDOWMODE", "NO");
    const std::filesystem::path shots = scratch / "shots";
    std::filesystem::create_directories(shots);
    const std::string log = (scratch / "quelix.log").string();
    const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    // The suite runs with SDL's dummy video driver; this test wants the real one.
    const pid_t quelix = Spawn({QUELIX_PROGRAM, "--cabinet", cabinet, "--screenshots", shots.string(),
                                "--run-for", "6000"},
                               {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "HOME=" + scratch.string()},
                               logFd, logFd);
    ASSERT_GT(quelix, 0);
    // The second saved frame is a second into the menu; the screen is taken right then.
    const std::filesystem::path second = shots / "screen-001.png";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(second) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string screenFile = (scratch / "screen.bmp").string();
    std::optional<std::vector<Rgb>> screen = ScreenCells(server.Display(), screenFile);
    EXPECT_EQ(WaitFor(quelix, std::chrono::seconds(30)), 0);
    if (logFd >= 0)
        close(logFd);
    ASSERT_TRUE(std::filesystem::exists(second)) << "no menu was saved; see " << log;
    ASSERT_TRUE(screen.has_value());

    std::optional<std::vector<Rgb>> whole = FrameCells(second.string(), -1);
    ASSERT_TRUE(whole.has_value()) << IMG_GetError();
    // A few cells may differ: the menu's animations moved between the save and the capture.
    const int differ = CellsThatDiffer(*screen, *whole);
    EXPECT_LE(differ, 6) << "the screen is not the menu stretched over it (" << differ
                         << " of 64 cells differ); see " << screenFile << " and " << second;
    // The comparison tells a magnified quarter apart, or it would prove nothing.
    for (int quarter = 0; quarter < 4; ++quarter) {
        std::optional<std::vector<Rgb>> magnified = FrameCells(second.string(), quarter);
        ASSERT_TRUE(magnified.has_value());
        EXPECT_GT(CellsThatDiffer(*screen, *magnified), 16) << "quarter " << quarter;
    }
}

} // namespace
} // namespace quelix::blackbox
