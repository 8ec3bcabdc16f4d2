// The configuration manager loads and saves files written by hand: whatever the bytes, a load then a
// save must give a file the front end reads with the same meaning (every setting, and the custom
// entries of each key in their order), and saving what was saved changes nothing. Language and
// credits settings files read without a crash.
#include "formats/config/credits_settings.h"
#include "formats/config/front_end_config.h"
#include "formats/config/language_file.h"
#include "tools/manager/settings_model.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

using namespace quelix;

static FrontEndConfig Read(std::string_view text) {
    FrontEndConfig config = ConfigDefaults();
    ApplyConfigText(config, text, ConfigKeyTableKind::Full);
    return config;
}

static std::map<std::string, std::vector<std::string>> ByKey(const FrontEndConfig& config) {
    std::map<std::string, std::vector<std::string>> entries;
    for (const KeyValue& entry : config.CustomEntries)
        entries[entry.key].push_back(entry.value);
    return entries;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> notes;
    const std::string saved = FormatConfiguration(ParseConfiguration(text, &notes));
    const FrontEndConfig before = Read(text);
    const FrontEndConfig after = Read(saved);
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        if (GetConfigValue(before, info.key) != GetConfigValue(after, info.key))
            std::abort();
    }
    if (ByKey(before) != ByKey(after))
        std::abort();
    if (FormatConfiguration(ParseConfiguration(saved)) != saved)
        std::abort();

    ParseLanguageFile(text);
    CreditsSettings credits;
    ApplyCreditsSettings(credits, text);
    FormatCreditsSettings(credits);
    return 0;
}
