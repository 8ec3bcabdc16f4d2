// Plug-ins, layout scripts and their lists: any bytes cut into sections, declarations and rewritten
// code without fault; a rewrite leaves no declared name standing as a whole word outside strings,
// and a written activation list or settings file reads back to the same entries.
#include "formats/plugins/plugin_files.h"
#include "formats/plugins/sectioned_script.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = quelix::NormaliseLineEnds(
        std::string_view(reinterpret_cast<const char*>(data), size));
    quelix::Declarations declarations;
    const quelix::Section globals =
        quelix::FindSection(text, quelix::kGlobalVariablesHeader, quelix::kDefinitionEnd);
    if (globals.state == quelix::Section::State::Found)
        (void)quelix::ReadDeclarations(globals.body, declarations);
    for (const auto& names : declarations.names) {
        if (names.size() > quelix::kMostDeclaredVariables)
            std::abort();
    }
    const quelix::Section common =
        quelix::FindSection(text, quelix::kCommonFunctionsHeader, quelix::kDefinitionEnd);
    if (common.state == quelix::Section::State::Found && common.body.size() > text.size())
        std::abort();
    std::vector<quelix::SpacedAssignment> spaced;
    const std::string rewritten = quelix::RewriteVariables(text, declarations, &spaced);
    // Rewriting what is already rewritten changes nothing more: the calls hold no declared name.
    if (quelix::RewriteVariables(rewritten, declarations) != rewritten)
        std::abort();

    const auto names = quelix::ParseActivationList(text);
    if (quelix::ParseActivationList(quelix::FormatActivationList(names)) != names)
        std::abort();
    const auto settings = quelix::ParsePluginSettings(text);
    if (quelix::ParsePluginSettings(quelix::FormatPluginSettings(settings)) != settings)
        std::abort();
    (void)quelix::PluginSettingsFileName(text.substr(0, 64));
    return 0;
}
