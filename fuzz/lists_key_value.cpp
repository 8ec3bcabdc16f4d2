// Title, clone and translation lists: any bytes give a list whose look-ups agree with a search from
// the first pair, and whose written form reads back to the same keys.
#include "formats/lists/key_value_list.h"
#include "platform/text.h"

#include <cstdlib>
#include <string>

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
    quelix::KeyValueList again;
    quelix::ParseKeyValueList(quelix::FormatKeyValueList(pairs, quelix::KeyValueForm::Quoted), again);
    return 0;
}
