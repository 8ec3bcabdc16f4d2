#include "formats/config/exchange_file.h"

#include <algorithm>

namespace quelix {

namespace {

void AppendLittleEndian(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

int32_t LittleEndianAt(std::string_view data, size_t offset) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

} // namespace

std::array<int32_t, 10> ExchangeValues::InOrder() const {
    return {countPlusOne, delayBeforeInsert, clickDelay,   coinCounter1, coinCounter2,
            start2Credits, manualCreditInjection, inactivityTime, allowExit, allowConfig};
}

std::string ExpandTextModeLineEnds(std::string_view data) {
    std::string out;
    out.reserve(data.size() + static_cast<size_t>(std::count(data.begin(), data.end(), '\n')));
    for (char c : data) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string CollapseTextModeLineEnds(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue; // the pair reads as its 0x0A
        out += stored[i];
    }
    return out;
}

std::string EncodeExchangeFile(const ExchangeValues& values) {
    std::string data;
    data.reserve(kExchangeDataSize);
    for (int32_t value : values.InOrder())
        AppendLittleEndian(data, value);
    return ExpandTextModeLineEnds(data);
}

DecodedExchange DecodeExchangeFile(std::string_view stored, const ExchangeValues& base) {
    const std::string data = CollapseTextModeLineEnds(stored);
    DecodedExchange decoded;
    decoded.values = base;
    int32_t* fields[] = {&decoded.values.countPlusOne,  &decoded.values.delayBeforeInsert,
                         &decoded.values.clickDelay,    &decoded.values.coinCounter1,
                         &decoded.values.coinCounter2,  &decoded.values.start2Credits,
                         &decoded.values.manualCreditInjection, &decoded.values.inactivityTime,
                         &decoded.values.allowExit,     &decoded.values.allowConfig};
    decoded.whole = std::min(kExchangeValueCount, data.size() / 4);
    for (size_t i = 0; i < decoded.whole; ++i)
        *fields[i] = LittleEndianAt(data, i * 4);
    return decoded;
}

std::optional<int32_t> DecodeExchangeCount(std::string_view stored) {
    const DecodedExchange decoded = DecodeExchangeFile(stored);
    if (decoded.whole == 0)
        return std::nullopt;
    return decoded.values.countPlusOne;
}

int32_t CreditCountFromExchange(int32_t firstInteger) {
    // INT32_MIN - 1 would overflow; anything at or below 0 gives no credit.
    return firstInteger <= 1 ? 0 : firstInteger - 1;
}

} // namespace quelix
