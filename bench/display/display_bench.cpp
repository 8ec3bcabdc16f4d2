// Times the per-frame pixel work of the display on one core, for a 1920 by 1080 frame: a sprite the
// size of the frame drawn with a uniform opacity, the same with a per-pixel mask, and the 90-degree
// turn of a vertical layout. Each median is printed beside a plain memory copy of the same frame.
#include "frontend/display/blend.h"
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"
#include "platform/memory_file_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace quelix;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 41;

double MedianMs(const std::function<void()>& work) {
    work(); // warm the caches and the page tables
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

class NoPictures final : public PictureDecoder {
public:
    std::optional<Picture565> Decode(std::string_view) override { return std::nullopt; }
};

} // namespace

int main() {
    std::mt19937 random(1);
    Picture565 picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
    for (auto& p : picture.pixels)
        p = static_cast<uint16_t>(random());
    Picture565 mask = picture;

    MemoryFileSystem files;
    NoPictures decoder;
    BlockTextRenderer text;
    NullDebugOutput debug;
    SpriteContext context{files, decoder, text, debug};
    Sprite uniform(context);
    uniform.CreateFromPicture(picture, "frame");
    uniform.SetColourKey(0xF81F);
    Sprite masked(context);
    masked.CreateFromPicture(picture, "frame");
    masked.SetColourKey(0xF81F);
    masked.SetGradualMode(true);
    masked.SetMask(mask);

    Surface target(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            target.Set(x, y, static_cast<uint16_t>(random()));
    Surface turned;
    std::vector<uint16_t> copy(static_cast<size_t>(kWidth) * kHeight);

    const double memcpyMs = MedianMs([&] {
        std::memcpy(copy.data(), target.Pixels(), copy.size() * sizeof(uint16_t));
        asm volatile("" ::: "memory");
    });
    const double plainMs = MedianMs([&] {
        for (int y = 0; y < kHeight; ++y)
            BlendRowUniformReference(target.Row(y), uniform.Picture().Row(y), kWidth, 128, true, 0xF81F);
    });
    const double uniformMs = MedianMs([&] { uniform.DrawBlended(target, 128); });
    const double maskMs = MedianMs([&] { masked.DrawBlended(target, 0); });
    const double turnMs = MedianMs([&] { RotateClockwise(target.View(), turned); });
    const double keyedMs = MedianMs([&] { uniform.Draw(target); });

    std::printf("display bench: %d x %d frame, median of %d runs on one core\n", kWidth, kHeight, kRuns);
    std::printf("%-32s %8s %10s\n", "operation", "ms", "x memcpy");
    auto row = [&](const char* name, double ms) {
        std::printf("%-32s %8.3f %10.2f\n", name, ms, ms / memcpyMs);
    };
    row("memcpy of the frame", memcpyMs);
    row("uniform blend, plain loop", plainMs);
    row("uniform blend (target 1.0 ms)", uniformMs);
    row("per-pixel mask blend (1.5 ms)", maskMs);
    row("90-degree turn (0.6 ms)", turnMs);
    row("colour-keyed opaque draw", keyedMs);
    return 0;
}
