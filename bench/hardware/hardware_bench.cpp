// Generating every game's lighting file from an emulator listing of 45,000 machines, about the size a
// modern MAME writes (some 260 MB: each machine with its roms, chips, switches and ports), and the
// GP-Wiz49 modes from the same listing. Prints the medians of three runs, their ratio to reading the
// file alone (measured in the same run), and the process's peak memory.
// Goals: lighting generation (parse and writing) <= 10 s, peak memory <= 60 MB.
#include "tools/hardware/core/generation.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quelix::hardware;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kMachines = 45000;

double Seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

// CPU seconds of this process: on a machine shared with builds, the wall time says more about the
// others than about the generation.
double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

using quelix_bench::Median;

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const char* kTypes[] = {"joy\" ways=\"8", "joy\" ways=\"4", "paddle", "trackball", "lightgun", "doublejoy\" ways=\"8",
                        "dial", "joy\" ways=\"2", "pedal", "stick"};

// Written piece by piece: the listing is never held whole, here as in the tool.
void WriteListing(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::exit(1);
    std::fputs("<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n]>\n<mame build=\"bench\">\n", file);
    for (int i = 0; i < kMachines; ++i) {
        std::fprintf(file, "\t<machine name=\"game%05d\" sourcefile=\"src/game%d.cpp\">\n", i, i % 900);
        std::fprintf(file, "\t\t<description>Game number %d</description>\n\t\t<year>19%02d</year>\n", i, i % 100);
        for (int r = 0; r < 24; ++r)
            std::fprintf(file,
                         "\t\t<rom name=\"g%d.%d\" size=\"4096\" crc=\"%08x\" sha1=\"%040d\" region=\"maincpu\" offset=\"%x\"/>\n",
                         i, r, i * 31 + r, r, r * 4096);
        for (int c = 0; c < 4; ++c)
            std::fprintf(file, "\t\t<chip type=\"cpu\" tag=\"cpu%d\" name=\"Zilog Z80\" clock=\"3072000\"/>\n", c);
        std::fprintf(file, "\t\t<display tag=\"screen\" type=\"raster\" rotate=\"90\" width=\"224\" height=\"288\" refresh=\"60.606061\"/>\n");
        if (i % 10 != 9) {
            std::fprintf(file, "\t\t<input players=\"%d\" coins=\"%d\">\n", 1 + i % 4, 1 + i % 3);
            std::fprintf(file, "\t\t\t<control type=\"%s\" player=\"1\" buttons=\"%d\"/>\n", kTypes[i % 10], i % 9);
            std::fprintf(file, "\t\t</input>\n");
        }
        for (int d = 0; d < 6; ++d) {
            std::fprintf(file, "\t\t<dipswitch name=\"Switch %d\" tag=\"DSW\" mask=\"%d\">\n", d, 1 << d);
            std::fprintf(file, "\t\t\t<dipvalue name=\"Off\" value=\"0\" default=\"yes\"/>\n\t\t\t<dipvalue name=\"On\" value=\"%d\"/>\n", 1 << d);
            std::fprintf(file, "\t\t</dipswitch>\n");
        }
        for (int p = 0; p < 8; ++p)
            std::fprintf(file, "\t\t<port tag=\":IN%d\">\n\t\t\t<analog mask=\"255\"/>\n\t\t</port>\n", p);
        std::fputs("\t\t<driver status=\"good\" emulation=\"good\" savestate=\"supported\"/>\n\t</machine>\n", file);
    }
    std::fputs("</mame>\n", file);
    std::fclose(file);
}

HardwareMap CabinetMap() {
    // Two players' sticks, eight buttons and coins on two boards, as a typical cabinet wires them.
    HardwareMap map;
    const char* suffixes[] = {"BUTTON 1", "BUTTON 2", "BUTTON 3", "BUTTON 4", "BUTTON 5", "BUTTON 6",
                              "BUTTON 7", "BUTTON 8", "START",    "COIN",     "JOYUP",    "JOYDOWN",
                              "JOYLEFT",  "JOYRIGHT", "JOYUPLEFT", "JOYUPRIGHT"};
    for (int player = 1; player <= 2; ++player)
        for (int k = 0; k < 16; ++k)
            map.lines.push_back({player, k + 1, "PLAYER " + std::to_string(player) + " " + suffixes[k], 48, 2});
    return map;
}

} // namespace

int main() {
    char pattern[] = "/tmp/quelix-bench-hardware-XXXXXX";
    const char* root = ::mkdtemp(pattern);
    if (!root)
        return 1;
    const std::string listing = std::string(root) + "/QuelixMame.Xml";
    const std::string leds = std::string(root) + "/leds";
    fs::create_directory(leds);
    WriteListing(listing);
    const double listingMb = static_cast<double>(fs::file_size(listing)) / (1024.0 * 1024.0);
    const double baseline = PeakMegabytes();

    std::vector<double> reads, lighting, modes, lightingCpu;
    uint64_t written = 0;
    size_t modeLines = 0;
    const HardwareMap map = CabinetMap();
    for (int run = 0; run < 3; ++run) {
        // The reference: the file read in the same pieces, nothing parsed.
        auto start = Steady::now();
        {
            int fd = ::open(listing.c_str(), O_RDONLY);
            std::vector<char> piece(256 * 1024);
            while (::read(fd, piece.data(), piece.size()) > 0) {
            }
            ::close(fd);
        }
        reads.push_back(Seconds(Steady::now() - start));

        fs::remove_all(leds);
        fs::create_directory(leds);
        start = Steady::now();
        const double cpu = CpuSeconds();
        const auto report = GenerateLighting(listing, leds, map, {});
        lighting.push_back(Seconds(Steady::now() - start));
        lightingCpu.push_back(CpuSeconds() - cpu);
        if (!report.Completed()) {
            std::fprintf(stderr, "generation failed: %s\n", report.writeError.c_str());
            return 1;
        }
        written = report.written;

        start = Steady::now();
        const auto generation = GenerateGpWiz(listing, 0);
        modes.push_back(Seconds(Steady::now() - start));
        modeLines = generation.lines.size();
    }
    const double peak = PeakMegabytes();
    std::printf("listing: %d machines, %.0f MB\n", kMachines, listingMb);
    std::printf("read alone (reference):           median %.2f s\n", Median(reads));
    std::printf("lighting files (parse + %llu files): median %.2f s  (%.1fx the read; goal <= 10 s)\n",
                static_cast<unsigned long long>(written), Median(lighting), Median(lighting) / Median(reads));
    std::printf("lighting files, CPU time:         median %.2f s\n", Median(lightingCpu));
    std::printf("GP-Wiz49 modes (%zu lines):       median %.2f s  (%.1fx the read)\n", modeLines, Median(modes),
                Median(modes) / Median(reads));
    std::printf("peak memory: %.1f MB (%.1f MB before generating; goal <= 60 MB)\n", peak, baseline);
    fs::remove_all(root);
    return 0;
}
