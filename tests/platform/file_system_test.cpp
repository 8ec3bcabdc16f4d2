#include "platform/disk_file_system.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quelix {
namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quelix-fs-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Put(const std::string& relative, const std::string& bytes) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& relative) {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path root_;
};

TEST_F(DiskFileSystemTest, FindsNamesWhateverTheirCase) {
    Put("QuelixFe.key", "UP=87");
    Put("Roms/Pong.zip", "");
    DiskFileSystem files(root_.string());
    EXPECT_EQ(files.ReadFile("Quelixfe.key").value_or("?"), "UP=87");
    EXPECT_TRUE(files.IsFile("ROMS\\pong.ZIP"));
    EXPECT_TRUE(files.IsFolder("roms\\"));
    EXPECT_FALSE(files.IsFile("roms"));
    EXPECT_FALSE(files.ReadFile("missing.cfg").has_value());
}

TEST_F(DiskFileSystemTest, RewritesAFileUnderItsExistingName) {
    Put("Config.Quelix", "CONFIGNAME=old.cfg");
    DiskFileSystem files(root_.string());
    ASSERT_TRUE(files.WriteFile("config.quelix", "CONFIGNAME=new.cfg\r\n"));
    EXPECT_EQ(Get("Config.Quelix"), "CONFIGNAME=new.cfg\r\n");
    EXPECT_FALSE(fs::exists(root_ / "config.quelix"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(DiskFileSystemTest, SeesFilesAddedAfterAListingWasCached) {
    Put("roms/a.zip", "");
    DiskFileSystem files(root_.string());
    EXPECT_FALSE(files.IsFile("ROMS\\B.ZIP"));
    Put("roms/b.zip", "");
    EXPECT_TRUE(files.IsFile("ROMS\\B.ZIP"));
}

TEST_F(DiskFileSystemTest, MapsDriveLettersThroughTheDrivesFile) {
    Put("cdrive/Mame/ROMS/pong.zip", "x");
    Put("Quelix.drives", "// where C: lives\r\nc=" + (root_ / "cdrive").string() + "\r\n");
    DiskFileSystem files(root_.string());
    EXPECT_TRUE(files.IsFile("C:\\MAME\\roms\\PONG.ZIP"));
    EXPECT_EQ(files.HostPath("C:\\MAME\\roms\\PONG.ZIP"), (root_ / "cdrive/Mame/ROMS/pong.zip").string());
}

TEST_F(DiskFileSystemTest, KeepsAccentedNamesInWindows1252) {
    Put("Jeux \xC3\xA9t\xC3\xA9.txt", "x"); // UTF-8 on disk
    DiskFileSystem files(root_.string());
    EXPECT_TRUE(files.IsFile("JEUX \xC9T\xC9.TXT")); // Windows-1252 in files
    auto entries = files.ListFolder("");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Jeux \xE9t\xE9.txt");
}

TEST_F(DiskFileSystemTest, FailedWriteLeavesTheOldFile) {
    Put("keep.cfg", "old");
    DiskFileSystem files(root_.string());
    EXPECT_FALSE(files.WriteFile("nofolder\\keep.cfg", "new"));
    EXPECT_EQ(Get("keep.cfg"), "old");
}

TEST(MemoryFileSystem, BehavesLikeTheDisk) {
    MemoryFileSystem files;
    ASSERT_TRUE(files.WriteFile("Layouts\\Demo\\Layout.cfg", "x"));
    EXPECT_TRUE(files.IsFile("layouts\\demo\\LAYOUT.CFG"));
    EXPECT_TRUE(files.IsFolder("LAYOUTS\\demo"));
    auto entries = files.ListFolder("layouts");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Demo");
    EXPECT_TRUE(entries[0].isFolder);
    files.SetReadable("layouts\\demo\\layout.cfg", false);
    EXPECT_TRUE(files.IsFile("layouts\\demo\\layout.cfg"));
    EXPECT_FALSE(files.ReadFile("layouts\\demo\\layout.cfg").has_value());
}

} // namespace
} // namespace quelix
