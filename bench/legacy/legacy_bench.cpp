// Times a menu frame of a layout of the old fixed-element kind on one core at 1920 by 1080, with every
// element on and one on each of the ten layers: the background in the foreground, the four zones of
// the selected game, the picture list, the text list, the information text and the three free
// pictures (one blended, one scrolling in place). For 5, 20 and 25 rows, upright and turned (texts
// written at an angle), the selection moving down the list every few frames. Prints the median and
// 99th percentile of a frame, the ratio of the median to a plain memory copy of the frame measured in
// the same run, and how often the picture list's window was loaded.
#include "formats/layout/legacy_layout.h"
#include "frontend/display/legacy/legacy_frame.h"
#include "platform/disk_file_system.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace quelix;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 400;
constexpr int kEntries = 300;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}

void WritePicture(const std::filesystem::path& path, int width, int height, int seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                Rgb565((x * 255 / width + seed * 37) & 255, (y * 255 / height + seed * 11) & 255, (x ^ y) & 255);
    std::ofstream(path, std::ios::binary) << EncodePng565(pixels.data(), width, height, width);
}

// The median of a plain copy of the frame, the yardstick of this machine at this moment.
double CopyMedian() {
    std::vector<uint16_t> from(static_cast<size_t>(kWidth) * kHeight, 0x1234), to(from.size());
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        const double start = ThreadMs();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
        times.push_back(ThreadMs() - start);
        from[static_cast<size_t>(i)] = to[static_cast<size_t>(i) + 1];
    }
    return Percentile(times, 0.5);
}

std::string Lines(int rows, int orientation) {
    std::string text = "RESOLUTIONX=1920\r\nRESOLUTIONY=1080\r\nTRANSPARENT_COLOR=16711935\r\n"
                       "LAYOUT_FOREGROUND=YES\r\nLAYOUT_LAYER=9\r\nORIENTATION=" +
                       std::to_string(orientation) + "\r\n";
    auto element = [&](const char* name, int left, int top, int width, int height, int layer) {
        const std::string n(name);
        text += n + "_VISIBLE=YES\r\n" + n + "_LEFT=" + std::to_string(left) + "\r\n" + n + "_TOP=" +
                std::to_string(top) + "\r\n" + n + "_WIDTH=" + std::to_string(width) + "\r\n" + n + "_HEIGHT=" +
                std::to_string(height) + "\r\n" + n + "_LAYER=" + std::to_string(layer) + "\r\n";
    };
    element("SNAP", 1000, 60, 860, 480, 0);
    element("MARQUEE", 1000, 560, 860, 160, 1);
    element("CUSTOM1", 1000, 740, 400, 300, 2);
    element("CUSTOM2", 1460, 740, 400, 300, 3);
    element("LIST", 520, 60, 440, 960, 4);
    element("LISTTXT", 40, 60, 440, 960, 5);
    element("INFO", 40, 1030, 900, 40, 6);
    element("CUSTOM3", 1700, 20, 160, 160, 7);
    element("CUSTOM4", 1500, 20, 160, 160, 8);
    element("CUSTOM0", 1300, 20, 160, 160, 8);
    text += "LIST_NBITEMS=" + std::to_string(rows) + "\r\nLISTTXT_NBITEMS=" + std::to_string(rows) +
            "\r\nLISTTXT_ALPHA=200\r\nLISTTXT_SELECTION_ALPHA=160\r\nLIST_ALPHA=230\r\nLIST_SELECTION_ALPHA=128\r\n"
            "CUSTOM3_ALPHA=128\r\nCUSTOM4_SCROLL=4\r\nCUSTOM4_SPEED=3\r\nINFO_FONT_SIZEY=32\r\nINFO_FONT_SIZEX=14\r\n";
    return text;
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("quelix-legacy-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "skin");
    fs::create_directories(root / "snap");
    fs::create_directories(root / "marquee");
    std::printf("Making the reference skin in %s...\n", root.c_str());
    WritePicture(root / "skin" / "Layout.png", kWidth, kHeight, 1);
    int seed = 2;
    for (const char* name : {"Selection.png", "ListSelection.png", "ListBkGround.png", "MissingSnapShot.png",
                             "MissingMarquee.png", "MissingCustom1.png", "MissingCustom2.png", "Custom3.png",
                             "Custom4.png", "Custom0.png"})
        WritePicture(root / "skin" / name, 200, 100, seed++);
    std::vector<std::string> titles, marquees, snaps;
    for (int i = 0; i < kEntries; ++i) {
        titles.push_back("Game number " + std::to_string(i) + " (Maker, " + std::to_string(1970 + i % 40) + ")");
        marquees.push_back("marquee\\game" + std::to_string(i) + ".png");
        snaps.push_back("snap\\game" + std::to_string(i) + ".png");
        if (i % 3 != 0) // every third game has no marquee
            WritePicture(root / "marquee" / ("game" + std::to_string(i) + ".png"), 320, 80, i);
        if (i < 40)
            WritePicture(root / "snap" / ("game" + std::to_string(i) + ".png"), 640, 480, i + 7);
    }

    DiskFileSystem files(root.string());
    NullDebugOutput log;
    SdlPictureDecoder decoder;
    SdlTextRenderer text;
    text.PinFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    SpriteContext context{files, decoder, text, log};
    PictureCache cache(files, decoder, log);
    Surface back(kWidth, kHeight);

    const double copyMs = CopyMedian();
    std::printf("Frame %dx%d, %d frames each; plain memory copy of the frame: median %.3f ms\n", kWidth, kHeight,
                kFrames, copyMs);
    for (const int orientation : {1, 2}) {
        for (const int rows : {5, 20, 25}) {
            std::vector<std::string> lines;
            const std::string body = Lines(rows, orientation);
            size_t start = 0;
            for (size_t end; (end = body.find("\r\n", start)) != std::string::npos; start = end + 2)
                lines.push_back(body.substr(start, end - start));
            const LegacyLayout layout = ReadLegacyLayoutLines(lines);
            LegacyView view;
            SetUpLegacyView(layout, 0, view);
            LegacyFrame frame(context, &cache);
            std::vector<FrameRow> rowList;
            std::vector<FramePictureRow> pictureRows;
            std::vector<double> times;
            size_t selected = 0;
            for (int f = 0; f < kFrames + 20; ++f) {
                if (f % 8 == 7)
                    selected = (selected + 1) % 120;
                const size_t top = selected / rows * rows;
                rowList.clear();
                pictureRows.clear();
                for (int r = 0; r < rows && top + r < titles.size(); ++r) {
                    const size_t at = top + r;
                    rowList.push_back({r, titles[at], at == selected, r == 1});
                    pictureRows.push_back({r, at, marquees[at], at == selected, {}});
                }
                LegacyFrameInput input;
                input.layout = &layout;
                input.view = &view;
                input.folder = "skin\\";
                input.generation = 1;
                input.rows = rowList;
                input.pictureRows = pictureRows;
                input.entryCount = titles.size();
                input.pictureOf = [&](size_t entry) { return marquees[entry]; };
                input.zonePaths = {snaps[selected], marquees[selected], snaps[(selected + 1) % kEntries],
                                   snaps[(selected + 2) % kEntries]};
                input.hasSelection = true;
                input.selectedTitle = titles[selected];
                input.textAlign = 1;
                input.fontHeightDivisor = 1;
                input.fontRatio = 3;
                const double begin = ThreadMs();
                frame.Compose(input, back);
                if (f >= 20) // the first frames load the skin's pictures
                    times.push_back(ThreadMs() - begin);
            }
            const double median = Percentile(times, 0.5);
            std::printf("orientation %d, %2d rows: median %6.3f ms (%5.1fx copy)   p99 %6.3f ms   window loads %zu, "
                        "turned texts made %zu   [target <= 4 ms median]\n",
                        orientation, rows, median, median / copyMs, Percentile(times, 0.99), frame.RowWindowLoads(),
                        frame.TurnedTextsMade());
        }
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
