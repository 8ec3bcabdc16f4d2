#include "frontend/display/blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quelix {
namespace {

constexpr uint16_t Pixel(int r, int g, int b) {
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

TEST(BlendTest, ChannelsMoveByTheDifferenceTimesOpacityShiftedBy8) {
    // Towards white: 31 * 128 / 256 = 15.5 becomes 15.
    EXPECT_EQ(BlendPixel565(0xFFFF, 0, 128), Pixel(15, 31, 15));
    // Towards black the shift rounds down, not towards zero: 31 + floor(-15.5) = 15.
    EXPECT_EQ(BlendPixel565(0, 0xFFFF, 128), Pixel(15, 31, 15));
    EXPECT_EQ(BlendPixel565(Pixel(1, 2, 3), Pixel(31, 63, 31), 0), Pixel(31, 63, 31));
    EXPECT_EQ(BlendPixel565(Pixel(1, 2, 3), Pixel(31, 63, 31), 256), Pixel(1, 2, 3));
    // Nearly opaque is not quite the source.
    EXPECT_EQ(BlendPixel565(Pixel(31, 63, 31), 0, 255), Pixel(30, 62, 30));
}

// The fast rows against the plain loops on random pixels, with many key pixels, every row length up to
// a few vectors, and start offsets that are not aligned.
TEST(BlendTest, FastRowsAreBitExactWithThePlainLoops) {
    std::mt19937 random(12345);
    const uint16_t key = 0xF81F;
    std::vector<uint16_t> src(2100), dst(2100), fast(2100), plain(2100);
    std::vector<uint8_t> alpha(2100);
    const int opacities[] = {0, 1, 2, 127, 128, 129, 254, 255, 256};
    std::vector<int> lengths;
    for (int n = 0; n <= 40; ++n)
        lengths.push_back(n);
    lengths.push_back(1920);
    lengths.push_back(2047);
    int checked = 0;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < src.size(); ++i) {
            src[i] = random() % 4 == 0 ? key : static_cast<uint16_t>(random());
            dst[i] = static_cast<uint16_t>(random());
            alpha[i] = random() % 3 == 0 ? (random() % 2 ? 0 : 255) : static_cast<uint8_t>(random());
        }
        for (int length : lengths)
            for (int offset = 0; offset < 8; ++offset)
                for (bool useKey : {false, true}) {
                    for (int t : opacities) {
                        fast = dst;
                        plain = dst;
                        BlendRowUniform(fast.data() + offset, src.data() + offset * 3 % 7, length, t, useKey,
                                        key);
                        BlendRowUniformReference(plain.data() + offset, src.data() + offset * 3 % 7, length,
                                                 t, useKey, key);
                        ASSERT_EQ(fast, plain)
                            << "uniform length " << length << " offset " << offset << " t " << t;
                        ++checked;
                    }
                    fast = dst;
                    plain = dst;
                    BlendRowMask(fast.data() + offset, src.data() + 1, alpha.data() + offset / 2, length,
                                 useKey, key);
                    BlendRowMaskReference(plain.data() + offset, src.data() + 1, alpha.data() + offset / 2,
                                          length, useKey, key);
                    ASSERT_EQ(fast, plain) << "mask length " << length << " offset " << offset;
                }
    }
    EXPECT_GT(checked, 1000);
}

TEST(BlendTest, KeyedCopyLeavesTheTargetUnderKeyPixels) {
    std::mt19937 random(5);
    for (int count : {0, 1, 7, 8, 9, 31, 1920}) {
        std::vector<uint16_t> src(count), dst(count), expected(count);
        for (int i = 0; i < count; ++i) {
            src[i] = random() % 3 == 0 ? 0x1234 : static_cast<uint16_t>(random());
            dst[i] = static_cast<uint16_t>(random());
            expected[i] = src[i] == 0x1234 ? dst[i] : src[i];
        }
        CopyRowKeyed(dst.data(), src.data(), count, 0x1234);
        EXPECT_EQ(dst, expected) << count;
    }
}

TEST(BlendTest, KeyPixelsLeaveTheTarget) {
    std::vector<uint16_t> src(20, 5), dst(20, 9);
    src[3] = 0;
    src[17] = 0;
    BlendRowUniform(dst.data(), src.data(), 20, 256, true, 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dst[i], (i == 3 || i == 17) ? 9 : 5) << i;
}

} // namespace
} // namespace quelix
