// What plug-ins cost the menu, on a cabinet in memory run through the test driver with the real
// script host: the frame time of 4 render plug-ins, each with a 200-line common-functions section
// (their code is compiled once and run every frame), and the key-to-frame time of a list move with 3
// ChangeListItem plug-ins. Each figure is a median, printed with its target and with a reference
// measured in the same run.
#include "frontend/app/standard_subsystems.h"
#include "frontend/app/test_driver.h"
#include "frontend/display/layout/demo_layout.h"
#include "platform/memory_file_system.h"
#include "platform/png_writer.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace quelix;
using WallClock = std::chrono::steady_clock;

namespace {

using quelix_bench::Median;

template <typename Body> double MedianMs(int runs, Body&& body) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto begin = WallClock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - begin).count());
    }
    return Median(times);
}

// A common-functions section of about 200 lines: 40 small functions of 5 lines each.
std::string CommonFunctions(int plugin) {
    std::string text = "QuelixDef CommonFunctions\r\n";
    for (int f = 0; f < 40; ++f) {
        const std::string name = "P" + std::to_string(plugin) + "F" + std::to_string(f);
        text += "Function " + name + "(a, b)\r\n    Dim t\r\n    t = a * " + std::to_string(f + 1) +
                " + b\r\n    " + name + " = t Mod 640\r\nEnd Function\r\n";
    }
    return text + "end QuelixDef\r\n";
}

std::string RenderPlugin(int plugin) {
    return "QuelixDef GlobalVariables\r\ninteger G_frame;\r\nend QuelixDef\r\n" + CommonFunctions(plugin) +
           "QuelixEvent PluginLoadConfig\r\nSpriteCreate 0, \"sprite.png\"\r\nend QuelixEvent\r\n"
           "QuelixEvent PluginRender\r\nG_frame=G_frame+1\r\nSpriteDraw 0, P" +
           std::to_string(plugin) + "F3(G_frame, 10), 20 + " + std::to_string(plugin * 40) +
           ", 255\r\nend QuelixEvent\r\n";
}

std::string ChangePlugin(int plugin) {
    return CommonFunctions(plugin) +
           "QuelixEvent PluginChangeListItem\r\nrom = GetQuelixVariable(\"ROM\")\r\ntitle = "
           "GetQuelixVariable(\"ROMTITLE\")\r\nn = P" +
           std::to_string(plugin) + "F1(Len(rom), Len(title))\r\nend QuelixEvent\r\n";
}

void WriteCabinet(MemoryFileSystem& files, int renderPlugins, int changePlugins) {
    files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
    files.AddFile("Quelix.cfg", "ROMDIR=roms\r\nROMEXTENSION=zip\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                "METADATADIR=metadata\r\nSORTED=NO\r\nSORTED2=NO\r\nDYNALIST=NO\r\n"
                                "WINDOWMODE=YES\r\nSCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n"
                                "REPEATKEYDELAY=16\r\n");
    files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nESCAPE=27\r\n");
    files.AddFolder("layouts\\Demo");
    std::string error;
    if (!WriteDemoLayout(files, "layouts\\Demo", &error))
        std::fprintf(stderr, "demo layout: %s\n", error.c_str());
    std::string titles;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "game" + std::to_string(i);
        files.AddFile("roms\\" + name + ".zip", "");
        titles += name + " \"Title of " + name + "\"\r\n";
    }
    files.AddFile("metadata\\FullList.txt", titles);
    std::vector<uint16_t> pixels(32 * 32, 0x07E0);
    files.AddFile("sprite.png", EncodePng565(pixels.data(), 32, 32, 32));
    files.AddFolder("plugins");
    std::string list;
    for (int i = 0; i < renderPlugins; ++i) {
        const std::string name = "render" + std::to_string(i) + ".qlxplug";
        files.AddFile("plugins\\" + name, RenderPlugin(i));
        list += name + "\r\n";
    }
    for (int i = 0; i < changePlugins; ++i) {
        const std::string name = "change" + std::to_string(i) + ".qlxplug";
        files.AddFile("plugins\\" + name, ChangePlugin(10 + i));
        list += name + "\r\n";
    }
    files.AddFile("plugins\\Quelix.cfg.plugin.load", list);
}

std::unique_ptr<DriverSession> Started(MemoryFileSystem& files) {
    DriverOptions options;
    options.standardSubsystems = true;
    auto session = std::make_unique<DriverSession>(files, options);
    if (!session->Start()) {
        std::fprintf(stderr, "start-up failed:\n%s\n", session->log.Text().c_str());
        std::exit(1);
    }
    return session;
}

} // namespace

int main() {
    // Frame time: the render event of 4 plug-ins, against one composed menu frame.
    MemoryFileSystem renderFiles;
    WriteCabinet(renderFiles, 4, 0);
    auto render = Started(renderFiles);
    PluginSet& plugins = render->standard->scripts.plugins;
    FrameHooks& frame = render->standard->frame;
    plugins.Send(PluginEvent::Render); // compiled once
    const double renderMs = MedianMs(400, [&] { plugins.Send(PluginEvent::Render); });
    const double composeMs = MedianMs(100, [&] { frame.ComposeMenuFrame(); });
    // Each render event did run: every plug-in counted its frames.
    for (int slot = 0; slot < 4; ++slot) {
        if (render->standard->scripts.host.PluginSlot(slot).object->intVars[0] < 400) {
            std::fprintf(stderr, "plug-in %d did not render:\n%s\n", slot, render->log.Text().c_str());
            return 1;
        }
    }
    std::printf("PluginRender of 4 plug-ins with 200-line common sections: median %.3f ms a frame (target <= "
                "0.5 ms); one composed menu frame %.3f ms, ratio %.2f\n",
                renderMs, composeMs, composeMs > 0 ? renderMs / composeMs : 0.0);

    // Key to frame: a list move (key press, ChangeListItem of 3 plug-ins, the frame drawn at once),
    // against the same move without plug-ins.
    auto keyToFrame = [](int changePlugins) {
        MemoryFileSystem files;
        WriteCabinet(files, 0, changePlugins);
        auto session = Started(files);
        std::vector<double> times;
        std::string error;
        for (int i = 0; i < 120; ++i) {
            const uint32_t at = session->Elapsed() + 20;
            const std::string text = "at " + std::to_string(at) + " key " + std::to_string(i % 2 ? 38 : 40) +
                                     "\nend " + std::to_string(at + 1) + "\n";
            auto script = ParseDriverScript(text, error);
            const auto begin = WallClock::now();
            session->Run(*script);
            times.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - begin).count());
        }
        // Every move reached the plug-ins.
        if (changePlugins > 0 && session->log.Text().find("#PLUGIN:_ChangeListItem") == std::string::npos) {
            std::fprintf(stderr, "no ChangeListItem was sent\n");
            std::exit(1);
        }
        return Median(times);
    };
    const double withPlugins = keyToFrame(3);
    const double without = keyToFrame(0);
    std::printf("key to frame with 3 ChangeListItem plug-ins: median %.3f ms (target <= 16 ms); without "
                "plug-ins %.3f ms, ratio %.2f\n",
                withPlugins, without, without > 0 ? withPlugins / without : 0.0);
    return 0;
}
