// Configuration files come from a text editor as often as from the configuration manager: any bytes
// must read without a crash, and durations must never come out negative.
#include "formats/config/front_end_config.h"
#include "platform/memory_file_system.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quelix;

static void CheckDurations(const FrontEndConfig& config) {
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        if (info.type == ConfigValueType::Duration && config.*info.number < 0)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MemoryFileSystem files;
    files.AddFile("Quelix.cfg", text);
    files.AddFile("plugnplay\\global.cfg", text);
    files.AddFile("config.quelix", text);

    FrontEndConfig config;
    ConfigReadContext context{files, nullptr, "C:\\QuelixFE", nullptr};
    if (!LoadConfigFile(config, "Quelix.cfg", context) ||
        !LoadGlobalOverrides(config, "plugnplay\\global.cfg", context))
        std::abort();
    CheckDurations(config);
    if (!config.CustomEntries.empty()) {
        const KeyValue first = config.CustomEntries.front();
        if (GetCustomValue(config, first.key) != first.value)
            std::abort();
    }
    ReadConfigPointer(config, files, "config.quelix");
    LookUpConfigKey(files, "Quelix.cfg", "ROMDIR");

    // A key read as a line gives the same value through the by-name access (one key per input, picked
    // by its first byte, to keep the fuzzer fast).
    const std::span<const ConfigKeyInfo> table = ConfigKeyTable();
    const ConfigKeyInfo& info = table[size ? data[0] % table.size() : 0];
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    if (info.type != ConfigValueType::List) {
        FrontEndConfig byName;
        SetConfigValue(byName, info.key, firstLine);
        FrontEndConfig byLine;
        ApplyConfigText(byLine, std::string(info.key) + "=" + std::string(firstLine),
                        ConfigKeyTableKind::Full);
        if (GetConfigValue(byName, info.key) != GetConfigValue(byLine, info.key))
            std::abort();
        CheckDurations(byName);
        ResetConfigurationForGame(byName);
        CheckDurations(byName);
    }
    return 0;
}
