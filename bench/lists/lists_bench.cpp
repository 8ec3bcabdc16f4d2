// Builds the game list of a full machine set: a rom folder of one empty file per machine that the
// installed emulator knows, its title list and its clone list, all made at run time in a temporary
// folder. Prints medians of repeated runs and their ratio to the raw cost of listing the folder and
// reading the two list files, and the time of the plain insertion sort on a sample.
#include "formats/lists/key_value_list.h"
#include "frontend/app/lists/game_list_builder.h"
#include "frontend/app/lists/rom_folder_scan.h"
#include "platform/clock.h"
#include "platform/disk_file_system.h"
#include "platform/log.h"
#include "platform/text.h"
#include "support/emulator_listing.h"
#include "support/reference_lists.h"
#include "bench/support/median.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

using Steady = std::chrono::steady_clock;

double Milliseconds(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using quelix_bench::Median;

// The CPU time of this thread: the machine is shared, and wall time then counts the other programs too.
double CpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing {
    double wall;
    double cpu;
};

Timing MedianOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> walls, cpus;
    for (int i = 0; i < runs; ++i) {
        prepare();
        auto start = Steady::now();
        double cpuStart = CpuMilliseconds();
        work();
        cpus.push_back(CpuMilliseconds() - cpuStart);
        walls.push_back(Milliseconds(Steady::now() - start));
    }
    return {Median(walls), Median(cpus)};
}

void Print(const char* what, Timing timing, Timing raw, const char* target) {
    std::printf("%-52s wall %8.2f ms (%5.1fx raw)   cpu %8.2f ms (%5.1fx raw)  %s\n", what, timing.wall,
                timing.wall / raw.wall, timing.cpu, timing.cpu / raw.cpu, target);
}

size_t RawRead(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    static char buffer[1 << 16];
    size_t total = 0;
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        total += static_cast<size_t>(got);
    ::close(fd);
    return total;
}

// The reference a line reader is held to: every line of the bytes found with memchr, nothing kept.
size_t MemchrLines(const std::string& bytes) {
    size_t lines = 0;
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at < end) {
        const void* lf = std::memchr(at, '\n', static_cast<size_t>(end - at));
        if (!lf)
            break;
        at = static_cast<const char*>(lf) + 1;
        ++lines;
    }
    return lines;
}

std::string Slurp(const std::filesystem::path& path) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    bytes.resize(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
    ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    ::close(fd);
    return bytes;
}

size_t RawList(const std::string& folder) {
    size_t count = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main() {
    using namespace quelix;
    const char* mame = quelix::testing::kEmulatorPath;
    if (!quelix::testing::EmulatorInstalled()) {
        std::printf("lists bench: %s is not installed; skipped\n", mame);
        return 0;
    }
    std::string full = quelix::testing::EmulatorListing("-listfull");
    std::string clones = quelix::testing::EmulatorListing("-listclones");
    if (full.empty()) {
        std::printf("lists bench: %s -listfull printed nothing; skipped\n", mame);
        return 0;
    }

    std::string rootTemplate =
        (std::filesystem::temp_directory_path() / "quelix-lists-bench-XXXXXX").string();
    if (!::mkdtemp(rootTemplate.data())) {
        std::printf("lists bench: cannot make a temporary folder; skipped\n");
        return 0;
    }
    const std::filesystem::path root = rootTemplate;
    std::filesystem::create_directories(root / "roms");
    std::filesystem::create_directories(root / "MetaData");
    std::ofstream(root / "MetaData" / "FullList.txt", std::ios::binary) << full;
    std::ofstream(root / "MetaData" / "clonelist.txt", std::ios::binary) << clones;

    std::vector<std::string> machines;
    bool header = true;
    ForEachLine(full, [&](std::string_view line) {
        if (std::exchange(header, false))
            return; // "Name: Description:"
        std::string_view name = line.substr(0, line.find(' '));
        if (!name.empty())
            machines.emplace_back(name);
    });
    for (const auto& name : machines) {
        int fd = ::open((root / "roms" / (name + ".zip")).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    std::printf("machines: %zu rom files, title list %zu bytes, clone list %zu bytes\n", machines.size(),
                full.size(), clones.size());

    DiskFileSystem disk(root.string());
    RealClock realClock;
    NullDebugOutput log;
    GameListSettings settings;
    settings.configPath = "mame.cfg";
    settings.romDir = "roms\\";
    settings.sorted = "NO";
    settings.sorted2 = "YES";
    const std::string romHost = (root / "roms").string();
    const std::string fullHost = (root / "MetaData" / "FullList.txt").string();
    const std::string cloneHost = (root / "MetaData" / "clonelist.txt").string();
    const int runs = 9;

    Timing raw = MedianOf(
        runs, [] {},
        [&] {
            RawList(romHost);
            RawRead(fullHost);
            RawRead(cloneHost);
        });
    Print("raw: list the folder, read title and clone lists", raw, raw, "");

    auto removeCache = [&] {
        disk.Remove("mame.cfg.dynagamelst");
        disk.Remove("mame.cfg.dynaextlst");
    };
    GameMetadata metadata;
    Timing readMetadata = MedianOf(
        runs, [] {},
        [&] {
            metadata.ReadFullList(disk, "MetaData\\");
            metadata.ReadCloneList(disk, "MetaData\\");
        });
    Print("read title and clone lists (at each activation)", readMetadata, raw, "");

    GameLists lists;
    GameListBuilder builder(disk, realClock, log);
    Timing cold = MedianOf(runs, removeCache, [&] {
        metadata.ReadFullList(disk, "MetaData\\");
        metadata.ReadCloneList(disk, "MetaData\\");
        builder.Build(settings, metadata, lists);
    });
    Print("cold build sorted by title, lists read", cold, raw, "");
    std::printf("  games %zu, first '%s', last '%s'\n", lists.Count(),
                lists.displayTexts.empty() ? "" : lists.displayTexts.front().c_str(),
                lists.displayTexts.empty() ? "" : lists.displayTexts.back().c_str());
    Timing cached = MedianOf(
        runs, [] {},
        [&] {
            metadata.ReadFullList(disk, "MetaData\\");
            metadata.ReadCloneList(disk, "MetaData\\");
            builder.Build(settings, metadata, lists);
        });
    Print("build from the cache, lists read", cached, raw, "");
    Timing coldOnly = MedianOf(runs, removeCache, [&] { builder.Build(settings, metadata, lists); });
    Print("cold build sorted by title, lists already read", coldOnly, raw, "target <= 250 ms");
    Timing cachedOnly = MedianOf(
        runs, [] {}, [&] { builder.Build(settings, metadata, lists); });
    Print("build from the cache, lists already read", cachedOnly, raw, "target <= 40 ms");

    // Start-up from the cache: a full machine set against a four-game cabinet, both with the title and
    // clone lists they would have. A start reads both lists once and builds from the cache; a later
    // activation with unchanged files only looks at their times.
    {
        const std::filesystem::path small = root / "small";
        std::filesystem::create_directories(small / "roms");
        std::filesystem::create_directories(small / "MetaData");
        std::string smallFull = "Name:             Description:\n";
        std::string smallClones = "Name:            Clone of:\n";
        for (const char* name : {"breakout", "pong", "pongd", "rebound"}) {
            std::ofstream(small / "roms" / (std::string(name) + ".zip"));
            smallFull += std::string(name) + "  \"" + name + "\"\n";
            smallClones += std::string(name) + "  " + name + "\n";
        }
        std::ofstream(small / "MetaData" / "FullList.txt", std::ios::binary) << smallFull;
        std::ofstream(small / "MetaData" / "clonelist.txt", std::ios::binary) << smallClones;
        DiskFileSystem smallDisk(small.string());

        struct Cabinet {
            const char* name;
            FileSystem& files;
            std::filesystem::path folder;
        } cabinets[] = {{"45k", disk, root}, {"4 games", smallDisk, small}};
        Timing starts[2], reactivations[2], references[2];
        for (int c = 0; c < 2; ++c) {
            Cabinet& cabinet = cabinets[c];
            GameListBuilder cabinetBuilder(cabinet.files, realClock, log);
            {
                GameMetadata first;
                first.ReadFullList(cabinet.files, "MetaData\\");
                GameLists firstLists;
                cabinetBuilder.Build(settings, first, firstLists); // writes the cache
            }
            std::unique_ptr<GameMetadata> metadataOfStart;
            std::unique_ptr<GameLists> listsOfStart;
            starts[c] = MedianOf(
                runs,
                [&] {
                    metadataOfStart = std::make_unique<GameMetadata>();
                    listsOfStart = std::make_unique<GameLists>();
                },
                [&] {
                    metadataOfStart->ReadFullList(cabinet.files, "MetaData\\");
                    metadataOfStart->ReadCloneList(cabinet.files, "MetaData\\");
                    cabinetBuilder.Build(settings, *metadataOfStart, *listsOfStart);
                });
            reactivations[c] = MedianOf(
                runs, [] {},
                [&] {
                    metadataOfStart->ReadFullList(cabinet.files, "MetaData\\");
                    metadataOfStart->ReadCloneList(cabinet.files, "MetaData\\");
                    cabinetBuilder.Build(settings, *metadataOfStart, *listsOfStart);
                });
            size_t lines = 0;
            references[c] = MedianOf(
                runs, [] {},
                [&] {
                    for (const char* file : {"MetaData/FullList.txt", "MetaData/clonelist.txt", "mame.cfg.dynagamelst"})
                        lines += MemchrLines(Slurp(cabinet.folder / file));
                });
            std::printf("cabinet %-8s %zu games\n", cabinet.name, listsOfStart->Count());
        }
        Print("start from the cache, 45k (lists read once)", starts[0], references[0], "");
        Print("start from the cache, 4 games", starts[1], references[1], "");
        Print("reactivation, 45k (lists unchanged, kept)", reactivations[0], references[0], "");
        std::printf("reference: read + memchr line scan of the title list, clone list and cache: wall %.2f ms, "
                    "cpu %.2f ms (45k); wall %.2f ms (4 games)\n",
                    references[0].wall, references[0].cpu, references[1].wall);
        std::printf("start-up added by 45k games over 4: wall %.2f ms, cpu %.2f ms  target <= 30 ms\n",
                    starts[0].wall - starts[1].wall, starts[0].cpu - starts[1].cpu);
    }

    std::mt19937 random(1);
    std::vector<std::string> probes;
    for (int i = 0; i < 100000; ++i)
        probes.push_back(machines[random() % machines.size()]);
    size_t found = 0;
    Timing lookups = MedianOf(
        5, [] {},
        [&] {
            for (const auto& probe : probes)
                found += metadata.TitleOf(probe) != kNotFound;
        });
    std::printf("%-52s wall %8.1f ns                cpu %8.1f ns              target <= 1000 ns\n",
                "title look-up", lookups.wall * 1e6 / probes.size(), lookups.cpu * 1e6 / probes.size());

    // Memory of the lists and their side lists, measured from nothing.
    {
        size_t before = HeapInUse();
        auto* fresh = new GameMetadata;
        auto* freshLists = new GameLists;
        fresh->ReadFullList(disk, "MetaData\\");
        fresh->ReadCloneList(disk, "MetaData\\");
        builder.Build(settings, *fresh, *freshLists);
        size_t after = HeapInUse();
        size_t rawBytes = full.size() + clones.size();
        for (const auto& name : machines)
            rawBytes += name.size() + 5; // the file names as the folder holds them
        std::printf(
            "memory: game list, display texts, title and clone lists %6.1f MB (%.1fx the bytes of the files "
            "and names)  target <= 40 MB\n",
            (after - before) / 1048576.0, double(after - before) / rawBytes);
        delete freshLists;
        delete fresh;
    }

    // The plain algorithms on a sample: insertion sort by title with a linear title search.
    const size_t sampleSize = 5000;
    std::vector<std::string> sample;
    for (size_t i = 0; i < sampleSize; ++i)
        sample.push_back(machines[(i * 7919) % machines.size()]);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : metadata.fullList.Pairs())
        pairs.emplace_back(pair.key, pair.value);
    auto start = Steady::now();
    auto slow = reference::InsertionSortedByTitle(sample, pairs);
    double reference = Milliseconds(Steady::now() - start);
    start = Steady::now();
    std::vector<std::string_view> titles;
    for (const auto& name : sample)
        titles.push_back(metadata.TitleOf(name));
    auto order = InsertionSortOrderOf(titles);
    double fast = Milliseconds(Steady::now() - start);
    std::printf(
        "plain insertion sort by title, linear look-ups, %zu games: %8.1f ms (indexed sort of the same: "
        "%.2f ms, %.0fx faster)\n",
        sampleSize, reference, fast, reference / fast);
    bool same = slow.size() == order.size();
    for (size_t i = 0; same && i < order.size(); ++i)
        same = slow[i] == sample[order[i]];
    std::printf("  same order: %s; the plain sort grows as n squared: about %.0f s for all %zu machines\n",
                same ? "yes" : "NO",
                reference / 1000.0 * (double(machines.size()) / sampleSize) *
                    (double(machines.size()) / sampleSize),
                machines.size());

    std::error_code error;
    std::filesystem::remove_all(root, error);
    return same ? 0 : 1;
}
