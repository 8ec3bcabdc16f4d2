// One table of cases that the disk and the memory file system must both pass: a fake that accepted
// what the disk refuses would let tests pass over code that fails on a cabinet.
#include "support/file_system_setups.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelix {
namespace {

using testing::DiskSetup;
using testing::MemorySetup;
using testing::RunWithoutPrivileges;

template <typename LaidOut> class FileSystemContract : public ::testing::Test {
protected:
    LaidOut setup;
    FileSystem& files = setup.Files();

    std::vector<std::pair<std::string, bool>> Listing(std::string_view folder) {
        std::vector<std::pair<std::string, bool>> names;
        for (const auto& entry : files.ListFolder(folder))
            names.emplace_back(entry.name, entry.isFolder);
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Setups = ::testing::Types<DiskSetup, MemorySetup>;
class SetupNames {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, DiskSetup> ? "Disk" : "Memory";
    }
};
TYPED_TEST_SUITE(FileSystemContract, Setups, SetupNames);

TYPED_TEST(FileSystemContract, WritesOnlyIntoFoldersThatExist) {
    auto& files = this->files;
    EXPECT_FALSE(files.WriteFile("nofolder\\a.cfg", "x"));
    EXPECT_FALSE(files.IsFolder("nofolder"));
    EXPECT_FALSE(files.IsFile("nofolder\\a.cfg"));

    this->setup.PutFolder("C:\\Mame");
    ASSERT_TRUE(files.WriteFile("c:\\MAME\\a.cfg", "x"));
    EXPECT_EQ(files.ReadFile("C:\\Mame\\A.CFG").value_or("?"), "x");
    ASSERT_TRUE(files.WriteFile("top.cfg", "y"));
    EXPECT_EQ(files.ReadFile("TOP.CFG").value_or("?"), "y");

    // Neither a folder nor a file in the way of the folder part is replaced.
    EXPECT_FALSE(files.WriteFile("c:\\mame", "x"));
    EXPECT_TRUE(files.IsFolder("C:\\Mame"));
    EXPECT_FALSE(files.WriteFile("top.cfg\\inner.cfg", "x"));
    EXPECT_EQ(files.ReadFile("top.cfg").value_or("?"), "y");
}

TYPED_TEST(FileSystemContract, RewritesAFileUnderTheNameItHas) {
    auto& files = this->files;
    this->setup.Put("Config.Quelix", "CONFIGNAME=old.cfg");
    ASSERT_TRUE(files.WriteFile("config.QUELIX", "CONFIGNAME=new.cfg\r\n"));
    EXPECT_EQ(this->Listing(""), (std::vector<std::pair<std::string, bool>>{{"Config.Quelix", false}}));
    EXPECT_EQ(files.ReadFile("Config.Quelix").value_or("?"), "CONFIGNAME=new.cfg\r\n");
}

TYPED_TEST(FileSystemContract, RemovesFilesAndOnlyEmptyFolders) {
    auto& files = this->files;
    this->setup.Put("roms\\a.zip", "");
    EXPECT_FALSE(files.Remove("ROMS"));
    EXPECT_TRUE(files.IsFolder("roms"));
    EXPECT_TRUE(files.IsFile("roms\\a.zip"));
    EXPECT_TRUE(files.Remove("roms\\A.ZIP"));
    EXPECT_FALSE(files.IsFile("roms\\a.zip"));
    EXPECT_TRUE(files.Remove("Roms"));
    EXPECT_FALSE(files.IsFolder("roms"));
    EXPECT_FALSE(files.Remove("roms"));
    EXPECT_FALSE(files.Remove("missing.cfg"));
}

TYPED_TEST(FileSystemContract, CreatesFoldersOnlyUnderFoldersThatExist) {
    auto& files = this->files;
    EXPECT_FALSE(files.CreateFolder("a\\b"));
    EXPECT_FALSE(files.IsFolder("a"));
    EXPECT_TRUE(files.CreateFolder("A"));
    EXPECT_TRUE(files.CreateFolder("a")); // already there
    EXPECT_TRUE(files.CreateFolder("a\\b"));
    EXPECT_TRUE(files.IsFolder("A\\B"));
    EXPECT_EQ(this->Listing("a"), (std::vector<std::pair<std::string, bool>>{{"b", true}}));

    this->setup.Put("file.txt", "x");
    EXPECT_FALSE(files.CreateFolder("FILE.TXT"));
    EXPECT_TRUE(files.IsFile("file.txt"));
}

TYPED_TEST(FileSystemContract, MatchesNamesAndDrivesWithoutCase) {
    auto& files = this->files;
    this->setup.Put("C:\\Mame\\ROMS\\pong.zip", "pong");
    EXPECT_TRUE(files.IsFile("c:\\MAME\\roms\\PONG.ZIP"));
    EXPECT_TRUE(files.IsFile("C:/mame/Roms/Pong.Zip"));
    EXPECT_TRUE(files.IsFolder("c:\\mame\\roms\\"));
    EXPECT_TRUE(files.IsFolder("C:\\"));
    EXPECT_EQ(files.ReadFile("c:\\mame\\roms\\pong.zip").value_or("?"), "pong");
    EXPECT_FALSE(files.IsFile("c:\\mame\\roms"));
    EXPECT_FALSE(files.IsFolder("c:\\mame\\roms\\pong.zip"));
    EXPECT_FALSE(files.Exists("c:\\mame\\roms\\galaga.zip"));
}

TYPED_TEST(FileSystemContract, ResolvesTrailingBlanksAndDotsAsWindowsDoes) {
    auto& files = this->files;
    this->setup.Put("ROMS\\pong.zip", "pong");
    EXPECT_TRUE(files.IsFolder("ROMS. "));
    EXPECT_TRUE(files.IsFile("roms .\\pong.zip. "));
    EXPECT_EQ(files.ReadFile("ROMS.\\PONG.ZIP .").value_or("?"), "pong");
    EXPECT_EQ(this->Listing("roms..").size(), 1u);

    ASSERT_TRUE(files.WriteFile("notes.txt. ", "n"));
    EXPECT_EQ(files.ReadFile("notes.txt").value_or("?"), "n");
    EXPECT_EQ(this->Listing(""),
              (std::vector<std::pair<std::string, bool>>{{"ROMS", true}, {"notes.txt", false}}));
    // "." and ".." keep their meaning.
    EXPECT_TRUE(files.IsFile("roms\\..\\notes.txt"));
    EXPECT_TRUE(files.IsFile(".\\notes.txt"));
}

TYPED_TEST(FileSystemContract, ListsAFolderOrSaysWhyNot) {
    auto& files = this->files;
    this->setup.Put("roms\\a.zip", "");
    this->setup.PutFolder("roms\\Sub");
    FileError error = FileError::Missing;
    auto entries = files.TryListFolder("ROMS", &error);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(error, FileError::None);
    EXPECT_EQ(this->Listing("roms"), (std::vector<std::pair<std::string, bool>>{{"Sub", true}, {"a.zip", false}}));

    EXPECT_FALSE(files.TryListFolder("missing", &error).has_value());
    EXPECT_EQ(error, FileError::Missing);
    EXPECT_FALSE(files.TryListFolder("roms\\a.zip", &error).has_value());
    EXPECT_EQ(error, FileError::NotAFile);
    EXPECT_TRUE(files.ListFolder("missing").empty());

    this->setup.MakeUnreadable("roms\\Sub");
    bool ran = RunWithoutPrivileges([&] {
        EXPECT_FALSE(files.TryListFolder("roms\\sub", &error).has_value());
        EXPECT_EQ(error, FileError::Unreadable);
        EXPECT_TRUE(files.IsFolder("roms\\sub"));
    });
    if (!ran)
        GTEST_SKIP() << "cannot give up root's access to every folder here";
}

TYPED_TEST(FileSystemContract, ReadsOnlyRegularFilesAndSaysWhy) {
    auto& files = this->files;
    this->setup.Put("roms\\a.zip", "");
    this->setup.PutSpecial("pipe");
    struct Case {
        std::string path;
        FileError error;
    };
    const Case cases[] = {
        {"missing.cfg", FileError::Missing},
        {"nofolder\\missing.cfg", FileError::Missing},
        {"roms\\a.zip\\inside.cfg", FileError::Missing},
        {"roms", FileError::NotAFile},
        {"PIPE", FileError::NotAFile}, // a named pipe with no writer: refused, never waited on
    };
    for (const auto& c : cases) {
        FileRead read = files.Read(c.path, ReadLimit::kDefault);
        EXPECT_EQ(read.error, c.error) << c.path;
        EXPECT_FALSE(read.bytes.has_value()) << c.path;
    }
    EXPECT_FALSE(files.IsFile("pipe"));
    EXPECT_FALSE(files.IsFolder("pipe"));

    this->setup.Put("locked.cfg", "secret");
    this->setup.MakeUnreadable("locked.cfg");
    bool ran = RunWithoutPrivileges([&] {
        FileRead read = files.Read("LOCKED.CFG", ReadLimit::kSettings);
        EXPECT_EQ(read.error, FileError::Unreadable); // not "does not exist"
        EXPECT_FALSE(read.bytes.has_value());
        EXPECT_TRUE(files.IsFile("locked.cfg"));
    });
    if (!ran)
        GTEST_SKIP() << "cannot give up root's access to every file here";
}

TYPED_TEST(FileSystemContract, RefusesAFileLargerThanTheLimit) {
    auto& files = this->files;
    this->setup.Put("ten.txt", "0123456789");
    this->setup.Put("empty.txt", "");
    EXPECT_EQ(files.Read("ten.txt", 10).bytes.value_or("?"), "0123456789");
    FileRead over = files.Read("ten.txt", 9);
    EXPECT_EQ(over.error, FileError::TooLarge);
    EXPECT_FALSE(over.bytes.has_value());
    FileRead empty = files.Read("empty.txt", 0);
    EXPECT_EQ(empty.error, FileError::None);
    EXPECT_EQ(empty.bytes.value_or("?"), "");
    EXPECT_FALSE(files.ReadFile("ten.txt", 5).has_value());
}

TYPED_TEST(FileSystemContract, RemovesTheTemporariesOfInterruptedWrites) {
    auto& files = this->files;
    this->setup.Put("Quelix.cfg", "kept");
    this->setup.Put("Quelix.cfg.tmp-Ab12Cd", "half a file");
    this->setup.Put("mame.cfg.dynagamelst.tmp-000000", "half a cache");
    this->setup.Put("notes.tmp-toolong", "not ours");
    this->setup.Put("notes.tmp-ab.def", "not ours");
    this->setup.Put("roms\\pong.zip.tmp-zzzzzz", "another folder");
    EXPECT_EQ(files.RemoveStaleTemporaries(""), 2);
    EXPECT_FALSE(files.Exists("Quelix.cfg.tmp-Ab12Cd"));
    EXPECT_FALSE(files.Exists("mame.cfg.dynagamelst.tmp-000000"));
    EXPECT_EQ(files.ReadFile("Quelix.cfg").value_or("?"), "kept");
    EXPECT_TRUE(files.IsFile("notes.tmp-toolong"));
    EXPECT_TRUE(files.IsFile("notes.tmp-ab.def"));
    EXPECT_TRUE(files.IsFile("roms\\pong.zip.tmp-zzzzzz"));
    EXPECT_EQ(files.RemoveStaleTemporaries("ROMS"), 1);
    EXPECT_EQ(files.RemoveStaleTemporaries("missing"), 0);
    // A write leaves nothing behind for the next start to clean.
    ASSERT_TRUE(files.WriteFile("Quelix.cfg", "new"));
    EXPECT_EQ(files.RemoveStaleTemporaries(""), 0);
}

TEST(MemoryFileSystem, BehavesLikeTheDisk) {
    MemoryFileSystem files;
    files.AddFile("Layouts\\Demo\\Layout.cfg", "x");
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

// Only the memory file system can break a listing half way on demand.
TEST(MemoryFileSystem, ABrokenListingKeepsWhatItFoundAndSaysItBroke) {
    MemoryFileSystem files;
    files.AddFile("roms\\a.zip", "");
    files.AddFile("roms\\b.zip", "");
    files.AddFile("roms\\c.zip", "");
    files.BreakListing("roms", 2);
    FileError error = FileError::None;
    auto entries = files.TryListFolder("roms", &error);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_EQ(error, FileError::Unreadable);
}

TEST(MemoryFileSystem, FixturesAreNotCountedAsWrites) {
    MemoryFileSystem files;
    files.AddFile("Layouts\\Demo\\Layout.cfg", "x");
    files.AddFolder("roms\\sub");
    EXPECT_EQ(files.WriteCount(), 0);
    EXPECT_TRUE(files.IsFolder("LAYOUTS\\demo"));
    EXPECT_TRUE(files.IsFolder("roms\\SUB"));
    ASSERT_TRUE(files.WriteFile("layouts\\demo\\layout.cfg", "y"));
    EXPECT_EQ(files.WriteCount(), 1);
    EXPECT_EQ(files.HostPath("LAYOUTS\\DEMO\\LAYOUT.CFG"), "Layouts\\Demo\\Layout.cfg");
    files.FailWrites(true);
    EXPECT_FALSE(files.WriteFile("layouts\\demo\\layout.cfg", "z"));
    EXPECT_EQ(files.ReadFile("layouts\\demo\\layout.cfg").value_or("?"), "y");
}

TEST(FileError, DescriptionsSayWhatIsWrong) {
    EXPECT_EQ(DescribeFileError("C:\\a.cfg", FileError::Missing), "C:\\a.cfg does not exist");
    EXPECT_EQ(DescribeFileError("C:\\a.cfg", FileError::Unreadable), "C:\\a.cfg cannot be read");
    EXPECT_EQ(DescribeFileError("C:\\a", FileError::NotAFile), "C:\\a is not a regular file");
    EXPECT_EQ(DescribeFileError("big.lst", FileError::TooLarge, 268435456), "big.lst is larger than 268435456 bytes");
}

TEST(WindowsComponent, DropsTrailingBlanksAndDotsOnly) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {{"ROMS. ", "ROMS"}, {"a.b", "a.b"}, {" lead", " lead"}, {"x . .", "x"},
                          {".", "."},         {"..", ".."}, {"...", ""},        {"a..b.", "a..b"}};
    for (const auto& c : cases)
        EXPECT_EQ(WindowsComponent(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(SplitPathComponents("C:\\ROMS. \\ \\pong.zip."),
              (std::vector<std::string_view>{"C:", "ROMS", "pong.zip"}));
}

} // namespace
} // namespace quelix
