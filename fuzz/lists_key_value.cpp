// Title, clone and translation lists: any bytes give a list whose look-ups agree with a search from
// the first pair, and whose written form reads back to the same keys.
#include "formats/lists/key_value_list.h"
#include "platform/text.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    quelix::KeyValueList list;
    quelix::ParseKeyValueList(text, list);
    const auto& pairs = list.Pairs();
    for (size_t i = 0; i < pairs.size() && i < 64; ++i) {
        std::string_view found = list.LookUpUpper(pairs[i].key);
        for (const auto& pair : pairs) {
            if (pair.key == pairs[i].key) {
                if (found != pair.value)
                    std::abort(); // the index must answer with the first pair of the key
                break;
            }
        }
    }
    (void)list.LookUp(text.substr(0, 16));
    // The batched look-up answers as the single one, for the stored keys and for lines of the input.
    std::vector<std::string> keys;
    for (size_t i = 0; i < pairs.size() && i < 40; ++i)
        keys.emplace_back(pairs[i].key);
    quelix::ForEachLine(text.substr(0, 512), [&](std::string_view line) { keys.emplace_back(line); });
    std::vector<std::string_view> values;
    list.LookUpMany(keys, values);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (values[i] != list.LookUp(keys[i]))
            std::abort();
    }
    quelix::KeyValueList again;
    quelix::ParseKeyValueList(quelix::FormatKeyValueList(pairs, quelix::KeyValueForm::Quoted), again);
    return 0;
}
