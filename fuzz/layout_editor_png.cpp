// Pictures of a layout folder as the layout editor's quick decoder reads them: whatever the bytes, it
// answers without reading past them, and a decoded picture has every pixel written.
#include "tools/layouteditor/document/png_decoder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quelix::DecodedPicture picture;
    quelix::PngLimits limits;
    limits.maxPixels = 4 * 1024 * 1024; // keeps each run quick; the real limit only changes the answer
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (quelix::DecodePng(bytes, picture, limits) == quelix::PngDecodeResult::Decoded) {
        uint32_t sum = 0;
        const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        for (size_t i = 0; i < count; ++i)
            sum += picture.pixels[i];
        // Reading every pixel lets the sanitizers see the whole buffer.
        asm volatile("" : : "r"(sum)); // keeps the reads from being optimised away
    }
    return 0;
}
