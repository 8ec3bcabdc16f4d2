#include "platform/png_writer.h"

#include "platform/presenter.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace quelix {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Deflate output, least significant bit first.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    void Bits(uint32_t value, int count) {
        buffer_ |= static_cast<uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }
    void Flush() {
        if (used_ > 0)
            out_.push_back(static_cast<char>(buffer_ & 0xFF));
        buffer_ = 0;
        used_ = 0;
    }

private:
    std::string& out_;
    uint64_t buffer_ = 0;
    int used_ = 0;
};

void FixedLiteral(BitWriter& bits, int symbol) {
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void FixedMatch(BitWriter& bits, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length)
        --li;
    FixedLiteral(bits, 257 + li);
    bits.Bits(length - kLengthBase[li], kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance)
        --di;
    bits.Code(di, 5);
    bits.Bits(distance - kDistBase[di], kDistExtra[di]);
}

// One fixed-Huffman block with a single-entry hash matcher: enough for screen frames, which are
// mostly flat areas and repeated rows.
std::string Deflate(const std::vector<uint8_t>& data) {
    std::string out;
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter bits(out);
    bits.Bits(1, 1); // final block
    bits.Bits(1, 2); // fixed Huffman
    constexpr int kWindow = 32768;
    constexpr int kHashBits = 15;
    std::vector<int> head(1 << kHashBits, -1);
    const size_t n = data.size();
    auto hash = [&](size_t i) {
        uint32_t v = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    size_t i = 0;
    while (i < n) {
        int bestLength = 0;
        int bestDistance = 0;
        if (i + 3 <= n) {
            uint32_t h = hash(i);
            int candidate = head[h];
            head[h] = static_cast<int>(i);
            // Runs of one byte (flat colour) are found by distance 3 (one RGB pixel) as well.
            int candidates[2] = {candidate, i >= 3 ? static_cast<int>(i) - 3 : -1};
            for (int c : candidates) {
                if (c < 0 || static_cast<int>(i) - c > kWindow || c >= static_cast<int>(i))
                    continue;
                size_t limit = std::min<size_t>(258, n - i);
                size_t length = 0;
                while (length < limit && data[c + length] == data[i + length])
                    ++length;
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = static_cast<int>(i) - c;
                }
            }
        }
        if (bestLength >= 3) {
            FixedMatch(bits, bestLength, bestDistance);
            for (size_t k = 1; k < static_cast<size_t>(bestLength) && i + k + 3 <= n; k += 7)
                head[hash(i + k)] = static_cast<int>(i + k);
            i += bestLength;
        } else {
            FixedLiteral(bits, data[i]);
            ++i;
        }
    }
    FixedLiteral(bits, 256);
    bits.Flush();
    uint32_t adler = Adler32(data.data(), data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((adler >> shift) & 0xFF));
    return out;
}

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& payload) {
    PutBigEndian(out, static_cast<uint32_t>(payload.size()));
    std::string typed = std::string(type, 4) + payload;
    out += typed;
    PutBigEndian(out, Crc32(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

} // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF;
    uint32_t b = adler >> 16;
    while (size > 0) {
        size_t chunk = std::min<size_t>(size, 5552);
        size -= chunk;
        while (chunk--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::string EncodePng565(const uint16_t* pixels, int width, int height, int pitch) {
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return {};
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        const uint16_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint16_t p = row[x];
            unsigned r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            raw.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
            raw.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
            raw.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
        }
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Deflate(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng565(const std::string& hostPath, const uint16_t* pixels, int width, int height, int pitch) {
    std::string png = EncodePng565(pixels, width, height, pitch);
    if (png.empty())
        return false;
    // Through a temporary file and a rename, so a reader never sees half a picture.
    std::string temp = hostPath + ".tmp" + std::to_string(getpid());
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd)
        return false;
    size_t written = 0;
    while (written < png.size()) {
        ssize_t n = ::write(fd.Get(), png.data() + written, png.size() - written);
        if (n <= 0) {
            fd.Reset();
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), hostPath.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace quelix
