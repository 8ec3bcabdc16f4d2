// The script object's costs, on a cabinet in memory run through the test driver with the real script
// host: a plug-in drawing 50 sprites from its render event, GameListGetTitleOf over every entry of a
// 45,000-game list, and one host-method call. Each figure is a median, printed with its target and
// with a reference measured in the same run.
#include "frontend/app/standard_subsystems.h"
#include "frontend/app/test_driver.h"
#include "frontend/display/layout/demo_layout.h"
#include "frontend/display/sprite.h"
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

void WriteCabinet(MemoryFileSystem& files, int games) {
    files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
    files.AddFile("Quelix.cfg", "ROMDIR=roms\r\nROMEXTENSION=zip\r\nTEMPLATEDIR=layouts\\Demo\r\n"
                                "METADATADIR=metadata\r\nSORTED=NO\r\nSORTED2=NO\r\nDYNALIST=NO\r\n"
                                "WINDOWMODE=YES\r\nSCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n");
    files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nESCAPE=27\r\n");
    files.AddFolder("layouts\\Demo");
    std::string error;
    if (!WriteDemoLayout(files, "layouts\\Demo", &error))
        std::fprintf(stderr, "demo layout: %s\n", error.c_str());
    std::string titles;
    for (int i = 0; i < games; ++i) {
        const std::string name = "game" + std::to_string(i);
        files.AddFile("roms\\" + name + ".zip", "");
        titles += name + " \"Title of " + name + "\"\r\n";
    }
    files.AddFile("metadata\\FullList.txt", titles);
    std::vector<uint16_t> pixels(32 * 32, 0x07E0);
    files.AddFile("sprite.png", EncodePng565(pixels.data(), 32, 32, 32));
}

} // namespace

int main() {
    const int games = 45000;
    MemoryFileSystem files;
    WriteCabinet(files, games);
    DriverOptions options;
    options.standardSubsystems = true;
    DriverSession session(files, options);
    if (!session.Start()) {
        std::fprintf(stderr, "start-up failed:\n%s\n", session.log.Text().c_str());
        return 1;
    }
    ScriptHost& host = session.standard->scripts.host;
    auto run = [&](int slot, const std::string& code) {
        if (!host.RunPluginCode(slot, code)) {
            std::fprintf(stderr, "script failed: %s\n", host.PluginSlot(slot).lastErrorText.c_str());
            std::exit(1);
        }
    };

    // 50 sprites drawn from one render event, against the same 50 draws made from C++.
    run(0, "For i = 0 To 49\r\nSpriteCreate i, \"sprite.png\"\r\nNext");
    const std::string render = "For i = 0 To 49\r\nSpriteDraw i, (i * 37) Mod 600, (i * 23) Mod 440, 255\r\nNext";
    run(0, render); // compiled once
    const double scriptFrame = MedianMs(200, [&] { run(0, render); });
    SpriteContext context{files, *session.ownPictures, *session.ownText, session.log};
    std::vector<Sprite> sprites(50, Sprite(context));
    for (Sprite& sprite : sprites)
        sprite.CreateFromFile("sprite.png");
    Surface& back = session.device->BackBuffer();
    const double nativeFrame = MedianMs(200, [&] {
        for (int i = 0; i < 50; ++i) {
            sprites[static_cast<size_t>(i)].Place((i * 37) % 600, (i * 23) % 440);
            sprites[static_cast<size_t>(i)].Draw(back);
        }
    });
    std::printf("render event drawing 50 sprites: median %.3f ms (target <= 1 ms); the same draws from C++ "
                "%.3f ms, ratio %.2f\n",
                scriptFrame, nativeFrame, nativeFrame > 0 ? scriptFrame / nativeFrame : 0.0);

    // GameListGetTitleOf for every entry of the list.
    const std::string titles = "n = GameListGetSize()\r\nFor i = 0 To n - 1\r\nt = GameListGetTitleOf(GameListGetGameNameAt(i))\r\nNext";
    const std::string names = "n = GameListGetSize()\r\nFor i = 0 To n - 1\r\nt = GameListGetGameNameAt(i)\r\nNext";
    run(1, titles);
    const double titleMs = MedianMs(15, [&] { run(1, titles); });
    const double nameMs = MedianMs(15, [&] { run(1, names); });
    std::printf("GameListGetTitleOf over all %zu entries: median %.3f ms (target <= 50 ms); the loop reading "
                "only the names %.3f ms, the whole loop %.3f ms, ratio %.2f\n",
                session.standard->lists.GameCount(), titleMs - nameMs, nameMs, titleMs,
                nameMs > 0 ? titleMs / nameMs : 0.0);

    // One host-method call: a loop calling GetIntVar, less the same loop doing a plain assignment.
    const int calls = 1000000;
    const std::string withCall = "For i = 1 To " + std::to_string(calls) + "\r\nx = GetIntVar(0)\r\nNext";
    const std::string without = "For i = 1 To " + std::to_string(calls) + "\r\nx = i\r\nNext";
    run(2, withCall);
    run(2, without);
    const double callLoop = MedianMs(7, [&] { run(2, withCall); });
    const double plainLoop = MedianMs(7, [&] { run(2, without); });
    std::printf("host-method call through ScriptObject: median %.1f ns a call (target <= 100 ns); the plain "
                "loop %.1f ns an iteration, the loop with the call %.1f ns, ratio %.2f\n",
                (callLoop - plainLoop) * 1e6 / calls, plainLoop * 1e6 / calls, callLoop * 1e6 / calls,
                plainLoop > 0 ? callLoop / plainLoop : 0.0);
    return 0;
}
