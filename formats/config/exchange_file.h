#pragma once
// The exchange file "QuelixMame.xxx" shared with a cooperating emulator build: ten little-endian
// signed 32-bit integers, no header, as a Windows program writes and reads them in text mode. Every
// byte 0x0A written becomes the pair 0x0D 0x0A; on reading, each pair 0x0D 0x0A becomes 0x0A again. A
// lone 0x0D stays as it is, and 0x1A is an ordinary byte (not an end of file): the emulator's side
// opens the file with its own runtime, and only these bytes are fixed between the two programs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

inline constexpr std::string_view kExchangeFileName = "QuelixMame.xxx";

// The ten integers in file order.
struct ExchangeValues {
    int32_t countPlusOne = 1;         // the credit count + 1 (written), credits left + 1 (read back)
    int32_t delayBeforeInsert = 10000; // ms after the game's start before credits are inserted
    int32_t clickDelay = 1000;         // ms between two inserted credits
    int32_t coinCounter1 = 1;          // credits per coin of mechanism 1
    int32_t coinCounter2 = 1;
    int32_t start2Credits = 0;         // 1: the player 2 start uses 2 credits
    int32_t manualCreditInjection = 0; // handed on unchanged
    int32_t inactivityTime = 180000;   // ms without input before the emulator returns (or the demo's)
    int32_t allowExit = 0;             // 1 when MAMEALLOWSEXIT is "YES"
    int32_t allowConfig = 0;           // 1 when MAMEALLOWSCONFIG is "YES"

    std::array<int32_t, 10> InOrder() const;
    bool operator==(const ExchangeValues&) const = default;
};

inline constexpr size_t kExchangeValueCount = 10;
inline constexpr size_t kExchangeDataSize = kExchangeValueCount * 4; // before the text-mode expansion

// The bytes as a text-mode write puts them on disk (40 bytes, plus one per 0x0A among them).
std::string EncodeExchangeFile(const ExchangeValues& values);

// What a text-mode read gives for the bytes on disk: each 0x0D 0x0A pair becomes 0x0A.
std::string CollapseTextModeLineEnds(std::string_view stored);
// The reverse: each 0x0A becomes 0x0D 0x0A.
std::string ExpandTextModeLineEnds(std::string_view data);

// The first integer (credits left + 1) of a file's bytes on disk; nothing when fewer than 4 bytes
// remain after the collapse (an emulator that crashed while writing, a full disk).
std::optional<int32_t> DecodeExchangeCount(std::string_view stored);

// As many of the ten integers as the bytes hold whole, in file order (the rest keep `base`'s).
struct DecodedExchange {
    ExchangeValues values;
    size_t whole = 0; // integers read
};
DecodedExchange DecodeExchangeFile(std::string_view stored, const ExchangeValues& base = {});

// The credit count an integer read back gives: one less, never below 0 (a 0 read back would
// otherwise give -1, which the jukebox would take for a credit to spend).
int32_t CreditCountFromExchange(int32_t firstInteger);

} // namespace quelix
