// The idle side of the front end over long runs, on the demo cabinet with a saver folder, through the
// test driver (virtual clock, memory presenter, recorded processes):
// - a still slide show: processor time per second of slide show (the loop should sleep until the next
//   picture is due), against the same seconds of a still menu;
// - a 10-minute soak (slide show, then demo games started and ended by their timer): resident memory
//   and open descriptors before and after;
// - Escape to the end of the loop with GREETINGS "NO".
#include "frontend/app/test_driver.h"
#include "frontend/display/layout/demo_layout.h"
#include "platform/disk_file_system.h"
#include "platform/png_writer.h"
#include "bench/support/median.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace quelix;
namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t OpenDescriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

using quelix_bench::Median;

class Cabinet {
public:
    Cabinet() : root_(fs::temp_directory_path() / ("quelix-bench-idle-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::copy(fs::path(QUELIX_SOURCE_DIR) / "demo", root_, fs::copy_options::recursive);
        std::ifstream in(root_ / "Quelix.cfg", std::ios::binary);
        base_.assign(std::istreambuf_iterator<char>(in), {});
        files_ = std::make_unique<DiskFileSystem>(root_.string());
        std::string error;
        if (!WriteDemoLayout(*files_, "layouts\\Demo", &error))
            std::fprintf(stderr, "demo layout: %s\n", error.c_str());
        fs::create_directories(root_ / "saver");
        const uint16_t colours[] = {0xF800, 0x07E0, 0x001F};
        for (int i = 0; i < 3; ++i) {
            std::vector<uint16_t> pixels(static_cast<size_t>(320) * 240, colours[i]);
            files_->WriteFile("saver\\picture" + std::to_string(i) + ".png", EncodePng565(pixels.data(), 320, 240, 320));
        }
    }
    ~Cabinet() { fs::remove_all(root_); }

    // The demo configuration with these settings after its own (the last value of a key counts).
    void Configure(const std::string& extra) {
        files_->WriteFile("Quelix.cfg", base_ + "\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n" + extra);
    }
    std::unique_ptr<DriverSession> Session() {
        DriverOptions options;
        options.standardSubsystems = true;
        auto session = std::make_unique<DriverSession>(*files_, options);
        if (!session->Start()) {
            std::fprintf(stderr, "start-up failed:\n%s\n", session->log.Text().c_str());
            std::exit(1);
        }
        return session;
    }

private:
    fs::path root_;
    std::string base_;
    std::unique_ptr<DiskFileSystem> files_;
};

constexpr const char* kSlideShow = "SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nSCREENSAVERDIR=saver\\\r\n"
                                   "SCREENSAVEREXTENSION=png\r\nSCREENSAVERKEEPRATIO=YES\r\n";
constexpr const char* kDemoGames = "SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nAUTORUN=YES\r\nGAMEDEMODELAY=20000\r\n";

// Processor seconds per virtual second over `seconds` of the session after `warmUpMs`.
double CpuPerSecond(DriverSession& session, uint32_t warmUpMs, uint32_t seconds, size_t* passes = nullptr) {
    session.RunFor(warmUpMs);
    const size_t passesBefore = session.Passes();
    const double before = CpuSeconds();
    session.RunFor(seconds * 1000);
    if (passes)
        *passes = session.Passes() - passesBefore;
    return (CpuSeconds() - before) / seconds;
}

} // namespace

int main() {
    Cabinet cabinet;

    // A still slide show against a still menu (the demo layout without its moving objects is not the
    // reference here: the menu as shipped, which animates, is the front end's normal cost).
    std::vector<double> show, menu;
    size_t showPasses = 0;
    for (int run = 0; run < 5; ++run) {
        cabinet.Configure(kSlideShow);
        auto session = cabinet.Session();
        show.push_back(CpuPerSecond(*session, 6000, 60, &showPasses));
        cabinet.Configure("SCREENSAVER=NO\r\n");
        auto still = cabinet.Session();
        menu.push_back(CpuPerSecond(*still, 1000, 10));
    }
    const double showCpu = Median(show), menuCpu = Median(menu);
    std::printf("still slide show: median %.4f%% of a core (target <= 1%%), %zu loop passes in 60 s\n",
                showCpu * 100, showPasses);
    std::printf("animated menu (reference): median %.4f%% of a core; slide show / menu ratio %.3f\n",
                menuCpu * 100, menuCpu > 0 ? showCpu / menuCpu : 0.0);

    // The soak: five virtual minutes of slide show, then five of demo games, in one process.
    {
        cabinet.Configure(kSlideShow);
        auto warm = cabinet.Session();
        warm->RunFor(20000);
    }
    const long rssBefore = ResidentKb();
    const size_t fdsBefore = OpenDescriptors();
    const auto soakStart = WallClock::now();
    size_t demos = 0;
    {
        cabinet.Configure(kSlideShow);
        auto session = cabinet.Session();
        session->RunFor(5 * 60 * 1000);
    }
    {
        cabinet.Configure(kDemoGames);
        auto session = cabinet.Session();
        session->RunFor(5 * 60 * 1000);
        demos = session->processes.started.size();
    }
    const double soakWall = std::chrono::duration<double>(WallClock::now() - soakStart).count();
    const long rssAfter = ResidentKb();
    const size_t fdsAfter = OpenDescriptors();
    std::printf("soak of 10 virtual minutes (%zu demo games) in %.1f s: resident memory %ld kB -> %ld kB "
                "(growth %ld kB, target < 1024 kB), descriptors %zu -> %zu\n",
                demos, soakWall, rssBefore, rssAfter, rssAfter - rssBefore, fdsBefore, fdsAfter);

    // Escape to the end of the loop, without greetings.
    std::vector<double> leave;
    for (int run = 0; run < 9; ++run) {
        cabinet.Configure("GREETINGS=NO\r\n");
        auto session = cabinet.Session();
        session->RunFor(200);
        std::string error;
        auto script = ParseDriverScript("at " + std::to_string(session->Elapsed() + 1) + " key 27\nend 10000\n", error);
        const auto begin = WallClock::now();
        session->Run(*script);
        if (!session->Quit()) {
            std::fprintf(stderr, "Escape did not end the front end\n");
            return 1;
        }
        leave.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - begin).count());
    }
    std::printf("Escape to the end of the loop (GREETINGS \"NO\"): median %.3f ms (target <= 1500 ms)\n",
                Median(leave));
    return 0;
}
