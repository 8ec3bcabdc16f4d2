// Pictures of a layout folder as the layout editor's quick decoder reads them: whatever the bytes, it
// answers without reading past them, and a decoded picture has every pixel written. Each input is
// also tried with its chunk checksums put right, so that mutations reach the pixels behind them.
#include "tools/layouteditor/document/png_decoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Decode(std::string_view bytes) {
    quelix::DecodedPicture picture;
    quelix::PngLimits limits;
    limits.maxPixels = 4 * 1024 * 1024; // keeps each run quick; the real limit only changes the answer
    if (quelix::DecodePng(bytes, picture, limits) != quelix::PngDecodeResult::Decoded)
        return;
    uint32_t sum = 0;
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    for (size_t i = 0; i < count; ++i)
        sum += picture.pixels[i];
    asm volatile("" : : "r"(sum)); // keeps the reads from being optimised away
}

// The same bytes with every whole chunk's checksum recomputed.
std::string WithChecksumsRight(std::string bytes) {
    size_t pos = 8;
    while (pos + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
        if (length > bytes.size() - pos - 12)
            break;
        const uint32_t crc = libdeflate_crc32(0, bytes.data() + pos + 4, length + 4);
        for (int i = 0; i < 4; ++i)
            bytes[pos + 8 + length + static_cast<size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
        pos += 12 + length;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Decode(bytes);
    const std::string repaired = WithChecksumsRight(std::string(bytes));
    Decode(repaired);
    return 0;
}
