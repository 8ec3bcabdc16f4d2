// The owner's check of a cabinet: every problem told, in the order the front end meets them.
#include "frontend/app/check/cabinet_check.h"
#include "frontend/app/check/check_texts.h"
#include "formats/layout/layout_reader.h"
#include "platform/disk_file_system.h"

#include "support/fault_cabinet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace quelix {
namespace {

namespace fs = std::filesystem;
using testing::PngSignatureDecoder;
using testing::ScratchFolder;
using testing::WriteText;

std::string Check(const fs::path& folder) {
    DiskFileSystem files(folder.string());
    PngSignatureDecoder pictures;
    HostProgramProbe programs;
    return FormatCheckReport(CheckCabinet(files, pictures, programs));
}

TEST(CabinetCheck, AHealthyCabinetHasNoProblem) {
    ScratchFolder folder("healthy");
    testing::WriteHealthyCabinet(folder.Path());
    EXPECT_EQ(Check(folder.Path()), "No problem found.\n");
}

TEST(CabinetCheck, TellsOneFaultOfEachKind) {
    ScratchFolder folder("faults");
    testing::WriteFaultCabinet(folder.Path());
    EXPECT_EQ(Check(folder.Path()), testing::kFaultCabinetReport);
}

void AppendText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// One change to the healthy cabinet, and the one problem it must give.
TEST(CabinetCheck, TellsEachSingleFaultExactly) {
    const std::string notALayout = std::string(NotALayoutReason("hello\r\n"));
    const struct {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::string report;
    } cases[] = {
        {"no configuration", [](const fs::path& c) { fs::remove(c / "Cabinet.cfg"); },
         "Cabinet.cfg: the configuration file does not exist; nothing else can be checked without it\n"},
        {"no pointer file: Quelix.cfg", [](const fs::path& c) { fs::remove(c / "config.quelix"); },
         "Quelix.cfg: the configuration file does not exist; nothing else can be checked without it\n"},
        {"plug'n play module", [](const fs::path& c) { WriteText(c / "PLUGNPLAY" / "a.pnp", "CONFIGNAME=x.cfg\r\n"); },
         "plugnplay\\plugnplay.cfg: the configuration file does not exist; nothing else can be checked without "
         "it\n"},
        {"emulator on no path",
         [](const fs::path& c) { AppendText(c / "Cabinet.cfg", "MAMEEXE=quelix-no-such-emulator -x\r\n"); },
         "Cabinet.cfg: MAMEEXE: the emulator is not found: quelix-no-such-emulator\n"},
        {"emulator from the path", [](const fs::path& c) { AppendText(c / "Cabinet.cfg", "MAMEEXE=sh -c\r\n"); }, ""},
        {"no emulator", [](const fs::path& c) { AppendText(c / "Cabinet.cfg", "MAMEEXE=\r\n"); },
         "Cabinet.cfg: MAMEEXE: no emulator is named\n"},
        {"no emulator needed",
         [](const fs::path& c) { AppendText(c / "Cabinet.cfg", "MAMEEXE=\r\nNOEMULATOR=YES\r\n"); }, ""},
        {"game list file",
         [](const fs::path& c) { AppendText(c / "Cabinet.cfg", "USEGAMELIST=YES\r\nGAMELIST=lists\\games.lst\r\n"); },
         "Cabinet.cfg: GAMELIST: the game list file does not exist (lists\\games.lst)\n"},
        {"no layout", [](const fs::path& c) { fs::remove(c / "layout" / "Layout.cfg"); },
         "layout\\Layout.cfg: the layout file does not exist\n"},
        {"not a layout", [](const fs::path& c) { WriteText(c / "layout" / "Layout.cfg", "hello\r\n"); },
         "layout\\Layout.cfg: not a layout file: " + notALayout + "\n"},
        {"scrambled picture stands in",
         [](const fs::path& c) { fs::rename(c / "layout" / "snap.png", c / "layout" / "snap.qlx"); }, ""},
        {"event without its end",
         [](const fs::path& c) { WriteText(c / "layout" / "Quelix.vbs", "\r\nQuelixEvent OnFrameDisplay\r\nx = 1\r\n"); },
         "layout\\Quelix.vbs: line 2: end QuelixEvent not found for OnFrameDisplay\n"},
        {"plug-in folder to browse",
         [](const fs::path& c) {
             AppendText(c / "Cabinet.cfg", "PLUGINBROWSE=YES\r\n");
             fs::remove_all(c / "plugins");
         },
         "Cabinet.cfg: PLUGINDIR: the plug-in folder does not exist (plugins\\)\n"},
        {"browsed plug-ins are checked",
         [](const fs::path& c) {
             AppendText(c / "Cabinet.cfg", "PLUGINBROWSE=YES\r\n");
             WriteText(c / "plugins" / "Extra.qlxplug", "QuelixEvent PluginExit\r\nIf\r\nend QuelixEvent\r\n");
         },
         "plugins\\Extra.qlxplug: line 2: PluginExit does not compile: Expected expression\n"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder("single");
        testing::WriteHealthyCabinet(folder.Path());
        c.change(folder.Path());
        const std::string count = c.report.empty() ? "No problem found.\n" : "1 problem found.\n";
        EXPECT_EQ(Check(folder.Path()), c.report + count) << c.name;
    }
}

} // namespace
} // namespace quelix
