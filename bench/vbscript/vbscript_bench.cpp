// Runs the same small programs in the script engine and in Lua 5.4 (when /usr/bin/lua5.4 exists) and
// prints the median time of each and the ratio; then the cost of a host method call and of compiling
// a 2,000-line script. Times are medians of several runs.
#include "platform/process.h"
#include "vbscript/engine.h"
#include "vbscript/internal/parser.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    const char* vbs;
    const char* lua;
};

const Program kPrograms[] = {
    {"numeric loop 10M", "Dim i, s\ns = 0\nFor i = 1 To 10000000\ns = s + i\nNext",
     "local s = 0\nfor i = 1, 10000000 do s = s + i end"},
    {"fib(27)",
     "Function Fib(n)\nIf n < 2 Then\nFib = n\nElse\nFib = Fib(n - 1) + Fib(n - 2)\nEnd If\nEnd Function\n"
     "x = Fib(27)",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\nlocal x = "
     "fib(27)"},
    {"string building 100k", "Dim s, i\ns = \"\"\nFor i = 1 To 100000\ns = s & \"ab\"\nNext",
     "local s = ''\nfor i = 1, 100000 do s = s .. 'ab' end"},
    {"array fill and sum 1M",
     "Dim a(999999), i, t\nFor i = 0 To 999999\na(i) = i * 2\nNext\nt = 0\nFor i = 0 To 999999\nt = t + "
     "a(i)\nNext",
     "local a = {}\nfor i = 0, 999999 do a[i] = i * 2 end\nlocal t = 0\nfor i = 0, 999999 do t = t + a[i] "
     "end"},
    {"host method call 1M", "Dim i\nFor i = 1 To 1000000\nHost.Touch i\nNext",
     "local host = { n = 0 }\nfunction host:touch(i) self.n = self.n + 1 end\n"
     "for i = 1, 1000000 do host:touch(i) end"},
};

using quelix_bench::Median;

vbs::Ref<vbs::HostObject> MakeHost(long& counter) {
    auto host = vbs::MakeRef<vbs::HostObject>("Host");
    host->AddMethod("Touch", [&counter](vbs::Context&, std::span<vbs::Value>) {
        ++counter;
        return vbs::Value();
    });
    return host;
}

// Processor time of this process in milliseconds: steadier than wall time on a busy machine, and
// what Lua's os.clock() measures on its side.
double CpuMs() {
    return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

double TimeScript(const char* code, int runs) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        long counter = 0;
        vbs::Engine engine;
        engine.AddObject("Host", MakeHost(counter), false);
        const double start = CpuMs();
        auto error = engine.Run(code);
        times.push_back(CpuMs() - start);
        if (error)
            std::printf("  script error %d: %s\n", error->number, error->description.c_str());
    }
    return Median(times);
}

// Runs the Lua program wrapped in os.clock() calls; the program writes its own time to a file.
double TimeLua(const std::string& folder, const char* body, int runs) {
    const std::string script = folder + "/bench.lua", result = folder + "/time.txt";
    std::ofstream(script) << "local t0 = os.clock()\ndo\n"
                          << body << "\nend\nlocal f = io.open('" << result
                          << "', 'w')\nf:write(string.format('%.6f', (os.clock() - t0) * 1000))\nf:close()\n";
    quelix::PosixProcessRunner runner;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        std::remove(result.c_str());
        quelix::ProcessOptions options;
        options.arguments = {"/usr/bin/lua5.4", script};
        auto process = runner.Start(options);
        if (!process)
            return -1;
        runner.Wait(*process, 600000);
        runner.Release(*process);
        std::ifstream in(result);
        double ms = -1;
        if (!(in >> ms))
            return -1;
        times.push_back(ms);
    }
    std::remove(script.c_str());
    std::remove(result.c_str());
    return Median(times);
}

} // namespace

int main() {
    const int runs = 3;
    const bool haveLua = access("/usr/bin/lua5.4", X_OK) == 0;
    if (!haveLua)
        std::printf("lua5.4 not found\n");
    const std::string folder = "/tmp/quelix_vbs_bench_" + std::to_string(getpid());
    std::string mk = folder;
    ::mkdir(mk.c_str(), 0700);
    std::printf("processor time, median of %d runs\n", runs);
    std::printf("%-24s %12s %12s %8s\n", "program", "script ms", "lua ms", "ratio");
    for (const Program& p : kPrograms) {
        const double script = TimeScript(p.vbs, runs);
        const double lua = haveLua ? TimeLua(folder, p.lua, runs) : -1;
        if (lua > 0)
            std::printf("%-24s %12.1f %12.1f %8.2f\n", p.name, script, lua, script / lua);
        else
            std::printf("%-24s %12.1f %12s %8s\n", p.name, script, "-", "-");
    }
    ::rmdir(folder.c_str());

    // Host method call: 1M calls minus an empty loop of the same length.
    const double loop = TimeScript("Dim i\nFor i = 1 To 1000000\nNext", 5);
    const double calls = TimeScript("Dim i\nFor i = 1 To 1000000\nHost.Touch i\nNext", 5);
    std::printf("host method call: %.1f ns per call\n", (calls - loop) * 1e6 / 1e6);

    // Compile of a 2,000-line script, and the same text run again (cached).
    std::string big;
    for (int i = 0; i < 200; ++i) {
        big += "Function F" + std::to_string(i) + "(a, b)\n";
        big += "  Dim x, y\n  x = a * 2 + b\n  If x > 10 Then\n    y = \"big\" & x\n  Else\n";
        big += "    y = Left(\"small\", 3)\n  End If\n  F" + std::to_string(i) + " = y\nEnd Function\n";
    }
    std::vector<double> parse;
    for (int r = 0; r < 7; ++r) {
        auto start = Clock::now();
        auto program = vbs::Parse(big);
        parse.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("compile of a 2,000-line script: %.2f ms\n", Median(parse));
    vbs::Engine engine;
    engine.Run(big);
    std::vector<double> again;
    for (int r = 0; r < 7; ++r) {
        auto start = Clock::now();
        engine.Run(big);
        again.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("same text run again (cached): %.3f ms\n", Median(again));
    return 0;
}
