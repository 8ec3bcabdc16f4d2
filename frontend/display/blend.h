#pragma once
// The pixel loops of blended drawing over 5-6-5 pixels. For each channel:
//   result = target + (((source - target) * t) >> 8)   (arithmetic shift, integers)
// so t = 0 keeps the target and t = 256 gives the source. Source pixels equal to the colour key, when
// one is given, are skipped. The fast loops are bit-exact with the Reference ones.
#include <cstdint>

namespace quelix {

inline uint16_t BlendPixel565(uint16_t src, uint16_t dst, int t) {
    int sr = src >> 11, sg = (src >> 5) & 63, sb = src & 31;
    int dr = dst >> 11, dg = (dst >> 5) & 63, db = dst & 31;
    int r = dr + (((sr - dr) * t) >> 8);
    int g = dg + (((sg - dg) * t) >> 8);
    int b = db + (((sb - db) * t) >> 8);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// One row of count pixels with one opacity t (0 to 256).
void BlendRowUniform(uint16_t* dst, const uint16_t* src, int count, int t, bool useKey, uint16_t key);
// One row with one opacity byte per pixel.
void BlendRowMask(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count, bool useKey,
                  uint16_t key);

// Copies a row, leaving the target where the source is the colour key.
void CopyRowKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key);

// Plain loops, the definition the fast ones are checked against.
void BlendRowUniformReference(uint16_t* dst, const uint16_t* src, int count, int t, bool useKey,
                              uint16_t key);
void BlendRowMaskReference(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count, bool useKey,
                           uint16_t key);

} // namespace quelix
