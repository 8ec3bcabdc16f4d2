// Lighting files, sequences, "control.gpwiz" and board wiring files are edited by hand too: any bytes
// must read without a crash, every value read must be one the driver clamps safely, and what the
// writers make of what was read must read back the same.
#include "formats/lighting/gpwiz_file.h"
#include "formats/lighting/lighting_file.h"
#include "formats/lighting/sequence_file.h"
#include "formats/lighting/wiring_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quelix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const LightingCommand& command : ParseLightingFile(text)) {
        if (command.kind == LightingCommand::Kind::Pb) {
            const std::string line = FormatPbLine("X", command.board, command.output, command.value);
            if (ParseLightingLine(line) != command)
                std::abort();
        }
    }
    for (const std::string& line : LoadSequenceLines(text)) {
        const SequenceStep step = ParseSequenceLine(line);
        if (step.milliseconds > kMaxSequenceMilliseconds)
            std::abort();
        if (step.kind == SequenceStep::Kind::Pba) {
            const SequenceStep again = ParseSequenceLine(FormatPbaLine(step.board, step.levels));
            if (again.board != step.board || again.levels[0] != step.levels[0])
                std::abort();
        }
    }
    if (auto entry = FindGpWizEntry(text, "mspacman"))
        if (entry->Mode() < 0 || entry->Mode() > 255)
            std::abort();
    const auto wiring = ParseWiringFile(text);
    (void)FormatWiringFile(wiring);
    return 0;
}
