// Start-up of the front end on the demo cabinet, up to the first presented frame: the configuration,
// keys file, layout, lists and the display device, on the memory presenter (no window system).
// Prints the median of repeated runs and, as a floor, the time to read the cabinet's files raw.
#include "frontend/app/test_driver.h"
#include "platform/disk_file_system.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace quelix;
using WallClock = std::chrono::steady_clock;

namespace {

using quelix_bench::Median;

} // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path cabinet =
        fs::temp_directory_path() / ("quelix-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(cabinet);
    fs::copy(fs::path(QUELIX_SOURCE_DIR) / "demo", cabinet, fs::copy_options::recursive);

    const int runs = 25;
    std::vector<double> startUp, rawRead;
    for (int run = 0; run < runs; ++run) {
        auto begin = WallClock::now();
        {
            DiskFileSystem files(cabinet.string());
            DriverOptions options;
            options.standardSubsystems = true;
            DriverSession session(files, options);
            if (!session.Start()) {
                std::fprintf(stderr, "start-up failed:\n%s\n", session.log.Text().c_str());
                return 1;
            }
            if (session.Presented().PresentedCount() == 0) {
                std::fprintf(stderr, "no frame was presented\n");
                return 1;
            }
        }
        startUp.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - begin).count());

        begin = WallClock::now();
        size_t bytes = 0;
        DiskFileSystem files(cabinet.string());
        for (const auto& entry : fs::recursive_directory_iterator(cabinet)) {
            if (entry.is_regular_file())
                bytes += files.ReadFile(fs::relative(entry.path(), cabinet).string()).value_or("").size();
        }
        rawRead.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - begin).count());
    }
    fs::remove_all(cabinet);

    const double median = Median(startUp), floor = Median(rawRead);
    std::printf("start-up to first frame (demo cabinet): median %.3f ms over %d runs (target <= 150 ms)\n",
                median, runs);
    std::printf("reading every file of the cabinet raw:  median %.3f ms; ratio %.1f\n", floor,
                floor > 0 ? median / floor : 0.0);
    return 0;
}
