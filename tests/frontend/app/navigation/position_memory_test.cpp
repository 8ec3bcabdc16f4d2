// The position memory file: its ten bytes, short and missing files, and files that cannot be read.
#include "frontend/app/navigation/navigation_texts.h"
#include "frontend/app/navigation/position_memory.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(PositionMemoryTest, DecodesWhatTheFileHolds) {
    struct Case {
        const char* name;
        std::string bytes;
        StoredPosition expected;
    } cases[] = {
        {"whole", std::string("\1\0\0\0\2\0\0\0\1\0", 10), {1, 2, 1}},
        {"negative top and orientation", std::string("\xFD\xFF\xFF\xFF\3\0\0\0\xFE\xFF", 10), {-3, 3, -2}},
        {"largest cursor", std::string("\0\0\0\0\xFF\xFF\xFF\xFF\2\0", 10), {0, UINT32_MAX, 2}},
        {"bytes past the tenth are ignored", std::string("\5\0\0\0\0\0\0\0\3\0zz", 12), {5, 0, 3}},
        {"no orientation", std::string("\5\0\0\0\6\0\0\0\3", 9), {5, 6, 1}},
        {"no cursor", std::string("\5\0\0\0\6\0", 6), {5, 0, 1}},
        {"empty", "", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodePositionMemory(c.bytes), c.expected);
    }
}

TEST(PositionMemoryTest, WritesTenBytesThatReadBack) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    const StoredPosition position{-3, 7, 2};
    files.AddFolder("C:\\Quelix");
    ASSERT_TRUE(WritePositionMemory(files, log, "C:\\Quelix\\Mame.cfg", position));
    EXPECT_EQ(files.ReadFile("C:\\Quelix\\Mame.cfg.mem"), std::string("\xFD\xFF\xFF\xFF\7\0\0\0\2\0", 10));
    EXPECT_EQ(ReadPositionMemory(files, log, "C:\\Quelix\\Mame.cfg"), position);
    EXPECT_EQ(log.Text(), "");
}

TEST(PositionMemoryTest, AMissingFileGivesTheStartSilently) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    EXPECT_EQ(ReadPositionMemory(files, log, "Quelix.cfg"), (StoredPosition{0, 0, 1}));
    EXPECT_EQ(log.Text(), "");
}

TEST(PositionMemoryTest, AFileThatCannotBeReadIsLoggedAndGivesTheStart) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    files.AddFile("Quelix.cfg.mem", std::string("\4\0\0\0\2\0\0\0\1\0", 10));
    files.SetReadable("Quelix.cfg.mem", false);
    EXPECT_EQ(ReadPositionMemory(files, log, "Quelix.cfg"), (StoredPosition{0, 0, 1}));
    EXPECT_EQ(log.Text(), kPositionMemoryProblem);

    // A folder where the file should be is not a position either.
    MemoryFileSystem folder;
    RecordingDebugOutput folderLog;
    folder.CreateFolder("Quelix.cfg.mem");
    EXPECT_EQ(ReadPositionMemory(folder, folderLog, "Quelix.cfg"), (StoredPosition{0, 0, 1}));
    EXPECT_EQ(folderLog.Text(), kPositionMemoryProblem);
}

TEST(PositionMemoryTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    ASSERT_TRUE(WritePositionMemory(files, log, "Quelix.cfg", {1, 1, 1}));
    files.FailWrites(true);
    EXPECT_FALSE(WritePositionMemory(files, log, "Quelix.cfg", {9, 9, 9}));
    EXPECT_EQ(log.Text(), std::string(kPositionMemoryNotWritten) + "Quelix.cfg.mem\r\n");
    EXPECT_EQ(ReadPositionMemory(files, log, "Quelix.cfg"), (StoredPosition{1, 1, 1}));
}

} // namespace
} // namespace quelix
