// Layouts of the old fixed-element kind: the first byte picks whether the body is stored plain or
// behind a legacy marker (scrambled by rule A), so the fuzzer reaches the key table through both;
// the values are then read back by name and dumped as the layout-dump command shows them.
#include "formats/layout/layout_dump.h"
#include "formats/layout/layout_reader.h"
#include "formats/layout/legacy_layout.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file = data[0] % 2 ? "ZVK=02\r\n" + body : body;
    const quelix::LayoutText text = quelix::DescrambleLayoutText(file);
    quelix::LegacyLayout layout = quelix::ReadLegacyLayoutLines(text.lines);
    for (const quelix::LegacyKey& key : quelix::LegacyKeys()) {
        if (key.isText)
            (void)quelix::LegacyTextValue(layout, key.name);
        else
            (void)quelix::SetLegacyInt(layout, key.name, quelix::LegacyIntValue(layout, key.name).value_or(0));
    }
    (void)quelix::DumpLegacyLayout(layout);
    (void)quelix::DumpLayout(text, quelix::LayoutDocument{});
    return 0;
}
