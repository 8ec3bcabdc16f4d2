// The real `quelix` as a cabinet starts it: full screen on a virtual X server at 1280 by 1024 with no
// window manager, on the demo cabinet and on a cabinet of every machine the installed MAME knows
// (45,000 or so; made at run time from `mame -listfull`, one empty zip file per machine, its game
// list cache built by a first run that is not counted). Five runs each; for each run:
// - start to first frame: from the moment the process is started to the "FIRST FRAME" line the
//   presenter writes at its first picture (as seen from here, and as the process itself counts it),
//   and the processor time spent until then (what the figure would be on an idle machine);
// - resident memory: the high-water mark (VmHWM) after the idle period;
// - idle processor: utime + stime over 10 seconds of a menu nobody touches, in % of one core.
// Medians are printed. The demo is also run with SDL's GL-backed window surface
// (SDL_FRAMEBUFFER_ACCELERATION=1) as the reference of what a GL path costs on this machine.
//
// The demo also runs with a layout on which nothing moves (what an idle, still menu costs).
// usage: quelix-startup-bench [--runs N] [--idle-seconds S] [--skip-45k]
#include "platform/sdl/sdl_presenter.h"
#include "tests/blackbox/x_session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

using namespace quelix;
using namespace quelix::blackbox;
namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

namespace {

struct RunFigures {
    double firstFrameOutside = -1; // ms from spawn to the line arriving here
    double firstFrameInside = -1;  // ms the process itself logged
    double firstFrameCpu = -1;     // ms of processor time it took to get there (less hostage to load)
    double residentMb = -1;        // VmHWM
    double idleCorePercent = -1;
};

double Median(std::vector<double> values) {
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// utime + stime of a process, in clock ticks; -1 when it is gone.
long long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    long long utime = 0, stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            utime = std::stoll(field);
        if (index == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

double ResidentHighWaterMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Reads the child's standard error until a line starting with `prefix`; the rest of that line, or
// "" at the end of the stream or past the limit.
std::string ReadUntilLine(int fd, const std::string& prefix, std::chrono::milliseconds limit, std::string& carry) {
    const auto deadline = WallClock::now() + limit;
    for (;;) {
        size_t start = 0;
        for (size_t end; (end = carry.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = carry.substr(start, end - start);
            if (line.rfind(prefix, 0) == 0) {
                carry.erase(0, end + 1);
                return line.substr(prefix.size());
            }
        }
        carry.erase(0, start);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WallClock::now());
        if (left.count() <= 0)
            return {};
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        carry.append(buffer, static_cast<size_t>(got));
    }
}

RunFigures RunOnce(const std::string& quelix, const std::string& cabinet, const std::string& display,
                   const std::string& home, int idleSeconds, const std::vector<std::string>& extraEnv) {
    RunFigures figures;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return figures;
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + home};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // It leaves by itself after the idle period (it may not heed SIGTERM while it starts).
    const int runFor = (idleSeconds + 30) * 1000;
    const auto started = WallClock::now();
    const pid_t pid = Spawn({quelix, "--cabinet", cabinet, "--run-for", std::to_string(runFor)}, env, fds[1], -1);
    close(fds[1]);
    if (pid <= 0) {
        close(fds[0]);
        return figures;
    }
    std::string carry;
    const std::string logged = ReadUntilLine(fds[0], std::string(kFirstFrameLog), std::chrono::seconds(60), carry);
    if (!logged.empty()) {
        figures.firstFrameOutside =
            std::chrono::duration<double, std::milli>(WallClock::now() - started).count();
        figures.firstFrameInside = std::atof(logged.c_str());
        const long long ticks = CpuTicks(pid);
        if (ticks >= 0)
            figures.firstFrameCpu = 1000.0 * static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
        // The standard error is drained on a thread so that the front end never blocks writing it.
        std::thread drain([fd = fds[0]] {
            char buffer[4096];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(1)); // past the first frames' one-off work
        const long long before = CpuTicks(pid);
        const auto idleStart = WallClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        const long long after = CpuTicks(pid);
        const double seconds = std::chrono::duration<double>(WallClock::now() - idleStart).count();
        if (before >= 0 && after >= 0)
            figures.idleCorePercent = 100.0 * static_cast<double>(after - before) / sysconf(_SC_CLK_TCK) / seconds;
        figures.residentMb = ResidentHighWaterMb(pid);
        kill(pid, SIGKILL); // the figures are taken; nothing is left to wait for
        WaitFor(pid, std::chrono::seconds(10));
        drain.join();
    } else {
        kill(pid, SIGKILL);
        WaitFor(pid, std::chrono::seconds(10));
    }
    close(fds[0]);
    return figures;
}

void Report(const char* name, const std::vector<RunFigures>& runs) {
    std::vector<double> outside, inside, cpu, resident, idle;
    for (const RunFigures& run : runs) {
        cpu.push_back(run.firstFrameCpu);
        outside.push_back(run.firstFrameOutside);
        inside.push_back(run.firstFrameInside);
        resident.push_back(run.residentMb);
        idle.push_back(run.idleCorePercent);
    }
    std::printf("%-32s first frame %6.0f ms (logged %5.0f ms, processor %5.0f ms)  resident %6.1f MB  "
                "idle %5.1f%% of a core\n",
                name, Median(outside), Median(inside), Median(cpu), Median(resident), Median(idle));
    std::fflush(stdout);
}

// `mame -listfull` and `-listclones` output, read through a pipe (no shell).
std::string ReadProgramOutput(const std::vector<std::string>& arguments, const std::string& home) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn(arguments, {"HOME=" + home}, quiet, fds[1]);
    close(fds[1]);
    if (quiet >= 0)
        close(quiet);
    std::string out;
    char buffer[65536];
    for (ssize_t got; pid > 0 && (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    if (pid > 0)
        WaitFor(pid, std::chrono::seconds(120));
    return out;
}

// The demo cabinet, its list replaced by every machine of the emulator's listing. Returns the number
// of machines (0 when the listing is not there).
size_t MakeFullCabinet(const fs::path& cabinet, const fs::path& home) {
    const std::string mame = "/usr/games/mame";
    if (access(mame.c_str(), X_OK) != 0)
        return 0;
    const std::string full = ReadProgramOutput({mame, "-listfull"}, home.string());
    const std::string clones = ReadProgramOutput({mame, "-listclones"}, home.string());
    if (full.empty())
        return 0;
    std::ofstream(cabinet / "metadata" / "FullList.txt", std::ios::binary | std::ios::trunc) << full;
    std::ofstream(cabinet / "metadata" / "clonelist.txt", std::ios::binary | std::ios::trunc) << clones;
    std::error_code error;
    fs::remove_all(cabinet / "roms", error);
    fs::create_directories(cabinet / "roms");
    std::istringstream lines(full);
    std::string line;
    std::getline(lines, line); // "Name: Description:"
    size_t machines = 0;
    while (std::getline(lines, line)) {
        const std::string name = line.substr(0, line.find(' '));
        if (name.empty())
            continue;
        const int fd = open((cabinet / "roms" / (name + ".zip")).c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
        ++machines;
    }
    return machines;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int idleSeconds = 10;
    bool full = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--idle-seconds" && i + 1 < argc)
            idleSeconds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--skip-45k")
            full = false;
    }
    XvfbServer server;
    if (!server.Start(1280, 1024)) {
        std::printf("quelix start-up bench: no Xvfb (scripts/install-deps.sh installs it); skipped\n");
        return 0;
    }
    std::string scratchTemplate = (fs::temp_directory_path() / "quelix-startup-bench-XXXXXX").string();
    if (mkdtemp(scratchTemplate.data()) == nullptr) {
        std::printf("quelix start-up bench: cannot make a scratch folder\n");
        return 1;
    }
    const fs::path scratch = scratchTemplate;
    const fs::path home = scratch / "home";
    fs::create_directories(home);

    const std::string demo = MakeDemoCabinet(fs::path(QUELIX_SOURCE_DIR) / "demo", scratch / "demo",
                                             QUELIX_MAKE_DEMO_LAYOUT, QUELIX_MAKE_DEMO_PICTURES);
    if (demo.empty()) {
        std::printf("quelix start-up bench: the demo cabinet could not be made\n");
        return 1;
    }
    SetConfigValue(fs::path(demo) / "Quelix.cfg", "WINDOWMODE", "NO"); // a cabinet runs full screen
    // Lists come from their cache, as on a cabinet whose rom folder did not change since the last start.
    SetConfigValue(fs::path(demo) / "Quelix.cfg", "DYNALIST", "YES");
    std::printf("quelix start-up bench: Xvfb %s at 1280x1024, no window manager; %d runs, %d idle seconds\n",
                server.Display().c_str(), runs, idleSeconds);

    auto measure = [&](const char* name, const std::string& cabinet, const std::vector<std::string>& env) {
        RunOnce(QUELIX_PROGRAM, cabinet, server.Display(), home.string(), 1, env); // caches, page cache
        std::vector<RunFigures> figures;
        for (int run = 0; run < runs; ++run)
            figures.push_back(RunOnce(QUELIX_PROGRAM, cabinet, server.Display(), home.string(), idleSeconds, env));
        Report(name, figures);
    };
    measure("demo (4 games)", demo, {});
    const std::string still = MakeDemoCabinet(fs::path(QUELIX_SOURCE_DIR) / "demo", scratch / "still",
                                              QUELIX_MAKE_DEMO_LAYOUT, QUELIX_MAKE_DEMO_PICTURES, {"--still"});
    if (!still.empty()) {
        SetConfigValue(fs::path(still) / "Quelix.cfg", "WINDOWMODE", "NO");
        measure("demo, nothing moving", still, {});
    }
    measure("demo, GL-backed window surface", demo, {"SDL_FRAMEBUFFER_ACCELERATION=1"});

    if (full) {
        const fs::path big = scratch / "full";
        fs::copy(demo, big, fs::copy_options::recursive);
        const size_t machines = MakeFullCabinet(big, home);
        if (machines == 0) {
            std::printf("full cabinet: /usr/games/mame -listfull gave nothing; skipped\n");
        } else {
            const std::string name = "full (" + std::to_string(machines) + " games)";
            measure(name.c_str(), big.string(), {});
        }
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return 0;
}
