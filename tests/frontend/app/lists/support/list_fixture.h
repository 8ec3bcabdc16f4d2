#pragma once
// A small cabinet in memory for the list tests: a rom folder, metadata and the recording doubles.
#include "frontend/app/lists/game_list_builder.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/memory_file_system.h"

#include <string>
#include <vector>

namespace quelix::testing {

// Records what the building screens would show.
class RecordingProgress final : public GameListProgress {
public:
    void ShowBuildingNotice() override { ++notices; }
    void ShowProgress(std::string_view text, size_t count) override {
        draws.push_back({std::string(text), count});
    }
    struct Draw {
        std::string text;
        size_t count;
    };
    int notices = 0;
    std::vector<Draw> draws;
};

// A clock that moves on by a fixed step at every reading, like a scan that takes time per file.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(uint32_t step) : step_(step) {}
    uint32_t Ticks() override { return now_ += step_; }
    void Sleep(uint32_t ms) override {
        now_ += ms;
        slept += ms;
    }
    uint32_t slept = 0;

private:
    uint32_t now_ = 0;
    uint32_t step_;
};

// A file system whose listing of one folder fails: as a whole (nothing), or broken off after some
// entries (what was read, with the error), as a disk with a bad sector or no permission gives them.
class BrokenListingFileSystem final : public FileSystem {
public:
    explicit BrokenListingFileSystem(FileSystem& inner) : inner_(inner) {}
    void Break(std::string folder, std::optional<size_t> keptEntries = std::nullopt) {
        folder_ = std::move(folder);
        kept_ = keptEntries;
    }

    FileRead Read(std::string_view path, size_t maxBytes) override { return inner_.Read(path, maxBytes); }
    bool WriteFile(std::string_view path, std::string_view bytes) override { return inner_.WriteFile(path, bytes); }
    bool IsFile(std::string_view path) override { return inner_.IsFile(path); }
    bool IsFolder(std::string_view path) override { return inner_.IsFolder(path); }
    std::optional<std::vector<FolderEntry>> TryListFolder(std::string_view folder, FileError* error) override;
    std::optional<int64_t> ModifiedTime(std::string_view path) override { return inner_.ModifiedTime(path); }
    bool Remove(std::string_view path) override { return inner_.Remove(path); }
    bool CreateFolder(std::string_view path) override { return inner_.CreateFolder(path); }
    std::string HostPath(std::string_view path) override { return inner_.HostPath(path); }
    int RemoveStaleTemporaries(std::string_view folder) override { return inner_.RemoveStaleTemporaries(folder); }

private:
    FileSystem& inner_;
    std::string folder_ = "\x01"; // no folder
    std::optional<size_t> kept_;
};

struct ListFixture {
    MemoryFileSystem fs;
    VirtualClock clock;
    RecordingDebugOutput log;
    RecordingProgress progress;
    GameMetadata metadata;
    GameLists lists;
    GameListSettings settings;

    ListFixture();
    void AddRoms(const std::vector<std::string>& fileNames, const std::string& folder = "C:\\roms\\");
    void SetFullList(const std::string& text);
    GameListBuildResult Build(GameListProgress* withProgress = nullptr);
};

} // namespace quelix::testing
