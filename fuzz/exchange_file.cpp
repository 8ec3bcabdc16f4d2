// The exchange file comes back from another program, maybe cut short or garbled: any bytes must read
// without a crash, the count is there exactly when four bytes remain after the CR LF collapse, and
// what the front end writes from the values read must read back as the same values.
#include "formats/config/exchange_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quelix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view stored(reinterpret_cast<const char*>(data), size);
    const std::string collapsed = CollapseTextModeLineEnds(stored);
    const std::optional<int32_t> count = DecodeExchangeCount(stored);
    if (count.has_value() != (collapsed.size() >= 4))
        std::abort();
    if (count && CreditCountFromExchange(*count) < 0)
        std::abort();
    const DecodedExchange decoded = DecodeExchangeFile(stored);
    const std::string written = EncodeExchangeFile(decoded.values);
    if (DecodeExchangeFile(written).values != decoded.values || CollapseTextModeLineEnds(written).size() != 40)
        std::abort();
    return 0;
}
