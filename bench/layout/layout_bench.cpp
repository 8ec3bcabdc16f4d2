// Layout figures: reading a full editor-written layout (2891 lines, written by our writer) and one
// frame of motion bookkeeping for all 39 objects. Prints medians and ratios to a reference measured in
// the same run (splitting the same file into lines; one pass of bare timer tests over the objects).
// Times are the thread's CPU time.
#include "formats/layout/layout_writer.h"
#include "formats/layout/trajectory_file.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"
#include "frontend/display/layout/object_motion.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// CPU time of this thread, so that other programs on a shared machine do not count.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

template <typename Work> double MedianMicroseconds(int runs, int perRun, Work&& work) {
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const double start = ThreadMicroseconds();
        for (int i = 0; i < perRun; ++i)
            work(i);
        samples.push_back((ThreadMicroseconds() - start) / perRun);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A layout where every object is in use, with list definitions and trajectories, as a busy skin has.
quelix::LayoutSource BusySource() {
    quelix::LayoutSource source = quelix::DefaultLayoutSource();
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i) {
        quelix::LayoutRecord& o = source.objects[i];
        o.imagefilename = "object" + std::to_string(i) + ".png";
        o.left = 10 * i;
        o.top = 5 * i;
        o.width = 200;
        o.height = 100;
        o.layer = i % 10;
        o.fontname = "Arial";
        o.dynamicoffset = "0,2,4,6,8,10,12,14,";
        o.listitemspositions = "10,20,200,24;10,50,200,24;10,80,200,24;";
        o.listfontdefinitions = "12,12,16777215,Arial;14,14,255,Tahoma;";
        o.listalphadefinitions = "255,0;200,0;150,0;";
        o.usetrajectory = -1;
        o.trajectoryfile = "path.trj";
        o.trajectoryreplication = 2;
        o.trajectorydelay = 20;
        o.scroll = i % 8;
        o.speed = 1;
        o.scrolldelay = 15;
        o.visibleblink = 500;
        o.hiddenblink = 250;
        o.nbcharbyrow = 16;
        o.bitmapfontwitdth = 16;
        o.bitmapfontheight = 16;
        o.txtscrollspeed = 2;
        o.txtscrolldelay = 10;
    }
    return source;
}

} // namespace

int main() {
    quelix::MemoryFileSystem files;
    quelix::NullDebugOutput log;
    quelix::RecordingMessageBoxes messages;
    std::vector<quelix::TrajectoryEntry> path;
    for (int i = 0; i < 100; ++i)
        path.push_back({i * 6, i * 4, 32, 32, 0});
    files.AddFile("C:\\skin\\path.trj", quelix::FormatTrajectory(path));
    std::string error;
    if (!quelix::WriteLayoutFile(files, "C:\\skin\\Layout.cfg", BusySource(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string bytes = *files.ReadFile("C:\\skin\\Layout.cfg");
    const size_t lineCount = quelix::SplitLines(bytes).size();

    size_t sink = 0;
    const double split = MedianMicroseconds(31, 20, [&](int) { sink += quelix::SplitLines(bytes).size(); });
    quelix::LayoutState state(files, messages, log);
    const double read = MedianMicroseconds(31, 20, [&](int) {
        state.Read("C:\\skin\\Layout.cfg", "C:\\skin");
        sink += state.DrawList().size();
    });
    std::printf("layout read: %zu lines, %zu bytes, 39 trajectories of 100 points\n", lineCount,
                bytes.size());
    std::printf("  read (file, descramble, 39 records, draw list): median %.1f us (target <= 2000 us)\n",
                read);
    std::printf("  reference (split the file into lines):         median %.1f us; ratio %.1f\n", split,
                read / split);

    quelix::LayoutMotion motion(files);
    std::vector<quelix::LayoutObject> drawList;
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i)
        drawList.push_back(state.Objects()[i]);
    motion.Start(drawList, 0);
    const std::string entry = "pacman";
    uint32_t now = 0;
    const double bookkeeping = MedianMicroseconds(101, 1000, [&](int) {
        now += 16;
        motion.Advance(drawList, now, &entry);
        sink += drawList[0].trajectoryIndex;
    });
    const double frame = MedianMicroseconds(101, 1000, [&](int) {
        now += 16;
        motion.Advance(drawList, now, &entry);
        for (const quelix::LayoutObject& object : drawList) {
            sink += static_cast<size_t>(quelix::CurrentPlacement(object).Left());
            quelix::ForEachCopyPlacement(object, [&](const quelix::Rect& rect) { sink += rect.Top(); });
        }
    });
    const double bare = MedianMicroseconds(101, 1000, [&](int) {
        now += 16;
        for (quelix::LayoutObject& object : drawList)
            sink += quelix::DelayPassed(now, object.trajectoryStepTime, object.trajectorydelay);
    });
    std::printf("motion: one frame for %zu objects (blink, trajectory with 2 copies, scroll, scroll texts)\n",
                drawList.size());
    std::printf("  bookkeeping (timers, steps, texts):   median %.2f us (target <= 20 us)\n", bookkeeping);
    std::printf("  with the placements of objects and copies: median %.2f us\n", frame);
    std::printf("  reference (one timer test per object): median %.3f us; ratio %.1f\n", bare, frame / bare);
    return sink == 42 ? 1 : 0;
}
