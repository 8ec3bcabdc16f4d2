// The keys file may be edited by hand: any bytes must read without a crash, and what the keys manager
// writes from the codes read must read back as the same codes.
#include "formats/config/keys_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quelix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyCodes codes;
    ApplyKeysText(codes, text);
    const ActionKeyTable table = BuildActionKeyTable(codes);
    if (table[kActionCoin1] != kCoin1Code || table[kActionCoin2] != kCoin2Code ||
        table[kActionUp] != codes.UP)
        std::abort();

    KeyCodes readBack;
    readBack.F11 = codes.F11; // not written by the wizard
    ApplyKeysText(readBack, FormatWizardKeysFile(codes));
    if (!(readBack == codes))
        std::abort();
    return 0;
}
