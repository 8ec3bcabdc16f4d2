// The lighting's cost to the menu thread, over boards that take about a millisecond per report as
// USB full-speed HID boards do. Prints medians and their ratio to the cost of queueing one state.
// Goals: a selection change <= 50 us, the overlay <= 0.2 ms per frame, and browsing at 30
// selections a second leaves each board with the latest state while writing far fewer reports than
// were asked for when the boards fall behind.
#include "frontend/app/screen.h"
#include "frontend/lighting/lighting_subsystem.h"
#include "platform/clock.h"
#include "platform/ledwiz/fake_transport.h"
#include "platform/log.h"
#include "platform/memory_file_system.h"
#include "bench/support/median.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace quelix;
using Steady = std::chrono::steady_clock;

double Micro(Steady::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

using quelix_bench::Median;

// A board that takes a while per report, as a real one does.
class SlowTransport final : public ledwiz::Transport {
public:
    explicit SlowTransport(std::chrono::microseconds perReport) : perReport_(perReport) {}
    std::vector<ledwiz::DeviceInfo> Enumerate() override {
        return {{0xF0, "a"}, {0xF1, "b"}, {0xF2, "c"}, {0xF3, "d"}};
    }
    std::unique_ptr<ledwiz::Device> Open(const ledwiz::DeviceInfo& info) override {
        return std::make_unique<SlowDevice>(*this, info.productId);
    }
    std::atomic<long> reports{0};
    std::atomic<int> lastFirstBank{-1}; // board 1's last SBA, bank 1

private:
    class SlowDevice final : public ledwiz::Device {
    public:
        SlowDevice(SlowTransport& owner, uint16_t product) : owner_(owner), product_(product) {}
        bool Write(const ledwiz::Report& report) override {
            std::this_thread::sleep_for(owner_.perReport_);
            ++owner_.reports;
            if (product_ == 0xF0 && report[1] == 64)
                owner_.lastFirstBank = report[2];
            return true;
        }

    private:
        SlowTransport& owner_;
        uint16_t product_;
    };
    std::chrono::microseconds perReport_;
};

class NullScreen final : public Screen {
public:
    bool Start(const DisplayMode&, int, int) override { return true; }
    void Stop() override {}
    bool Usable() const override { return true; }
    void Clear() override {}
    void DrawText(int, int, std::string_view text, int, uint32_t) override { characters += text.size(); }
    void Present(int) override {}
    void SetMirror(bool) override {}
    void SetCocktail(bool) override {}
    size_t characters = 0;
};

constexpr int kGames = 200;

std::string Rom(int i) {
    return "game" + std::to_string(i);
}

} // namespace

int main() {
    SlowTransport transport(std::chrono::microseconds(1000));
    ledwiz::Driver driver(transport);
    MemoryFileSystem files;
    files.AddFolder("leds");
    // Each game lights its own four outputs on every board, as a wired cabinet's files do.
    for (int i = 0; i < kGames; ++i) {
        std::string text;
        for (int board = 1; board <= 4; ++board)
            for (int k = 0; k < 4; ++k) {
                const int output = 1 + (i + k * 7) % 32;
                text += "P" + std::to_string(k) + "/PB:" + std::to_string(board) + "," + std::to_string(output) +
                        ";48\r\nP" + std::to_string(k) + "/SB:" + std::to_string(board) + "," +
                        std::to_string(output) + "\r\n";
            }
        files.AddFile("leds\\" + Rom(i) + ".led", text);
    }
    RealClock clock;
    NullDebugOutput log;
    NullScreen screen;
    FrontEndState state;
    state.Config().LEDWIZENABLED = YesNoFlag("YES");
    state.Config().LEDWIZMODESELECT = LightingMode::GameLighting;
    state.Config().LEDWIZDIR = "leds";
    state.Config().GPWIZENABLED = YesNoFlag("YES");
    LightingSubsystem lighting(driver, files, clock, log, screen, state, "/cabinet");
    lighting.InitBoards();

    // 1. Queueing one state, the reference.
    std::vector<double> reference;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Steady::now();
        driver.Sba(240, {i & 0xFF, 0, 0, 0}, 2);
        reference.push_back(Micro(Steady::now() - start));
    }
    driver.Flush();

    // 2. A selection change: the first visit reads and parses the file, later ones use it as read.
    std::vector<double> cold;
    std::vector<double> warm;
    for (int pass = 0; pass < 5; ++pass)
        for (int i = 0; i < kGames; ++i) {
            const auto start = Steady::now();
            lighting.SelectionChanged(Rom(i));
            (pass == 0 ? cold : warm).push_back(Micro(Steady::now() - start));
        }
    driver.Flush();
    const double queue = Median(reference);
    std::printf("queue one state (reference):      median %.2f us\n", queue);
    std::printf("selection change, file first read: median %.2f us (%.1fx reference)\n", Median(cold),
                Median(cold) / queue);
    std::printf("selection change, file known:      median %.2f us (%.1fx reference; goal <= 50 us)\n",
                Median(warm), Median(warm) / queue);

    // 3. Browsing at 30 selections a second for two seconds, then a burst as fast as keys repeat.
    transport.reports = 0;
    const int browsed = 60;
    for (int i = 0; i < browsed; ++i) {
        lighting.SelectionChanged(Rom(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    driver.Flush();
    const long paced = transport.reports;
    transport.reports = 0;
    const int burst = 200;
    for (int i = 0; i < burst; ++i)
        lighting.SelectionChanged(Rom(i % kGames));
    driver.Flush();
    const long burstReports = transport.reports;
    // Each selection asks every one of the 16 boards for all off, then PBA + SBA: 4 present boards x
    // (1 + 5) reports if nothing collapsed.
    const long asked = 4L * 6;
    int expectedBank = 0;
    for (int k = 0; k < 4; ++k) {
        const int output = 1 + ((burst - 1) % kGames + k * 7) % 32;
        if (output <= 8)
            expectedBank |= 1 << (output - 1);
    }
    std::printf("browsing at 30/s: %d selections, %ld reports written (%.1f per selection; %ld if none collapsed)\n",
                browsed, paced, double(paced) / browsed, asked);
    std::printf("burst of %d selections: %ld reports written (%.2f per selection); board 1 shows the last: %s\n",
                burst, burstReports, double(burstReports) / burst,
                transport.lastFirstBank == expectedBank ? "yes" : "NO");

    // 4. The device log overlay, with a full check-point list.
    for (int i = 0; i < 12; ++i)
        state.checkPoints.push_back("GP49Mode.exe 7 " + std::to_string(i));
    std::vector<double> overlay;
    for (int i = 0; i < 2000; ++i) {
        const auto start = Steady::now();
        lighting.DrawHardwareStatus();
        overlay.push_back(Micro(Steady::now() - start));
    }
    std::printf("device log overlay, lines only:    median %.2f us per frame (%.1fx reference; goal <= 200 us)\n",
                Median(overlay), Median(overlay) / queue);
    return 0;
}
