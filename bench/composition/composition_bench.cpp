// Times the menu frame on one core at 1920 by 1080: a background, a 20-row text list with smart text,
// a 640 by 480 H.264 snapshot video (made at run time with ffmpeg), a marquee, seven images with
// opacity on trajectories with copies and two reflections. Prints the median and 99th percentile of
// composing a frame, a selection change to the next frame with its new snapshot picture (and with a
// new snapshot video starting), each also in this thread's processor time, a compose that copies an
// unchanged video frame again against one that does not, the share of
// one core the menu takes at 60 frames a second, the resident memory, and each time's ratio to a
// plain memory copy of the frame.
#include "formats/layout/layout_writer.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/layout/layout_motion.h"
#include "platform/disk_file_system.h"
#include "platform/ffmpeg/ffmpeg_video_source.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace quelix;
using SteadyClock = std::chrono::steady_clock;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 600;
constexpr int kSnapshots = 20;

double Ms(SteadyClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}

// ffmpeg from an argument list; true when it made the file.
bool RunFfmpeg(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::vector<std::string> all = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WritePicture(const std::filesystem::path& path, int width, int height, int seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                Rgb565((x * 255 / width + seed * 37) & 255, (y * 255 / height + seed * 11) & 255, (x ^ y) & 255);
    std::ofstream(path, std::ios::binary) << EncodePng565(pixels.data(), width, height, width);
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// This thread's processor time: on a machine shared with other work, the wall clock also counts the
// time the thread waited for a core.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("quelix-composition-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "skin");
    fs::create_directories(root / "snap");
    std::printf("Making the reference cabinet in %s...\n", root.c_str());
    WritePicture(root / "skin" / "background.png", kWidth, kHeight, 1);
    WritePicture(root / "skin" / "bar.png", 900, 44, 2);
    WritePicture(root / "skin" / "snap.png", 640, 480, 3);
    WritePicture(root / "skin" / "marquee.png", 640, 160, 4);
    for (int i = 1; i <= 7; ++i)
        WritePicture(root / "skin" / ("image" + std::to_string(i) + ".png"), 160, 160, 4 + i);
    for (int i = 0; i < kSnapshots; ++i)
        WritePicture(root / "snap" / ("game" + std::to_string(i) + ".png"), 640, 480, 20 + i);
    if (!RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=640x480:r=30:d=10", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                    (root / "snap" / "video.mp4").string()})) {
        std::fprintf(stderr, "bench_composition: ffmpeg could not make the snapshot video\n");
        return 1;
    }
    std::string trajectory;
    for (int i = 0; i < 64; ++i)
        trajectory += std::to_string(100 + i * 25) + "," + std::to_string(600 + (i % 8) * 30) + ",120,120,0;\r\n";
    std::ofstream(root / "skin" / "path.trj", std::ios::binary) << trajectory;

    LayoutSource source = DefaultLayoutSource();
    source.globals.resolutionx = kWidth;
    source.globals.resolutiony = kHeight;
    for (LayoutRecord& object : source.objects)
        object.visible = 0;
    auto place = [&](int kind, int left, int top, int width, int height, std::string picture,
                     int layer) -> LayoutRecord& {
        LayoutRecord& object = source.objects[kind];
        object.visible = -1;
        object.left = left;
        object.top = top;
        object.width = width;
        object.height = height;
        object.imagefilename = std::move(picture);
        object.layer = layer;
        return object;
    };
    place(kKindLayout, 0, 0, kWidth, kHeight, "background.png", 0);
    LayoutRecord& list = place(kKindListTxt, 60, 60, 900, 44, "", 1);
    list.nbitems = 20;
    list.font_sizey = 40;
    list.offset = 8;
    list.font_color = 0xFFFFFF;
    list.selectionfilename = "bar.png";
    list.alphaselection = 180;
    place(kKindSnap, 1200, 80, 640, 480, "snap.png", 1);
    place(kKindMarquee, 1200, 600, 640, 160, "marquee.png", 1);
    for (int i = 0; i < 7; ++i) {
        LayoutRecord& image = place(kKindImage1 + i, 100 + i * 120, 900, 120, 120,
                                    "image" + std::to_string(i + 1) + ".png", 2);
        image.alpha = 160;
        image.usetrajectory = -1;
        image.trajectoryfile = "path.trj";
        image.trajectorydelay = 16;
        image.trajectorystartindex = i * 8;
        image.trajectoryreplication = 2;
    }
    for (int i = 0; i < 2; ++i) {
        LayoutRecord& reflection = place(kKindReflection1 + i, 1200, 780 + i * 140, 640, 130, "", 3);
        reflection.srcleft = 1200;
        reflection.srctop = i == 0 ? 80 : 600;
        reflection.srcwidth = 640;
        reflection.srcheight = i == 0 ? 480 : 160;
        reflection.flipped = -1;
        reflection.alpha = 90;
    }

    DiskFileSystem files(root.string());
    NullDebugOutput log;
    RecordingMessageBoxes messages;
    std::string error;
    if (!WriteLayoutFile(files, "skin\\Layout.cfg", source, &error)) {
        std::fprintf(stderr, "bench_composition: %s\n", error.c_str());
        return 1;
    }
    SdlPictureDecoder decoder;
    SdlTextRenderer text;
    text.PinFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    SpriteContext context{files, decoder, text, log};
    PictureCache cache(files, decoder, log);
    LayoutState layout(files, messages, log);
    if (!layout.Read("skin\\Layout.cfg", "skin\\")) {
        std::fprintf(stderr, "bench_composition: the layout did not read\n");
        return 1;
    }
    LayoutMotion motion(files);
    uint32_t now = 1000;
    motion.Start(layout.DrawList(), now);
    FrameComposer composer(context);
    composer.SetPictureCache(&cache);
    Surface back(kWidth, kHeight);

    std::vector<std::string> titles;
    for (int i = 0; i < 20; ++i)
        titles.push_back("Game number " + std::to_string(i) + " (Maker, 19" + std::to_string(70 + i) + ")");
    std::vector<FrameRow> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back({i, titles[i], i == 3, i == 7});
    std::vector<std::string> snapshots;
    for (int i = 0; i < kSnapshots; ++i)
        snapshots.push_back("snap\\game" + std::to_string(i) + ".png");

    FfmpegVideoSource videos;
    auto video = videos.Open((root / "snap" / "video.mp4").string(), true);
    if (!video) {
        std::fprintf(stderr, "bench_composition: the snapshot video did not open\n");
        return 1;
    }
    Picture565 videoFrame;
    FrameInput input;
    input.layout = &layout;
    input.layoutGeneration = 1;
    input.rows = rows;
    input.snapshotPath = snapshots[0];
    input.keepRatio = true;
    input.smartText.on = true;
    input.now = now;
    // Each new video frame gets its number, as the front end gives it; unnumbered (0), the composer
    // would copy the frame into its picture at every compose, new or not.
    uint64_t videoGeneration = 0;
    auto frame = [&] {
        now += 16;
        motion.Advance(layout.DrawList(), now, &titles[0]);
        if (video->TakeFrame(videoFrame))
            ++videoGeneration;
        input.videoFrames[kKindSnap] = videoFrame.width > 0 ? &videoFrame : nullptr;
        input.videoGenerations[kKindSnap] = videoGeneration;
        input.now = now;
        composer.Compose(input, back);
    };
    for (int i = 0; i < 30; ++i)
        frame(); // pictures loaded, fonts rendered

    std::vector<uint16_t> copy(static_cast<size_t>(kWidth) * kHeight);
    std::vector<double> copyTimes;
    for (int i = 0; i < 200; ++i) {
        const auto start = SteadyClock::now();
        std::memcpy(copy.data(), back.Pixels(), copy.size() * sizeof(uint16_t));
        asm volatile("" ::: "memory");
        copyTimes.push_back(Ms(SteadyClock::now() - start));
    }
    const double copyMs = Percentile(copyTimes, 0.5);

    std::vector<double> composeTimes, composeCpu;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = SteadyClock::now();
        const double cpu = ThreadMs();
        frame();
        composeCpu.push_back(ThreadMs() - cpu);
        composeTimes.push_back(Ms(SteadyClock::now() - start));
    }
    // The copy alone: the same video frame composed again, known as taken (its number kept) and
    // unnumbered (copied at every compose), in alternating runs of 30 so that the machine's load falls
    // on both alike (the first compose of each run sets the picture up and is not counted).
    std::vector<double> keptCpu, copiedCpu;
    for (int run = 0; run < 2 * kFrames / 30; ++run) {
        const bool kept = run % 2 == 0;
        input.videoGenerations[kKindSnap] = kept ? videoGeneration + 1 + run : 0;
        for (int i = 0; i <= 30; ++i) {
            const double cpu = ThreadMs();
            composer.Compose(input, back);
            if (i > 0)
                (kept ? keptCpu : copiedCpu).push_back(ThreadMs() - cpu);
        }
    }
    videoGeneration += 2 * kFrames / 30 + 1; // the numbers used up here are not given again
    input.videoGenerations[kKindSnap] = videoGeneration;

    // A new selection each frame, each with a snapshot not shown before (decoded), then again (cached).
    std::vector<double> coldTimes, warmTimes, coldCpu;
    input.videoFrames = {};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= kSnapshots; ++i) {
            input.snapshotPath = snapshots[i % kSnapshots];
            const auto start = SteadyClock::now();
            const double cpu = ThreadMs();
            now += 16;
            motion.Advance(layout.DrawList(), now, &titles[i % 20]);
            input.now = now;
            composer.Compose(input, back);
            (pass == 0 ? coldTimes : warmTimes).push_back(Ms(SteadyClock::now() - start));
            if (pass == 0)
                coldCpu.push_back(ThreadMs() - cpu);
        }
    }

    // The same with the pictures decoded in the background, as the front end runs: the player moves on
    // every 100 ms and the neighbours' snapshots are decoded meanwhile. The selection change's frame
    // has the new snapshot when it was ready; counted apart when it had to wait for it.
    cache.Clear();
    cache.DecodeInBackground();
    std::vector<double> backgroundCpu;
    int shownAtOnce = 0;
    for (int i = 1; i <= kSnapshots; ++i) {
        input.snapshotPath = snapshots[i % kSnapshots];
        const auto start = SteadyClock::now();
        const double cpu = ThreadMs();
        now += 16;
        motion.Advance(layout.DrawList(), now, &titles[i % 20]);
        input.now = now;
        composer.Compose(input, back);
        backgroundCpu.push_back(ThreadMs() - cpu);
        (void)start;
        if (composer.MsUntilNextChange(&layout, input.layoutGeneration, now) > 0 || cache.InFlight() == 0)
            ++shownAtOnce;
        cache.Prefetch(snapshots[(i + 1) % kSnapshots]);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cache.WaitForDecoding();
        composer.Compose(input, back);
    }

    // A new selection whose game has a snapshot video: the old video stops, the new one starts, and
    // the frame is drawn (with the still picture until the video's first frame comes).
    std::vector<double> videoChangeTimes, videoChangeCpu;
    for (int i = 0; i < 10; ++i) {
        input.snapshotPath = snapshots[i % kSnapshots];
        const auto start = SteadyClock::now();
        const double cpu = ThreadMs();
        video.reset();
        video = videos.Start((root / "snap" / "video.mp4").string(), VideoOptions{true, false});
        now += 16;
        motion.Advance(layout.DrawList(), now, &titles[i % 20]);
        input.now = now;
        if (video->TakeFrame(videoFrame))
            ++videoGeneration;
        input.videoFrames[kKindSnap] = videoFrame.width > 0 ? &videoFrame : nullptr;
        input.videoGenerations[kKindSnap] = videoGeneration;
        composer.Compose(input, back);
        videoChangeTimes.push_back(Ms(SteadyClock::now() - start));
        videoChangeCpu.push_back(ThreadMs() - cpu);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // The menu at 60 Hz for three seconds: compose, then wait for the next vertical blank.
    const double cpuBefore = CpuSeconds();
    const auto wallStart = SteadyClock::now();
    for (int i = 0; i < 180; ++i) {
        const auto due = wallStart + std::chrono::microseconds(16667 * (i + 1));
        frame();
        std::this_thread::sleep_until(due);
    }
    const double cpuShare = (CpuSeconds() - cpuBefore) / (Ms(SteadyClock::now() - wallStart) / 1000.0);
    const long residentKb = ResidentKb();

    video.reset();
    fs::remove_all(root);

    const double composeMedian = Percentile(composeTimes, 0.5);
    const double composeP99 = Percentile(composeTimes, 0.99);
    std::printf("Frame %dx%d, %d frames; plain memory copy of the frame: median %.3f ms\n", kWidth, kHeight, kFrames,
                copyMs);
    std::printf("compose a frame:            median %7.3f ms (%5.1fx copy)   p99 %7.3f ms (%5.1fx copy)   "
                "[target <= 4 ms median, <= 8 ms p99]\n",
                composeMedian, composeMedian / copyMs, composeP99, composeP99 / copyMs);
    std::printf("  its processor time:       median %7.3f ms                  p99 %7.3f ms\n",
                Percentile(composeCpu, 0.5), Percentile(composeCpu, 0.99));
    std::printf("  the same video frame again, not copied:   median %7.3f ms processor time\n"
                "  the same video frame again, copied (%dx%d): median %7.3f ms processor time (%4.2fx not copied)\n",
                Percentile(keptCpu, 0.5), videoFrame.width, videoFrame.height, Percentile(copiedCpu, 0.5),
                Percentile(copiedCpu, 0.5) / Percentile(keptCpu, 0.5));
    std::printf("selection change, decoded:  median %7.3f ms (%5.1fx copy)   max %7.3f ms   [target <= 16 ms]\n",
                Percentile(coldTimes, 0.5), Percentile(coldTimes, 0.5) / copyMs, Percentile(coldTimes, 1.0));
    std::printf("  its processor time:       median %7.3f ms                  max %7.3f ms\n",
                Percentile(coldCpu, 0.5), Percentile(coldCpu, 1.0));
    std::printf("selection change, background decoding with the neighbours decoded ahead:\n"
                "  its processor time:       median %7.3f ms                  max %7.3f ms   (%d of %d with the new "
                "picture at once)\n",
                Percentile(backgroundCpu, 0.5), Percentile(backgroundCpu, 1.0), shownAtOnce, kSnapshots);
    std::printf("selection change, cached:   median %7.3f ms (%5.1fx copy)   max %7.3f ms\n", Percentile(warmTimes, 0.5),
                Percentile(warmTimes, 0.5) / copyMs, Percentile(warmTimes, 1.0));
    std::printf("selection change, video:    median %7.3f ms (%5.1fx copy)   max %7.3f ms   [target <= 16 ms]\n",
                Percentile(videoChangeTimes, 0.5), Percentile(videoChangeTimes, 0.5) / copyMs,
                Percentile(videoChangeTimes, 1.0));
    std::printf("  its processor time:       median %7.3f ms                  max %7.3f ms\n",
                Percentile(videoChangeCpu, 0.5), Percentile(videoChangeCpu, 1.0));
    std::printf("menu at 60 Hz:              %5.1f%% of one core (video decoding included)   [target <= 40%%]\n",
                cpuShare * 100);
    std::printf("resident memory:            %.1f MB   [target <= 150 MB]\n", residentKb / 1024.0);
    return 0;
}
