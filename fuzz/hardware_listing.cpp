// The emulator's listing comes from whatever program the owner chose: any bytes must read without a
// crash, and every game reported must carry counts the generator can use as they are.
#include "tools/hardware/core/hardware_map.h"
#include "tools/hardware/core/listing_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quelix::hardware;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadListingText(text, [](const ListedGame& game) {
        if (game.players < 0 || game.coins < 0 || game.buttons < 0)
            std::abort();
        const auto controls = ControlsOfGame(game.coins, game.players, game.buttons, game.controlType);
        if (controls.size() > 88)
            std::abort();
    });
    return 0;
}
