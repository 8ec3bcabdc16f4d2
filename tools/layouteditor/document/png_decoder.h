#pragma once
// A quick decoder for the PNG forms layout pictures almost always take: 8 bits per sample, not
// interlaced, grey, grey with alpha, RGB, RGBA or a palette (with its transparency). Opening a
// layout decodes every picture it names, and the general decoder spends twice as long on them.
// Everything else (16-bit or packed samples, interlacing, a transparent colour on grey or RGB, damaged
// or truncated files) is left to a general decoder: the answer says which.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace quelix {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;               // some pixel is not fully opaque
    std::unique_ptr<uint32_t[]> pixels;  // width * height pixels 0xAARRGGBB, alpha not premultiplied
};

enum class PngDecodeResult {
    Decoded,
    NotPng,      // no PNG signature
    Unsupported, // a PNG of a form this decoder leaves to a general one
    TooLarge,    // more than the pixel limit, or a side longer than the side limit
    Damaged,     // bad chunk lengths or checksums, a bad compressed stream or filter, too little data
};

struct PngLimits {
    int maxSide = 32767;
    int64_t maxPixels = int64_t{64} * 1024 * 1024; // 256 MB of 32-bit pixels
};

PngDecodeResult DecodePng(std::string_view bytes, DecodedPicture& picture, const PngLimits& limits = {});

} // namespace quelix
