/*
 * Turns .qlx bytes into picture bytes and back by adding or subtracting one 8-bit offset from
 * every byte, with wrap-around modulo 256. InferQlxOffset first tries the default offset on the
 * leading bytes. If no signature appears, it derives a candidate offset from each known signature
 * in turn and checks that offset against the rest of the signature.
 */
#include "formats/layout/qlx_picture.h"

#include <initializer_list>

namespace quelix {

namespace {

constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
constexpr std::string_view kBmp("BM", 2);

// Each byte is added to as unsigned, so values wrap modulo 256: 0xF0 plus 0x20 gives 0x10.
std::string Shift(std::string_view bytes, uint8_t amount) {
    std::string out(bytes);
    for (char& c : out)
        c = static_cast<char>(static_cast<uint8_t>(c) + amount);
    return out;
}

// The offset that turns `stored` into `signature`, if one does.
std::optional<uint8_t> OffsetFor(std::string_view stored, std::string_view signature) {
    if (stored.size() < signature.size())
        return std::nullopt;
    // The first byte fixes the only offset that could work; the loop only confirms it on the
    // remaining bytes. Stored "AC" against "BD" gives offset 1, and 'C' + 1 = 'D' confirms it.
    const uint8_t offset =
        static_cast<uint8_t>(static_cast<uint8_t>(signature[0]) - static_cast<uint8_t>(stored[0]));
    for (size_t i = 1; i < signature.size(); ++i) {
        if (static_cast<uint8_t>(static_cast<uint8_t>(stored[i]) + offset) !=
            static_cast<uint8_t>(signature[i]))
            return std::nullopt;
    }
    return offset;
}

} // namespace

std::string DescrambleQlx(std::string_view stored, uint8_t offset) {
    return Shift(stored, offset);
}

std::string ScrambleQlx(std::string_view plain, uint8_t offset) {
    // Subtracting is adding 256 - offset modulo 256; for offset 0 the cast turns 256 into 0, so
    // both directions leave the bytes unchanged.
    return Shift(plain, static_cast<uint8_t>(256 - offset));
}

bool HasPictureSignature(std::string_view plain) {
    return plain.starts_with(kPng) || plain.starts_with(kJpeg) || plain.starts_with(kBmp);
}

std::optional<uint8_t> InferQlxOffset(std::string_view stored) {
    // Only the first eight bytes, the longest signature, are descrambled for this test, so a large
    // file is not copied whole.
    if (HasPictureSignature(DescrambleQlx(stored.substr(0, 8))))
        return kQlxOffset;
    // The signatures are tried in this order, so if stored could decode to more than one, PNG wins
    // over JPEG and JPEG over BMP.
    for (std::string_view signature : {kPng, kJpeg, kBmp}) {
        if (auto offset = OffsetFor(stored, signature))
            return offset;
    }
    return std::nullopt;
}

} // namespace quelix
