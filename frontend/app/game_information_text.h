#pragma once
// The info object's text: the selected game's entry of a game-information (.dat) file. The file is
// read once per path and change, and only its entry lines ("$INFO" and the rom names) are looked
// through for a game, so that a selection change in a history file of many megabytes stays cheap.
#include "platform/file_system.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class GameInformationText {
public:
    explicit GameInformationText(FileSystem& files) : files_(files) {}
    // The entry's lines joined by "\n", as the .dat reader gives them (the "no information" line when
    // the game has no entry or the file does not read).
    std::string For(std::string_view datPath, std::string_view romName);
    // Times the file was read so far.
    size_t Reads() const { return reads_; }

private:
    void Load(std::string_view datPath, std::optional<int64_t> modified);
    FileSystem& files_;
    std::string path_;
    std::optional<int64_t> modified_;
    bool loaded_ = false;
    std::string text_;
    struct Start {
        size_t offset = 0;
        std::string upperLine;
    };
    std::vector<Start> starts_; // the entry lines, in file order
    size_t reads_ = 0;
};

} // namespace quelix
