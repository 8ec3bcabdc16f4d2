#pragma once
// The wire format of the LED-Wiz output boards and the GP-Wiz49 joystick controllers: pure functions
// from wanted states to the HID output reports that carry them. Every report is nine bytes: the
// report id 0 first (the boards have no numbered reports), then the eight bytes the board reads.
//
// An LED-Wiz understands two messages:
// - SBA: [64, bank1, bank2, bank3, bank4, speed, 0, 0], the on/off state of its 32 outputs (bit 0 of
//   bank 1 is output 1) and its global pulse speed;
// - PBA: eight profile bytes, output 1 first; four of them in a row set outputs 1-8, 9-16, 17-24 and
//   25-32. A profile is a brightness 0 to 48, or 129 to 132 for the four flashing profiles that files
//   and callers number 49 to 52. Any other byte must never reach the wire: 64 opens an SBA.
#include <array>
#include <cstdint>

namespace quelix::ledwiz {

using Report = std::array<uint8_t, 9>;
using Levels = std::array<int, 32>;
using Banks = std::array<int, 4>;

constexpr uint16_t kVendorId = 0xFAFA;
// The LED-Wiz of unit u (1 to 16) has the product id 0xF0 + u - 1; callers address it by the device
// id 239 + u, which is the same number.
constexpr uint16_t kFirstLedWizProduct = 0xF0;
constexpr int kBoardCount = 16;
constexpr int kFirstBoardId = 240;
constexpr int kLastBoardId = 255;
constexpr int kOutputCount = 32;
// GP-Wiz49 units are addressed by the ids 7 to 10; their product id is the id itself.
constexpr int kFirstGpWizId = 7;
constexpr int kLastGpWizId = 10;
constexpr int kGpWizCount = 4;

constexpr uint8_t kSbaCommand = 64;
constexpr int kFullBrightness = 48;
constexpr int kFirstFlashProfile = 49;
constexpr int kLastFlashProfile = 52;
constexpr uint8_t kFirstFlashWire = 129;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 7;
constexpr int kDefaultSpeed = 2;
// The command byte a GP-Wiz49 reads as "switch to the mode in the next byte".
constexpr uint8_t kGpWizModeCommand = 0xC8;

constexpr bool IsBoardId(int id) { return id >= kFirstBoardId && id <= kLastBoardId; }
constexpr bool IsGpWizId(int id) { return id >= kFirstGpWizId && id <= kLastGpWizId; }
constexpr int BoardIndex(int id) { return id - kFirstBoardId; }
constexpr int GpWizIndex(int id) { return id - kFirstGpWizId; }

// A profile as the wire carries it: 0..48 as given, 49..52 as 129..132; below 0 is off (0), above 52
// is full brightness (48).
uint8_t WireProfile(int level);
// A pulse speed kept within 1..7.
uint8_t WireSpeed(int speed);
// A bank byte: its low eight bits as a state pattern, 0 below 0 and 255 above 255.
uint8_t WireBank(int bank);

Report EncodeSba(const Banks& banks, int speed);
std::array<Report, 4> EncodePba(const Levels& levels);
Report EncodeGpWizMode(int mode);

// The four banks for "every output on" and "every output off".
constexpr Banks kAllOnBanks = {255, 255, 255, 255};
constexpr Banks kAllOffBanks = {0, 0, 0, 0};

} // namespace quelix::ledwiz
