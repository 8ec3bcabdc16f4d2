// The canvas's quick PNG decoder, on pictures built here byte by byte: every colour form it takes with
// every row filter, transparency, split data, and the files it must leave to the general decoder or
// refuse (damaged, truncated at every length, too large) without reading past the bytes it was given.
#include "tools/layouteditor/document/png_decoder.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <string>
#include <vector>

namespace quelix {
namespace {

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& body) {
    PutBigEndian(out, static_cast<uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    out += typed;
    PutBigEndian(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

std::string Zlib(const std::string& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    std::string out(libdeflate_zlib_compress_bound(compressor, raw.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

int Channels(int colourType) {
    return colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2 : 4;
}

uint8_t PaethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters the rows as an encoder would: row y with filter (firstFilter + y) % 5.
std::string FilterRows(const std::vector<uint8_t>& samples, int width, int height, int channels, int firstFilter) {
    const size_t stride = static_cast<size_t>(width * channels);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        const int filter = (firstFilter + y) % 5;
        raw.push_back(static_cast<char>(filter));
        const uint8_t* row = samples.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<size_t>(channels) ? up[i - channels] : 0;
            const int predicted = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : PaethOf(a, b, c);
            raw.push_back(static_cast<char>(static_cast<uint8_t>(row[i] - predicted)));
        }
    }
    return raw;
}

struct Built {
    std::string file;
    std::vector<uint32_t> expected; // 0xAARRGGBB
};

struct Form {
    int colourType;
    int width, height;
    int firstFilter = 0;
    int idatPieces = 1;
    int paletteSize = 16;
    int transparentEntries = 0; // palette entries given an alpha below 255
};

std::string Header(int width, int height, int depth, int colourType, int interlace = 0) {
    std::string ihdr;
    PutBigEndian(ihdr, static_cast<uint32_t>(width));
    PutBigEndian(ihdr, static_cast<uint32_t>(height));
    ihdr += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlace)};
    return ihdr;
}

Built Build(const Form& form) {
    const int channels = Channels(form.colourType);
    std::vector<uint8_t> samples(static_cast<size_t>(form.width * form.height * channels));
    uint32_t seed = 7u + static_cast<uint32_t>(form.colourType * 31 + form.firstFilter);
    for (uint8_t& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<uint8_t>(seed >> 24);
    }
    std::vector<uint32_t> palette;
    if (form.colourType == 3) {
        for (uint8_t& s : samples)
            s = static_cast<uint8_t>(s % form.paletteSize);
        for (int i = 0; i < form.paletteSize; ++i)
            palette.push_back(0xFF000000u | static_cast<uint32_t>(i * 0x0B1733));
        for (int i = 0; i < form.transparentEntries; ++i)
            palette[static_cast<size_t>(i)] = (palette[static_cast<size_t>(i)] & 0xFFFFFFu) | (static_cast<uint32_t>(i * 40) << 24);
    }
    Built built;
    for (size_t p = 0; p < samples.size() / static_cast<size_t>(channels); ++p) {
        const uint8_t* s = samples.data() + p * static_cast<size_t>(channels);
        switch (form.colourType) {
        case 0: built.expected.push_back(0xFF000000u | s[0] * 0x010101u); break;
        case 2: built.expected.push_back(0xFF000000u | (s[0] << 16) | (s[1] << 8) | s[2]); break;
        case 3: built.expected.push_back(palette[s[0]]); break;
        case 4: built.expected.push_back((uint32_t{s[1]} << 24) | s[0] * 0x010101u); break;
        default: built.expected.push_back((uint32_t{s[3]} << 24) | (s[0] << 16) | (s[1] << 8) | s[2]);
        }
    }
    std::string& file = built.file;
    file = "\x89PNG\r\n\x1a\n";
    PutChunk(file, "IHDR", Header(form.width, form.height, 8, form.colourType));
    PutChunk(file, "tEXt", std::string("Comment\0made here", 17));
    if (form.colourType == 3) {
        std::string plte, trns;
        for (uint32_t c : palette)
            plte += {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
        for (int i = 0; i < form.transparentEntries; ++i)
            trns.push_back(static_cast<char>(palette[static_cast<size_t>(i)] >> 24));
        PutChunk(file, "PLTE", plte);
        if (!trns.empty())
            PutChunk(file, "tRNS", trns);
    }
    const std::string compressed = Zlib(FilterRows(samples, form.width, form.height, channels, form.firstFilter));
    const size_t piece = compressed.size() / static_cast<size_t>(form.idatPieces) + 1;
    for (size_t at = 0; at < compressed.size(); at += piece)
        PutChunk(file, "IDAT", compressed.substr(at, piece));
    PutChunk(file, "IEND", "");
    return built;
}

TEST(PngDecoder, EveryColourFormWithEveryFilter) {
    const std::vector<Form> forms = {
        {0, 13, 7},  {0, 13, 7, 3},     {2, 17, 9},    {2, 17, 9, 2},         {2, 1, 1},       {2, 5, 11, 4, 3},
        {3, 9, 6},   {3, 9, 6, 1, 1, 256}, {4, 10, 8}, {4, 10, 8, 4},         {6, 21, 10},     {6, 21, 10, 1, 5},
        {6, 1, 12},  {2, 333, 5},       {3, 7, 7, 0, 1, 4, 4},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(testing::Message() << "colour type " << form.colourType << ", " << form.width << "x" << form.height
                                        << ", first filter " << form.firstFilter);
        const Built built = Build(form);
        DecodedPicture picture;
        ASSERT_EQ(DecodePng(built.file, picture), PngDecodeResult::Decoded);
        ASSERT_EQ(picture.width, form.width);
        ASSERT_EQ(picture.height, form.height);
        EXPECT_EQ(std::vector<uint32_t>(picture.pixels.get(), picture.pixels.get() + built.expected.size()), built.expected);
        bool translucent = false;
        for (uint32_t pixel : built.expected)
            translucent |= (pixel >> 24) != 0xFF;
        EXPECT_EQ(picture.hasAlpha, translucent);
    }
}

TEST(PngDecoder, OpaqueAlphaPicturesNeedNoAlpha) {
    Built built = Build({6, 4, 4});
    // Rebuild with every alpha sample 255.
    std::vector<uint8_t> samples;
    for (uint32_t& pixel : built.expected) {
        pixel |= 0xFF000000u;
        samples.insert(samples.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                       static_cast<uint8_t>(pixel), 0xFF});
    }
    std::string file = "\x89PNG\r\n\x1a\n";
    PutChunk(file, "IHDR", Header(4, 4, 8, 6));
    PutChunk(file, "IDAT", Zlib(FilterRows(samples, 4, 4, 4, 0)));
    PutChunk(file, "IEND", "");
    DecodedPicture picture;
    ASSERT_EQ(DecodePng(file, picture), PngDecodeResult::Decoded);
    EXPECT_FALSE(picture.hasAlpha);
    EXPECT_EQ(picture.pixels[5], built.expected[5]);
}

// Replaces the body of the first chunk of the given type (and its checksum).
std::string WithChunk(const std::string& file, const char* type, const std::string& body) {
    const size_t at = file.find(type) - 4;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length = length << 8 | static_cast<uint8_t>(file[at + static_cast<size_t>(i)]);
    std::string chunk;
    PutChunk(chunk, type, body);
    return file.substr(0, at) + chunk + file.substr(at + 12 + length);
}

TEST(PngDecoder, FormsLeftToTheGeneralDecoderAndFilesItRefuses) {
    const std::string rgb = Build({2, 6, 4}).file;
    const std::string indexed = Build({3, 6, 4, 0, 1, 4, 2}).file; // four entries, two with alpha
    std::string badChecksum = rgb;
    badChecksum[badChecksum.find("IDAT") + 6] ^= 0x40;
    std::string badFilter = "\x89PNG\r\n\x1a\n";
    PutChunk(badFilter, "IHDR", Header(2, 2, 8, 0));
    PutChunk(badFilter, "IDAT", Zlib(std::string("\0\1\2\5\3\4", 6)));
    std::string shortData = "\x89PNG\r\n\x1a\n";
    PutChunk(shortData, "IHDR", Header(2, 2, 8, 0));
    PutChunk(shortData, "IDAT", Zlib(std::string("\0\1\2", 3)));
    std::string longData = "\x89PNG\r\n\x1a\n";
    PutChunk(longData, "IHDR", Header(2, 1, 8, 0));
    PutChunk(longData, "IDAT", Zlib(std::string("\0\1\2\0\1\2", 6)));
    std::string outOfPalette = "\x89PNG\r\n\x1a\n";
    PutChunk(outOfPalette, "IHDR", Header(2, 1, 8, 3));
    PutChunk(outOfPalette, "PLTE", std::string(6, '\x10'));
    PutChunk(outOfPalette, "IDAT", Zlib(std::string("\0\1\2", 3)));
    std::string noPalette = "\x89PNG\r\n\x1a\n";
    PutChunk(noPalette, "IHDR", Header(2, 1, 8, 3));
    PutChunk(noPalette, "IDAT", Zlib(std::string("\0\0\0", 3)));
    std::string transparentRgb = rgb;
    transparentRgb.insert(transparentRgb.find("IDAT") - 4, [] {
        std::string chunk;
        PutChunk(chunk, "tRNS", std::string(6, '\0'));
        return chunk;
    }());
    std::string splitData = Build({2, 40, 40, 0, 3}).file;
    splitData.insert(splitData.rfind("IDAT") - 4, [] {
        std::string chunk;
        PutChunk(chunk, "tEXt", "a\0b");
        return chunk;
    }());
    struct Case {
        const char* what;
        std::string file;
        PngDecodeResult result;
    };
    const std::vector<Case> cases = {
        {"not a PNG", "GIF89a", PngDecodeResult::NotPng},
        {"empty", "", PngDecodeResult::NotPng},
        {"16-bit samples", WithChunk(rgb, "IHDR", Header(6, 4, 16, 2)), PngDecodeResult::Unsupported},
        {"packed samples", WithChunk(rgb, "IHDR", Header(6, 4, 4, 3)), PngDecodeResult::Unsupported},
        {"interlaced", WithChunk(rgb, "IHDR", Header(6, 4, 8, 2, 1)), PngDecodeResult::Unsupported},
        {"colour type 5", WithChunk(rgb, "IHDR", Header(6, 4, 8, 5)), PngDecodeResult::Unsupported},
        {"transparent colour on RGB", transparentRgb, PngDecodeResult::Unsupported},
        {"index past the palette", outOfPalette, PngDecodeResult::Unsupported},
        {"transparency past the palette", WithChunk(indexed, "tRNS", std::string(5, '\0')), PngDecodeResult::Unsupported},
        {"type changed after its checksum", WithChunk(rgb, "tEXt", "x").replace(rgb.find("tEXt"), 4, "ABCD"), PngDecodeResult::Damaged},
        {"bad checksum", badChecksum, PngDecodeResult::Damaged},
        {"filter 5", badFilter, PngDecodeResult::Damaged},
        {"too little data", shortData, PngDecodeResult::Damaged},
        {"too much data", longData, PngDecodeResult::Damaged},
        {"palette picture without a palette", noPalette, PngDecodeResult::Damaged},
        {"data split by another chunk", splitData, PngDecodeResult::Damaged},
        {"zero width", WithChunk(rgb, "IHDR", Header(0, 4, 8, 2)), PngDecodeResult::Damaged},
        {"side too long", WithChunk(rgb, "IHDR", Header(40000, 1, 8, 2)), PngDecodeResult::TooLarge},
        {"too many pixels", WithChunk(rgb, "IHDR", Header(30000, 30000, 8, 2)), PngDecodeResult::TooLarge},
    };
    for (const Case& c : cases) {
        DecodedPicture picture;
        EXPECT_EQ(DecodePng(c.file, picture), c.result) << c.what;
        EXPECT_EQ(picture.pixels, nullptr) << c.what;
    }
}

TEST(PngDecoder, CriticalChunkWeDoNotKnowIsLeftToTheGeneralDecoder) {
    std::string file = Build({2, 3, 3}).file;
    const size_t at = file.find("tEXt");
    file.replace(at, 4, "ZZZZ");
    // The checksum covers the type: recompute it through WithChunk's rebuild.
    const std::string body("Comment\0made here", 17);
    std::string chunk;
    PutChunk(chunk, "ZZZZ", body);
    file.replace(at - 4, chunk.size(), chunk);
    DecodedPicture picture;
    EXPECT_EQ(DecodePng(file, picture), PngDecodeResult::Unsupported);
}

TEST(PngDecoder, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    const std::string file = Build({6, 9, 7, 0, 3}).file;
    const size_t end = file.rfind("IEND") - 4;
    for (size_t length = 0; length < end; ++length) {
        // A copy of exactly that many bytes, so that the sanitizers see any read past them.
        const std::vector<char> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        DecodedPicture picture;
        EXPECT_NE(DecodePng(std::string_view(prefix.data(), prefix.size()), picture), PngDecodeResult::Decoded) << length;
    }
    // Without its end chunk the picture is whole.
    DecodedPicture picture;
    EXPECT_EQ(DecodePng(std::string_view(file.data(), end), picture), PngDecodeResult::Decoded);
}

} // namespace
} // namespace quelix
