#include "platform/png_writer.h"
#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quelix {
namespace {

using Pixels = std::vector<uint16_t>;

TEST(ScaleFrameTest, CopiesStretchesAndTransforms) {
    const uint16_t pitched[] = {1, 2, 99, 3, 4, 99}; // 2 by 2 with a pitch of 3
    FrameView frame{pitched, 2, 2, 3};
    struct Case {
        PresentTransform transform;
        int width, height;
        Pixels expected;
    } cases[] = {
        {PresentTransform::None, 2, 2, {1, 2, 3, 4}},
        {PresentTransform::Mirror, 2, 2, {2, 1, 4, 3}},
        {PresentTransform::Rotate180, 2, 2, {4, 3, 2, 1}},
        {PresentTransform::None, 4, 2, {1, 1, 2, 2, 3, 3, 4, 4}},
        {PresentTransform::Mirror, 4, 1, {2, 2, 1, 1}},
        {PresentTransform::None, 1, 1, {1}},
    };
    for (const Case& c : cases) {
        Pixels out;
        ScaleFrame(frame, c.transform, c.width, c.height, out);
        EXPECT_EQ(out, c.expected) << static_cast<int>(c.transform) << " " << c.width << "x" << c.height;
    }
    Pixels out{7};
    ScaleFrame(frame, PresentTransform::None, 0, 3, out);
    EXPECT_TRUE(out.empty());
}

TEST(MemoryPresenterTest, KeepsFramesAtTheOutputSizeWhileOpen) {
    MemoryPresenter presenter;
    const uint16_t pixels[] = {5, 6};
    FrameView frame{pixels, 2, 1, 2};
    presenter.Present(frame, PresentTransform::None); // not open: dropped
    presenter.FailOpens(1);
    EXPECT_FALSE(presenter.Open({}));
    DisplayMode windowed;
    windowed.windowed = true;
    windowed.windowWidth = 4;
    windowed.windowHeight = 1;
    EXPECT_TRUE(presenter.Open(windowed));
    EXPECT_EQ(presenter.OpenCount(), 2);
    presenter.KeepLast(2);
    for (int i = 0; i < 3; ++i)
        presenter.Present(frame, PresentTransform::None);
    EXPECT_EQ(presenter.PresentedCount(), 3u);
    ASSERT_EQ(presenter.Frames().size(), 2u);
    EXPECT_EQ(presenter.Frames()[0].pixels, (Pixels{5, 5, 6, 6}));
}

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    const char* text = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>("Wikipedia"), 9), 0x11E60398u);
}

TEST(PngWriterTest, WritesAPngWithHeaderAndChunks) {
    std::vector<uint16_t> pixels(64 * 32, 0xF800);
    std::string png = EncodePng565(pixels.data(), 64, 32, 64);
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_LT(png.size(), 64u * 32 * 3 / 4); // flat colour compresses
    EXPECT_TRUE(EncodePng565(pixels.data(), 0, 5, 0).empty());

    std::string path = ::testing::TempDir() + "quelix-png-test.png";
    ASSERT_TRUE(WritePng565(path, pixels.data(), 64, 32, 64));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string read(png.size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(read, png);
    EXPECT_FALSE(WritePng565("/nonexistent-folder/x.png", pixels.data(), 64, 32, 64));
}

} // namespace
} // namespace quelix
