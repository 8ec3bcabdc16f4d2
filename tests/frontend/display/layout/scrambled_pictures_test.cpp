#include "formats/layout/qlx_picture.h"
#include "frontend/display/layout/scrambled_pictures.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR picture bytes";

TEST(ScrambledPictures, MakesPlainCopiesAndDeletesOnlyThose) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    files.AddFile("C:\\skin\\Layout.qlx", ScrambleQlx(kPng));
    files.AddFile("C:\\skin\\Layout.png", "the author's own picture");
    files.AddFile("C:\\skin\\Custom0.qlx", ScrambleQlx(kPng));
    files.AddFile("C:\\skin\\Custom3.qlx", ScrambleQlx(kPng, 17)); // made elsewhere, another offset
    files.AddFile("C:\\skin\\Custom4.qlx", "");
    files.AddFile("C:\\skin\\MissingCustom1.png", "unrelated");

    ScrambledPictures pictures(files, log);
    pictures.Convert("C:\\skin");
    EXPECT_EQ(files.ReadFile("C:\\skin\\Layout.png"), "the author's own picture");
    EXPECT_EQ(files.ReadFile("C:\\skin\\Custom0.png"), kPng);
    EXPECT_EQ(files.ReadFile("C:\\skin\\Custom3.png"), kPng);
    EXPECT_EQ(files.ReadFile("C:\\skin\\Custom4.png"), "");
    EXPECT_EQ(pictures.Converted().size(), 3u);
    EXPECT_TRUE(log.Contains("Layout.png exists"));
    EXPECT_TRUE(log.Contains("offset 17"));

    // Converting again in the same run refreshes our own copies.
    files.AddFile("C:\\skin\\Custom0.qlx", ScrambleQlx(kPng + "v2"));
    pictures.Convert("C:\\skin");
    EXPECT_EQ(files.ReadFile("C:\\skin\\Custom0.png"), kPng + "v2");
    EXPECT_EQ(pictures.Converted().size(), 3u);

    pictures.RemoveConverted();
    EXPECT_FALSE(files.IsFile("C:\\skin\\Custom0.png"));
    EXPECT_FALSE(files.IsFile("C:\\skin\\Custom3.png"));
    EXPECT_FALSE(files.IsFile("C:\\skin\\Custom4.png"));
    EXPECT_TRUE(files.IsFile("C:\\skin\\Layout.png"));
    EXPECT_TRUE(files.IsFile("C:\\skin\\MissingCustom1.png"));
    EXPECT_TRUE(files.IsFile("C:\\skin\\Custom0.qlx"));
    EXPECT_TRUE(pictures.Converted().empty());
}

TEST(ScrambledPictures, AFailedWriteIsNotRemembered) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    files.AddFile("C:\\skin\\Custom4.qlx", ScrambleQlx(kPng));
    files.FailWrites(true);
    ScrambledPictures pictures(files, log);
    pictures.Convert("C:\\skin");
    EXPECT_TRUE(pictures.Converted().empty());
    EXPECT_TRUE(log.Contains("Cannot write"));
}

} // namespace
} // namespace quelix
