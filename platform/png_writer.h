#pragma once
// A small PNG encoder for 5-6-5 frames (screenshots of the test driver and of runs without a display).
// WritePng565 in platform/presenter.h writes the same bytes to a host file.
#include <cstdint>
#include <string>

namespace quelix {

// An 8-bit RGB PNG of the pixels, compressed with fixed-Huffman deflate.
std::string EncodePng565(const uint16_t* pixels, int width, int height, int pitch);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

} // namespace quelix
