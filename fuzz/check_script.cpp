// The owner's check of a sectioned script: any text gives problems that each name a line of it.
#include "frontend/app/check/script_check.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Lines as the script engine counts them: CR LF, a lone CR and a lone LF end one each.
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    for (auto events : {quelix::LayoutScriptEvents(), quelix::PluginEvents()}) {
        for (const quelix::ScriptProblem& problem : quelix::CheckScriptText(text, events)) {
            if (problem.line < 1 || problem.line > lines || problem.text.empty())
                std::abort();
        }
    }
    return 0;
}
