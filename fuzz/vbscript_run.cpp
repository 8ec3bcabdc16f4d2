// Any text run by the engine either succeeds or ends with an error that has a number, a
// description and a line; a step budget keeps endless loops short.
#include "vbscript/engine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    vbs::Engine engine;
    engine.SetStepLimit(20000);
    engine.SetMaxCallDepth(200);
    auto host = vbs::MakeRef<vbs::HostObject>("Host");
    host->AddMethod("Echo", [](vbs::Context&, std::span<vbs::Value> args) {
        return args.empty() ? vbs::Value() : args[0];
    });
    engine.AddObject("Host", host, true);
    for (int run = 0; run < 2; ++run) {
        auto error = engine.Run(text);
        if (error && (error->number == 0 || error->description.empty() || error->line < 0))
            std::abort();
    }
    return 0;
}
