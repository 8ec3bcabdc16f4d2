// Browsing and launching on a list of 45,000 games, in memory (no disk, no window system): page and
// letter jumps, the filter's search, the run key to the emulator's process started, and the game's
// end to the menu frame presented. Prints medians, each with the cost of one plain move (or of the
// bare operation) measured in the same run as its reference.
#include "frontend/app/navigation/filter_dialog.h"
#include "frontend/app/test_driver.h"
#include "frontend/display/layout/demo_layout.h"
#include "platform/memory_file_system.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace quelix;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr size_t kGames = 45000;

using quelix_bench::Median;

double TimeMs(const std::function<void()>& work) {
    const auto begin = WallClock::now();
    work();
    return std::chrono::duration<double, std::milli>(WallClock::now() - begin).count();
}

// Titles in long letter groups: "A" holds 6,000 games, so a letter jump crosses more than 5,000.
std::string TitleOf(size_t i) {
    const char letter = i < 6000 ? 'A' : static_cast<char>('B' + (i - 6000) % 25);
    return std::string(1, letter) + "ame " + std::to_string(100000 + i);
}

void Fill(MemoryFileSystem& files) {
    files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
    files.AddFile("Quelix.cfg", "ROMDIR=roms\r\nROMEXTENSION=zip\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                "METADATADIR=metadata\r\nMAMEEXE=/usr/games/mame\r\nSORTED=NO\r\nSORTED2=YES\r\n"
                                "DYNALIST=NO\r\nRESOLUTIONX=640\r\nRESOLUTIONY=480\r\nWINDOWMODE=YES\r\n"
                                "SCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\nLOADSLEEP=0\r\n");
    files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\nESCAPE=27\r\n");
    std::string titles;
    for (size_t i = 0; i < kGames; ++i) {
        const std::string rom = "g" + std::to_string(100000 + i);
        files.AddFile("roms\\" + rom + ".zip", "");
        titles += rom + " \"" + TitleOf(i) + "\"\r\n";
    }
    files.AddFile("metadata\\FullList.txt", titles);
    files.AddFolder("layouts\\Demo");
    std::string error;
    WriteDemoLayout(files, "layouts\\Demo", &error);
}

// The run key to a real process started (posix_spawn of a small program in the emulator's place),
// and its end to the menu frame, on a four-game cabinet.
int RealProcessFigures() {
    const char* program = "/bin/true";
    MemoryFileSystem files;
    files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
    files.AddFile("Quelix.cfg", std::string("ROMDIR=roms\r\nROMEXTENSION=zip\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                            "METADATADIR=metadata\r\nSORTED=NO\r\nDYNALIST=NO\r\n"
                                            "WINDOWMODE=YES\r\nSCREENSAVER=NO\r\nSOUNDENABLED=NO\r\n"
                                            "MUSICENABLED=NO\r\nLOADSLEEP=0\r\nMAMEEXE=") +
                                    program + "\r\n");
    files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nPLAYER1_START=49\r\nESCAPE=27\r\n");
    for (const char* rom : {"breakout", "pong", "pongd", "rebound"})
        files.AddFile(std::string("roms\\") + rom + ".zip", "");
    files.AddFolder("layouts\\Demo");
    std::string error;
    WriteDemoLayout(files, "layouts\\Demo", &error);
    DriverOptions options;
    options.standardSubsystems = true;
    options.realProcesses = true;
    DriverSession session(files, options);
    if (!session.Start()) {
        std::fprintf(stderr, "start-up failed:\n%s\n", session.log.Text().c_str());
        return 1;
    }
    Navigation& navigation = session.standard->navigation;
    std::vector<double> launch, back;
    for (int run = 0; run < 21; ++run) {
        navigation.RestorePosition({0, 1, 1});
        launch.push_back(TimeMs([&] { navigation.Run(); }));
        if (!session.game->Process()) {
            std::fprintf(stderr, "the run key started nothing\n%s\n", session.log.Text().c_str());
            return 1;
        }
        // The program ends by itself; from then to the menu frame presented again.
        while (!session.game->ProcessEnded())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const size_t frames = session.Presented().PresentedCount();
        back.push_back(TimeMs([&] {
            for (int pass = 0; pass < 100 && (session.game->InProgress() || session.Presented().PresentedCount() == frames);
                 ++pass)
                session.frontEnd->LoopPass();
        }));
    }
    std::printf("run key to real process started:     median %.3f ms (target <= 20 ms; %s)\n", Median(launch), program);
    std::printf("real process end to menu presented:  median %.3f ms (target <= 150 ms)\n", Median(back));
    return 0;
}

} // namespace

int main() {
    MemoryFileSystem files;
    Fill(files);
    DriverOptions options;
    options.standardSubsystems = true;
    DriverSession session(files, options);
    if (!session.Start() || session.standard->lists.Lists().Count() != kGames) {
        std::fprintf(stderr, "start-up failed or the list is not whole:\n%s\n", session.log.Text().c_str());
        return 1;
    }
    Navigation& navigation = session.standard->navigation;
    FrontEndConfig& config = session.state->Config();
    const int runs = 201;

    // One plain move: the reference of the jumps.
    std::vector<double> entry, page, letter;
    for (int run = 0; run < runs; ++run) {
        navigation.RestorePosition({0, 0, 1});
        entry.push_back(TimeMs([&] { navigation.NextEntry(); }));
        config.PAGEJUMP = 5000;
        config.PAGEJUMPLETTER = YesNoFlag("NO");
        page.push_back(TimeMs([&] { navigation.NextPage(); }));
        config.PAGEJUMPLETTER = YesNoFlag("YES");
        navigation.RestorePosition({0, 0, 1});
        letter.push_back(TimeMs([&] { navigation.NextLetter(); }));
    }
    const size_t landed = navigation.SelectedIndex();
    config.PAGEJUMPLETTER = YesNoFlag("NO");
    config.PAGEJUMP = 0;
    std::printf("next entry (reference):              median %.4f ms\n", Median(entry));
    std::printf("page jump of 5,000 entries:          median %.4f ms; ratio %.1f (target <= 1 ms)\n", Median(page),
                Median(entry) > 0 ? Median(page) / Median(entry) : 0.0);
    std::printf("letter jump over 6,000 entries:      median %.4f ms; ratio %.1f (target <= 1 ms; landed on %zu)\n",
                Median(letter), Median(entry) > 0 ? Median(letter) / Median(entry) : 0.0, landed);

    // The filter's search: the bare title scan, and the whole action (the full list is rebuilt first).
    const GameMetadata& metadata = session.standard->lists.Metadata();
    std::vector<double> scan, lookUp, search;
    size_t found = 0;
    std::vector<std::string_view> titles;
    for (int run = 0; run < 21; ++run) {
        lookUp.push_back(TimeMs([&] { metadata.TitlesOf(session.standard->lists.Lists().gameList, titles); }));
        scan.push_back(TimeMs([&] { found = FilterSearch(titles, "ME 1123", true).size(); }));
    }
    session.state->flags.filterOpen = true;
    // Four digits match 10 of the 45,000 titles.
    for (char c : std::string("1123"))
        navigation.Filter().Append(c);
    std::vector<double> again;
    for (int run = 0; run < 21; ++run) {
        navigation.ReturnToFullList();
        search.push_back(TimeMs([&] { navigation.FilterSearchContains(); }));
        // A second search while the results are shown builds the full list again first.
        again.push_back(TimeMs([&] { navigation.FilterSearchContains(); }));
    }
    session.state->flags.filterOpen = false;
    navigation.ReturnToFullList();
    std::printf("filter search over 45,000 titles:    median %.3f ms (target <= 10 ms; %zu found)\n", Median(scan),
                found);
    std::printf("looking the 45,000 titles up:        median %.3f ms (once per list build, not per search)\n",
                Median(lookUp));
    std::printf("filter action on the full list:      median %.3f ms (search and results shown; titles cached)\n",
                Median(search));
    std::printf("filter action over shown results:    median %.3f ms (the kept full list shown again first)\n",
                Median(again));

    // The run key to the process started, with the recorded processes (the launcher's own cost).
    std::vector<double> launch, back;
    for (int run = 0; run < 21; ++run) {
        navigation.RestorePosition({0, 100, 1});
        const size_t before = session.processes.started.size();
        launch.push_back(TimeMs([&] { navigation.Run(); }));
        if (session.processes.started.size() != before + 1) {
            std::fprintf(stderr, "the run key started nothing\n%s\n", session.log.Text().c_str());
            return 1;
        }
        // The game ends: from its end to the menu frame presented again.
        session.processes.End(*session.game->Process(), 0);
        const size_t frames = session.Presented().PresentedCount();
        back.push_back(TimeMs([&] {
            for (int pass = 0; pass < 100 && (session.game->InProgress() || session.Presented().PresentedCount() == frames);
                 ++pass)
                session.frontEnd->LoopPass();
        }));
    }
    std::printf("run key to process started:          median %.3f ms (target <= 20 ms)\n", Median(launch));
    std::printf("game end to menu frame presented:    median %.3f ms (target <= 150 ms)\n", Median(back));
    return RealProcessFigures();
}
