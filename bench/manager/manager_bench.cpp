// The configuration manager on a large cabinet made at run time in a temporary folder: a configuration
// that uses a 45,000-game predefined list, a rom folder of 45,000 empty files and its title list.
// Prints medians of repeated runs of loading the configuration into the window (to a usable window),
// saving it (configuration and list), and showing the game list page (listing the rom folder), each
// with its ratio to the raw cost of reading or writing the same bytes.
#include "formats/lists/game_list_files.h"
#include "tools/common/dialogs.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/game_list_page.h"
#include "tools/manager/manager_window.h"
#include "tools/manager/meta_data_page.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int kGames = 45000;
constexpr int kRuns = 7;

// The CPU time of this thread: the machine is shared, and wall time would count the other programs too.
double CpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double MedianMilliseconds(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = CpuMilliseconds();
        work();
        times.push_back(CpuMilliseconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Messages would block a benchmark: they are only counted.
class SilentDialogs final : public quelix::Dialogs {
public:
    void Message(QWidget*, quelix::MessageKind, const QString&, const QString&) override { ++messages; }
    bool Confirm(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QColor> ChooseColour(QWidget*, const QColor&) override { return {}; }
    int messages = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    std::filesystem::create_directory(root + "/roms");
    std::filesystem::create_directory(root + "/metadata");
    std::string list, titles;
    for (int i = 0; i < kGames; ++i) {
        const std::string rom = "game" + std::to_string(i);
        WriteFile(root + "/roms/" + rom + ".zip", "");
        if (i % 3)
            list += rom + ".zip\r\n";
        titles += rom + " \"Game number " + std::to_string(i) + "\"\r\n";
    }
    WriteFile(root + "/games.txt", list);
    WriteFile(root + "/metadata/FullList.txt", titles);
    const std::string config = "ROMDIR=roms\r\nMETADATADIR=metadata\r\nUseGameList=YES\r\nGAMELIST=games.txt\r\n"
                               "SCREENSAVER=YES\r\nPASSWORDENABLED=NO\r\npacman=C:\\x.bat\r\n";
    WriteFile(root + "/Quelix.cfg", config);

    quelix::ToolFolder folder(dir.path());
    SilentDialogs dialogs;
    quelix::ManagerWindow window(folder, dialogs);
    window.show();
    QApplication::processEvents();

    const double rawRead = MedianMilliseconds([&] {
        folder.Files().ReadFile("Quelix.cfg");
        folder.Files().ReadFile("games.txt");
    });
    const double load = MedianMilliseconds([&] {
        window.LoadConfiguration("Quelix.cfg");
        QApplication::processEvents();
    });
    const double titlesLoad = MedianMilliseconds([&] { window.MetaData()->Load(); });
    const double listLoad = MedianMilliseconds([&] { window.GameList()->LoadGameList(); });
    const std::string savedList = window.GameList()->GameListText();
    const double rawWrite = MedianMilliseconds([&] {
        folder.Save("raw.cfg", config);
        folder.Save("raw.txt", savedList);
    });
    const double save = MedianMilliseconds([&] { window.SaveConfiguration("Saved.cfg"); });
    const double rawListing = MedianMilliseconds([&] { folder.Files().ListFolder("roms"); });
    window.ShowPage("Game List");
    const double showPage = MedianMilliseconds([&] {
        window.GameList()->RefreshFolder();
        QApplication::processEvents();
    });

    // A title look-up while editing: the sorted title list, searched for codes spread over it.
    quelix::TitleListEditor& titlesEditor = window.MetaData()->Editor();
    size_t foundTitles = 0;
    const double lookUps = MedianMilliseconds([&] {
        for (int i = 0; i < 1000; ++i)
            foundTitles += titlesEditor.Find("GAME" + std::to_string(i * 45)).has_value();
    });
    std::printf("manager bench: %d games, %zu in the predefined list, median CPU time of %d runs\n", kGames,
                window.GameList()->Editor().GameList().size(), kRuns);
    std::printf("  load configuration + list to a usable window: %8.2f ms (raw read %6.2f ms, ratio %6.1f; limit 300 ms)\n",
                load, rawRead, load / rawRead);
    std::printf("    of which the title list %.2f ms, the game list %.2f ms\n", titlesLoad, listLoad);
    std::printf("  save configuration + list:                    %8.2f ms (raw write %5.2f ms, ratio %6.1f; limit 100 ms)\n",
                save, rawWrite, save / rawWrite);
    std::printf("  show the game list page (folder listing):     %8.2f ms (raw listing %4.2f ms, ratio %6.1f)\n",
                showPage, rawListing, showPage / rawListing);
    std::printf("  title look-up among %zu titles:               %8.4f ms each (limit 1 ms; %zu found)\n",
                titlesEditor.Items().size(), lookUps / 1000, foundTitles);
    std::printf("  not selected after refresh: %zu; messages: %d\n", window.GameList()->Editor().NotSelected().size(),
                dialogs.messages);
    return 0;
}
