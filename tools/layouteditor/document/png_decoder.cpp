#include "tools/layouteditor/document/png_decoder.h"

#include <libdeflate.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quelix {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A word loaded from memory, read as its bytes stand in memory (lowest address lowest).
inline uint32_t LittleEndian(uint32_t word) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(word);
    return word;
}

bool IsType(const unsigned char* type, const char (&name)[5]) {
    return std::memcmp(type, name, 4) == 0;
}

// One decompressor per thread: pictures are decoded several at a time.
libdeflate_decompressor* ThreadDecompressor() {
    struct Holder {
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        ~Holder() { libdeflate_free_decompressor(d); }
    };
    thread_local Holder holder;
    return holder.d;
}

// The Paeth predictor written so that it compiles without branches: photographs make the choice
// unpredictable. Ties go to a, then b, as the format asks.
inline uint8_t Paeth(int a, int b, int c) {
    int pa = std::abs(b - c);
    const int pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pb < pa) {
        a = b;
        pa = pb;
    }
    return static_cast<uint8_t>(pc < pa ? c : a);
}

// Bytewise sums eight at a time, without carries from one byte into the next.
inline uint64_t AddBytes(uint64_t a, uint64_t b) {
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    return ((a & kLow) + (b & kLow)) ^ ((a ^ b) & kHigh);
}

// Undoes one row's filter in place; prior is the row above, already unfiltered (zeros for the first).
template <size_t Bpp>
bool UnfilterRow(uint8_t* __restrict row, const uint8_t* __restrict prior, size_t length, uint8_t filter) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = Bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
        return true;
    case 2: {
        // The most common filter of large pictures.
        size_t i = 0;
        for (; i + 8 <= length; i += 8) {
            uint64_t a = 0, b = 0;
            std::memcpy(&a, row + i, 8);
            std::memcpy(&b, prior + i, 8);
            a = AddBytes(a, b);
            std::memcpy(row + i, &a, 8);
        }
        for (; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        return true;
    }
    case 3:
        for (size_t i = 0; i < Bpp; ++i)
            row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
        for (size_t i = Bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + ((row[i - Bpp] + prior[i]) >> 1));
        return true;
    case 4:
        for (size_t i = 0; i < Bpp; ++i)
            row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        for (size_t i = Bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - Bpp], prior[i], prior[i - Bpp]));
        return true;
    default:
        return false;
    }
}

bool Unfilter(size_t bpp, uint8_t* row, const uint8_t* prior, size_t length, uint8_t filter) {
    switch (bpp) {
    case 1:
        return UnfilterRow<1>(row, prior, length, filter);
    case 2:
        return UnfilterRow<2>(row, prior, length, filter);
    case 3:
        return UnfilterRow<3>(row, prior, length, filter);
    default:
        return UnfilterRow<4>(row, prior, length, filter);
    }
}

struct Header {
    int width = 0, height = 0;
    int colourType = 0;
    size_t channels = 0;
};

} // namespace

PngDecodeResult DecodePng(std::string_view bytes, DecodedPicture& picture, const PngLimits& limits) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return PngDecodeResult::NotPng;

    Header header;
    bool seenHeader = false, seenPalette = false, idatClosed = false;
    std::array<uint32_t, 256> palette{};
    size_t paletteCount = 0;
    std::string_view onlyIdat;
    std::string joinedIdat;
    size_t idatCount = 0;
    size_t pos = sizeof kSignature;
    while (pos < size) {
        if (size - pos < 12)
            return PngDecodeResult::Damaged;
        const uint32_t length = BigEndian(data + pos);
        if (length > 0x7FFFFFFFu || length > size - pos - 12)
            return PngDecodeResult::Damaged;
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = data + pos + 8;
        if (libdeflate_crc32(0, type, length + 4) != BigEndian(body + length))
            return PngDecodeResult::Damaged;
        pos += 12 + size_t{length};
        if (!seenHeader) {
            if (!IsType(type, "IHDR") || length != 13)
                return PngDecodeResult::Damaged;
            const uint32_t width = BigEndian(body), height = BigEndian(body + 4);
            const int depth = body[8], colourType = body[9];
            if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || body[10] != 0 || body[11] != 0)
                return PngDecodeResult::Damaged;
            if (width > static_cast<uint32_t>(limits.maxSide) || height > static_cast<uint32_t>(limits.maxSide) ||
                int64_t{width} * height > limits.maxPixels)
                return PngDecodeResult::TooLarge;
            static constexpr size_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            if (depth != 8 || colourType > 6 || kChannels[colourType] == 0 || body[12] != 0)
                return PngDecodeResult::Unsupported;
            header = {static_cast<int>(width), static_cast<int>(height), colourType, kChannels[colourType]};
            seenHeader = true;
            continue;
        }
        if (IsType(type, "IEND"))
            break;
        if (IsType(type, "IDAT")) {
            if (idatClosed)
                return PngDecodeResult::Damaged;
            if (++idatCount == 1) {
                onlyIdat = {reinterpret_cast<const char*>(body), length};
            } else {
                if (idatCount == 2)
                    joinedIdat.assign(onlyIdat);
                joinedIdat.append(reinterpret_cast<const char*>(body), length);
            }
            continue;
        }
        if (idatCount > 0)
            idatClosed = true;
        if (IsType(type, "PLTE")) {
            if (length == 0 || length % 3 != 0 || length / 3 > 256 || seenPalette || idatCount > 0)
                return PngDecodeResult::Damaged;
            paletteCount = length / 3;
            for (size_t i = 0; i < paletteCount; ++i)
                palette[i] = 0xFF000000u | (uint32_t{body[3 * i]} << 16) | (uint32_t{body[3 * i + 1]} << 8) | body[3 * i + 2];
            seenPalette = true;
        } else if (IsType(type, "tRNS")) {
            // A transparent colour on grey or RGB pictures, or transparency given before the palette
            // or for more entries than it has: rare, and the general decoder's rules apply.
            if (header.colourType != 3 || !seenPalette || length > paletteCount)
                return PngDecodeResult::Unsupported;
            for (size_t i = 0; i < length; ++i)
                palette[i] = (palette[i] & 0xFFFFFFu) | (uint32_t{body[i]} << 24);
        } else if ((type[0] & 0x20) == 0) {
            return PngDecodeResult::Unsupported; // a critical chunk this decoder does not know
        }
    }
    if (!seenHeader || idatCount == 0 || (header.colourType == 3 && !seenPalette))
        return PngDecodeResult::Damaged;

    const std::string_view compressed = idatCount == 1 ? onlyIdat : std::string_view(joinedIdat);
    const size_t stride = static_cast<size_t>(header.width) * header.channels;
    const size_t rawSize = (stride + 1) * static_cast<size_t>(header.height);
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawSize]);
    size_t produced = 0;
    if (libdeflate_zlib_decompress(ThreadDecompressor(), compressed.data(), compressed.size(), raw.get(), rawSize,
                                   &produced) != LIBDEFLATE_SUCCESS ||
        produced != rawSize)
        return PngDecodeResult::Damaged;

    const size_t pixelCount = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[pixelCount]);
    const std::unique_ptr<uint8_t[]> zeros(new uint8_t[stride]());
    const uint8_t* prior = zeros.get();
    uint32_t alphaAnd = 0xFFFFFFFFu;
    const auto width = static_cast<size_t>(header.width);
    for (size_t y = 0; y < static_cast<size_t>(header.height); ++y) {
        uint8_t* row = raw.get() + y * (stride + 1) + 1;
        if (!Unfilter(header.channels, row, prior, stride, row[-1]))
            return PngDecodeResult::Damaged;
        prior = row;
        uint32_t* out = pixels.get() + y * width;
        switch (header.colourType) {
        case 0:
            for (size_t x = 0; x < width; ++x)
                out[x] = 0xFF000000u | (uint32_t{row[x]} * 0x010101u);
            break;
        case 2: {
            // Four pixels from three 32-bit loads (byte order as stored: r0 g0 b0 r1 | g1 b1 r2 g2 | b2 r3 g3 b3).
            size_t x = 0;
            for (; x + 4 <= width; x += 4) {
                uint32_t w[3];
                std::memcpy(w, row + 3 * x, 12);
                const uint32_t w0 = LittleEndian(w[0]), w1 = LittleEndian(w[1]), w2 = LittleEndian(w[2]);
                out[x] = 0xFF000000u | ((w0 & 0xFFu) << 16) | (w0 & 0xFF00u) | ((w0 >> 16) & 0xFFu);
                out[x + 1] = 0xFF000000u | ((w0 >> 8) & 0xFF0000u) | ((w1 << 8) & 0xFF00u) | ((w1 >> 8) & 0xFFu);
                out[x + 2] = 0xFF000000u | ((w1 & 0xFF0000u)) | ((w1 >> 16) & 0xFF00u) | (w2 & 0xFFu);
                out[x + 3] = 0xFF000000u | ((w2 << 8) & 0xFF0000u) | ((w2 >> 8) & 0xFF00u) | (w2 >> 24);
            }
            for (; x < width; ++x)
                out[x] = 0xFF000000u | (uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2];
            break;
        }
        case 3: {
            uint8_t highest = 0;
            for (size_t x = 0; x < width; ++x) {
                highest = row[x] > highest ? row[x] : highest;
                out[x] = palette[row[x]];
                alphaAnd &= out[x];
            }
            // Indexes past the palette: the general decoder's rules apply.
            if (highest >= paletteCount)
                return PngDecodeResult::Unsupported;
            break;
        }
        case 4:
            for (size_t x = 0; x < width; ++x) {
                out[x] = (uint32_t{row[2 * x + 1]} << 24) | (uint32_t{row[2 * x]} * 0x010101u);
                alphaAnd &= out[x];
            }
            break;
        default:
            for (size_t x = 0; x < width; ++x) {
                out[x] = (uint32_t{row[4 * x + 3]} << 24) | (uint32_t{row[4 * x]} << 16) | (uint32_t{row[4 * x + 1]} << 8) |
                         row[4 * x + 2];
                alphaAnd &= out[x];
            }
        }
    }
    picture.width = header.width;
    picture.height = header.height;
    picture.hasAlpha = (alphaAnd >> 24) != 0xFF;
    picture.pixels = std::move(pixels);
    return PngDecodeResult::Decoded;
}

} // namespace quelix
