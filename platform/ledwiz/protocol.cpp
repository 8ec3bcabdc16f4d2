#include "platform/ledwiz/protocol.h"

#include <algorithm>

namespace quelix::ledwiz {

uint8_t WireProfile(int level) {
    if (level <= 0)
        return 0;
    if (level <= kFullBrightness)
        return static_cast<uint8_t>(level);
    if (level <= kLastFlashProfile)
        return static_cast<uint8_t>(kFirstFlashWire + (level - kFirstFlashProfile));
    return kFullBrightness;
}

uint8_t WireSpeed(int speed) {
    return static_cast<uint8_t>(std::clamp(speed, kMinSpeed, kMaxSpeed));
}

uint8_t WireBank(int bank) {
    return static_cast<uint8_t>(std::clamp(bank, 0, 255));
}

Report EncodeSba(const Banks& banks, int speed) {
    return {0, kSbaCommand, WireBank(banks[0]), WireBank(banks[1]), WireBank(banks[2]), WireBank(banks[3]),
            WireSpeed(speed), 0, 0};
}

std::array<Report, 4> EncodePba(const Levels& levels) {
    std::array<Report, 4> reports{};
    for (int chunk = 0; chunk < 4; ++chunk) {
        reports[chunk][0] = 0;
        for (int i = 0; i < 8; ++i)
            reports[chunk][1 + i] = WireProfile(levels[chunk * 8 + i]);
    }
    return reports;
}

Report EncodeGpWizMode(int mode) {
    return {0, kGpWizModeCommand, static_cast<uint8_t>(mode & 0xFF), 0, 0, 0, 0, 0, 0};
}

} // namespace quelix::ledwiz
