// The picture cache: decoded once per file and change, bounded, and bad files (truncated, empty, huge,
// not pictures) refused with a log line, through the real picture decoder.
#include "frontend/display/media/media_texts.h"
#include "frontend/display/media/picture_cache.h"
#include "platform/memory_file_system.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_picture_decoder.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

std::string Png(int width, int height, uint16_t colour) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, colour);
    return EncodePng565(pixels.data(), width, height, width);
}

// A PNG whose header announces width by height and whose data is one empty block: a few dozen bytes
// that would ask a careless decoder for gigabytes.
std::string HugePngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [](std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    std::string chunk = "IHDR";
    put32(chunk, width);
    put32(chunk, height);
    chunk += std::string("\x08\x02\x00\x00\x00", 5);
    put32(png, 13);
    png += chunk;
    put32(png, Crc32(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()));
    return png;
}

struct CacheFixture {
    MemoryFileSystem files;
    SdlPictureDecoder decoder;
    RecordingDebugOutput log;
};

TEST(PictureCacheTest, APictureIsDecodedOnceUntilItsFileChanges) {
    CacheFixture f;
    f.files.AddFile("C:\\snap\\pong.png", Png(8, 4, Rgb565(255, 0, 0)));
    PictureCache cache(f.files, f.decoder, f.log);
    auto first = cache.Load("C:\\snap\\pong.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 8);
    EXPECT_EQ(first->pixels[0], Rgb565(255, 0, 0));
    auto again = cache.Load("C:\\snap\\pong.png");
    EXPECT_EQ(again, first);
    EXPECT_EQ(cache.Decodes(), 1u);

    // Written again: the new picture is shown.
    f.files.AddFile("C:\\snap\\pong.png", Png(8, 4, Rgb565(0, 0, 255)));
    f.files.SetModifiedTime("C:\\snap\\pong.png", 123456789);
    auto changed = cache.Load("C:\\snap\\pong.png");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pixels[0], Rgb565(0, 0, 255));
    EXPECT_EQ(cache.Decodes(), 2u);
    // What a caller holds stays valid.
    EXPECT_EQ(first->pixels[0], Rgb565(255, 0, 0));
}

TEST(PictureCacheTest, TheCacheStaysWithinItsBoundDroppingWhatWasUsedLongestAgo) {
    CacheFixture f;
    for (int i = 0; i < 10; ++i)
        f.files.AddFile("C:\\snap\\" + std::to_string(i) + ".png", Png(64, 64, static_cast<uint16_t>(i)));
    const size_t onePicture = 64 * 64 * 2;
    PictureCache cache(f.files, f.decoder, f.log, 3 * onePicture + 3 * 256);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(cache.Load("C:\\snap\\" + std::to_string(i) + ".png"));
        ASSERT_TRUE(cache.Load("C:\\snap\\0.png")); // kept in use
        EXPECT_LE(cache.Bytes(), 3 * onePicture + 3 * 256);
    }
    const size_t decodes = cache.Decodes();
    cache.Load("C:\\snap\\0.png");
    cache.Load("C:\\snap\\9.png");
    EXPECT_EQ(cache.Decodes(), decodes);
    cache.Load("C:\\snap\\1.png"); // dropped long ago
    EXPECT_EQ(cache.Decodes(), decodes + 1);
}

TEST(PictureCacheTest, BadFilesAreRefusedOnceWithWhy) {
    const std::string good = Png(16, 16, Rgb565(0, 255, 0));
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view why;
    } cases[] = {
        {"truncated.png", good.substr(0, good.size() / 2), texts::kPictureUndecodable},
        {"empty.png", "", texts::kPictureEmpty},
        {"huge.png", HugePngHeader(20000, 20000), texts::kPictureTooLarge},
        {"text.png", "this is not a picture at all", texts::kPictureUndecodable},
        {"garbage.jpg", std::string("\xFF\xD8\xFF\xE0garbage", 11), texts::kPictureUndecodable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CacheFixture f;
        const std::string path = std::string("C:\\snap\\") + c.name;
        f.files.AddFile(path, c.bytes);
        PictureCache cache(f.files, f.decoder, f.log);
        EXPECT_FALSE(cache.Load(path));
        EXPECT_TRUE(f.log.Contains(std::string(texts::kPictureFailedPrefix) + path + ": " + std::string(c.why)))
            << f.log.Text();
        // Asked again every selection: neither decoded nor logged again.
        const std::string logged = f.log.Text();
        EXPECT_FALSE(cache.Load(path));
        EXPECT_EQ(f.log.Text(), logged);
        EXPECT_EQ(cache.Decodes(), 1u);
    }
    CacheFixture f;
    PictureCache cache(f.files, f.decoder, f.log);
    EXPECT_FALSE(cache.Load("C:\\snap\\missing.png"));
    EXPECT_TRUE(f.log.Contains(std::string(texts::kPictureMissing)));
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST(PictureCacheTest, InTheBackgroundAPictureComesAtALaterCallAndBadFilesAreStillSaid) {
    CacheFixture f;
    f.files.AddFile("C:\\snap\\pong.png", Png(8, 4, Rgb565(0, 255, 0)));
    f.files.AddFile("C:\\snap\\bad.png", "\x89PNG\r\n\x1a\n and then nothing");
    PictureCache cache(f.files, f.decoder, f.log);
    bool pending = false;
    // Without the background decoder LoadSoon is Load.
    EXPECT_TRUE(cache.LoadSoon("C:\\snap\\pong.png", &pending));
    EXPECT_FALSE(pending);
    cache.Clear();

    cache.DecodeInBackground();
    EXPECT_FALSE(cache.LoadSoon("C:\\snap\\pong.png", &pending));
    EXPECT_TRUE(pending);
    cache.LoadSoon("C:\\snap\\pong.png", &pending); // on its way or done: not sent twice (Decodes below)
    cache.WaitForDecoding();
    EXPECT_EQ(cache.InFlight(), 0u);
    auto picture = cache.LoadSoon("C:\\snap\\pong.png", &pending);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(pending);
    EXPECT_EQ(picture->pixels[0], Rgb565(0, 255, 0));
    EXPECT_EQ(cache.Decodes(), 2u); // once in the foreground before Clear, once in the background

    EXPECT_FALSE(cache.LoadSoon("C:\\snap\\bad.png", &pending));
    cache.WaitForDecoding();
    EXPECT_FALSE(cache.LoadSoon("C:\\snap\\bad.png", &pending));
    EXPECT_FALSE(pending); // remembered as no picture
    EXPECT_TRUE(f.log.Contains(std::string(texts::kPictureFailedPrefix) + "C:\\snap\\bad.png: " +
                               std::string(texts::kPictureUndecodable)));
}

TEST(PictureCacheTest, PrefetchDecodesAheadAndSaysNothingOfMissingFiles) {
    CacheFixture f;
    f.files.AddFile("C:\\snap\\pong.png", Png(8, 4, Rgb565(0, 0, 255)));
    PictureCache cache(f.files, f.decoder, f.log);
    cache.Prefetch("C:\\snap\\pong.png"); // without the background decoder: nothing
    EXPECT_EQ(cache.Decodes(), 0u);
    cache.DecodeInBackground();
    cache.Prefetch("C:\\snap\\pong.png");
    cache.Prefetch("C:\\snap\\missing.png");
    cache.WaitForDecoding();
    EXPECT_EQ(cache.Count(), 1u);
    bool pending = true;
    EXPECT_TRUE(cache.LoadSoon("C:\\snap\\pong.png", &pending));
    EXPECT_FALSE(pending);
    EXPECT_EQ(cache.Decodes(), 1u);
    EXPECT_FALSE(f.log.Contains("missing.png"));
}

} // namespace
} // namespace quelix
