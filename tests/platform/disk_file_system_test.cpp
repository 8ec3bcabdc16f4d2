// What only the disk can show: links, permissions, pipes and devices, files that grow while read, a
// write in progress in another process. The cases both file systems share are in the contract test.
#include "platform/disk_file_system.h"
#include "platform/unique_fd.h"

#include "support/file_system_setups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>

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


TEST_F(DiskFileSystemTest, NeverOpensDevicesAndNeverWaitsOnPipes) {
    ASSERT_EQ(::mkfifo((root_ / "Quelix.cfg").c_str(), 0644), 0);
    DiskFileSystem files(root_.string());
    // A pipe with no writer would block an ordinary open for ever: the read must come back at once.
    auto read = std::async(std::launch::async, [&] { return files.Read("quelix.cfg", ReadLimit::kSettings); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(read.get().error, FileError::NotAFile);
    EXPECT_EQ(files.Read("\\dev\\null", ReadLimit::kSettings).error, FileError::NotAFile);
    EXPECT_EQ(files.Read("\\dev\\zero", ReadLimit::kSettings).error, FileError::NotAFile);
    // A write does not replace the pipe either.
    EXPECT_FALSE(files.WriteFile("QUELIX.CFG", "x"));
    EXPECT_TRUE(fs::is_fifo(root_ / "Quelix.cfg"));
}

TEST_F(DiskFileSystemTest, HoldsTheLimitWhateverTheFileSaysItsSizeIs) {
    DiskFileSystem files(root_.string());
    // Files under /proc say they are empty and still hold bytes; they grow as they are read.
    FileRead status = files.Read("\\proc\\self\\status", ReadLimit::kSettings);
    ASSERT_EQ(status.error, FileError::None);
    EXPECT_NE(status.bytes->find("Name:"), std::string::npos);
    EXPECT_EQ(files.Read("\\proc\\self\\status", 16).error, FileError::TooLarge);
    // A regular file whose read fails part way is unreadable, not missing.
    EXPECT_EQ(files.Read("\\proc\\self\\mem", ReadLimit::kSettings).error, FileError::Unreadable);
}

TEST_F(DiskFileSystemTest, RefusesAHugeListWithoutReadingIt) {
    {
        std::ofstream(root_ / "huge.lst") << "";
    }
    fs::resize_file(root_ / "huge.lst", 6ull << 30); // sparse: costs no disk space
    DiskFileSystem files(root_.string());
    FileRead read = files.Read("HUGE.LST", ReadLimit::kList);
    EXPECT_EQ(read.error, FileError::TooLarge);
    EXPECT_EQ(DescribeFileError("HUGE.LST", read.error, ReadLimit::kList), "HUGE.LST is larger than 268435456 bytes");
}

TEST_F(DiskFileSystemTest, WritesThroughSymbolicLinks) {
    Put("real/Quelix.cfg", "old");
    fs::create_symlink("real/Quelix.cfg", root_ / "Quelix.cfg");            // relative
    fs::create_symlink(root_ / "real" / "new.cfg", root_ / "absolute.cfg"); // to a file not there yet
    DiskFileSystem files(root_.string());
    ASSERT_TRUE(files.WriteFile("QUELIX.CFG", "new"));
    EXPECT_TRUE(fs::is_symlink(root_ / "Quelix.cfg"));
    EXPECT_EQ(Get("real/Quelix.cfg"), "new");
    ASSERT_TRUE(files.WriteFile("absolute.cfg", "made"));
    EXPECT_TRUE(fs::is_symlink(root_ / "absolute.cfg"));
    EXPECT_EQ(Get("real/new.cfg"), "made");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "real"), fs::directory_iterator()), 2);

    fs::create_symlink("loop.cfg", root_ / "loop.cfg");
    EXPECT_FALSE(files.WriteFile("loop.cfg", "x"));
    EXPECT_TRUE(fs::is_symlink(root_ / "loop.cfg"));
}

TEST_F(DiskFileSystemTest, KeepsTheModeOfTheFileItReplaces) {
    Put("private.cfg", "old");
    Put("shared.cfg", "old");
    fs::permissions(root_ / "private.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(root_ / "shared.cfg", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
    DiskFileSystem files(root_.string());
    ASSERT_TRUE(files.WriteFile("private.cfg", "new"));
    ASSERT_TRUE(files.WriteFile("shared.cfg", "new"));
    EXPECT_EQ(fs::status(root_ / "private.cfg").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(root_ / "shared.cfg").permissions(),
              fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);

    // A new file gets what the process's umask allows, as any file the process creates.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(files.WriteFile("fresh.cfg", "x"));
    ::umask(mask);
    EXPECT_EQ(fs::status(root_ / "fresh.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DiskFileSystemTest, LeavesTheTemporaryOfAWriteInProgress) {
    Put("Quelix.cfg.tmp-Ab12Cd", "being written");
    DiskFileSystem files(root_.string());
    {
        // Another process's write holds its temporary file locked until it is renamed into place.
        UniqueFd writer(::open((root_ / "Quelix.cfg.tmp-Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(writer);
        ASSERT_EQ(::flock(writer.Get(), LOCK_EX), 0);
        EXPECT_EQ(files.RemoveStaleTemporaries(""), 0);
        EXPECT_TRUE(fs::exists(root_ / "Quelix.cfg.tmp-Ab12Cd"));
    }
    // The writer is gone (a crash releases the lock too): now it is stale.
    EXPECT_EQ(files.RemoveStaleTemporaries(""), 1);
    EXPECT_FALSE(fs::exists(root_ / "Quelix.cfg.tmp-Ab12Cd"));

    // A folder or a link with such a name is not a write's temporary file.
    fs::create_directories(root_ / "x.tmp-AAAAAA");
    fs::create_symlink("Quelix.cfg", root_ / "y.tmp-BBBBBB");
    EXPECT_EQ(files.RemoveStaleTemporaries(""), 0);
}

// The drive map is read at construction from a file anybody may have edited: garbage must leave a
// working file system, never a crash or a hang.
TEST_F(DiskFileSystemTest, SurvivesAGarbledDriveMap) {
    Put("roms/pong.zip", "");
    std::mt19937 random(1234);
    std::vector<std::string> garbage = {
        "",
        "=",
        "C=",
        "==\r\n=C\r\nC\r\n",
        std::string("C=\0/x\r\nD\0=/y\r\n", 14),
        "C=/tmp\rD=/\r\r\n\n\nE=relative/folder\r\n",
        std::string(100000, 'C') + "=" + std::string(100000, '/'),
        "\xEF\xBB\xBF" "C=/\r\n",
        "\xFF\xFE" "C\0=\0/\0",
    };
    for (int i = 0; i < 50; ++i) {
        std::string bytes(random() % 4096, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 8 == 0 ? '=' : random() % 8 == 0 ? '\n' : random());
        garbage.push_back(bytes);
    }
    for (const auto& bytes : garbage) {
        Put("Quelix.drives", bytes);
        DiskFileSystem files(root_.string());
        EXPECT_TRUE(files.IsFile("ROMS\\PONG.ZIP"));
        files.IsFile("C:\\x\\y");
        files.IsFile("D:\\");
    }
    // Neither a pipe nor a file past the settings limit is waited on or read.
    fs::remove(root_ / "Quelix.drives");
    ASSERT_EQ(::mkfifo((root_ / "Quelix.drives").c_str(), 0644), 0);
    auto made = std::async(std::launch::async, [&] { return DiskFileSystem(root_.string()).IsFile("roms\\pong.zip"); });
    ASSERT_EQ(made.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(made.get());
    fs::remove(root_ / "Quelix.drives");
    Put("cdrive/mark.txt", "");
    Put("Quelix.drives", "C=" + (root_ / "cdrive").string() + "\r\n");
    EXPECT_TRUE(DiskFileSystem(root_.string()).IsFile("C:\\MARK.TXT"));
    fs::resize_file(root_ / "Quelix.drives", ReadLimit::kSettings + 1);
    EXPECT_FALSE(DiskFileSystem(root_.string()).IsFile("C:\\MARK.TXT")) << "an oversized drive map was read";
}

} // namespace
} // namespace quelix
