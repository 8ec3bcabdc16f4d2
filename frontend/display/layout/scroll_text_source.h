#pragma once
// The text of scroll texts: built from the selected game's information file (rom name up to its first
// "." plus ".info" in the GAMEINFODIR folder), or the object's default text when there is none.
// Information files are read once per entry and kept.
#include "formats/layout/layout_record.h"
#include "platform/file_system.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelix {

// " key:value" for each non-comment key=value line, in file order; "" when shorter than 3 characters.
std::string BuildInfoText(std::string_view fileBytes);

// The information text when the game has a file, else defaultext when it has at least 3 characters,
// else "".
std::string ChooseScrollText(const std::optional<std::string>& infoText, const LayoutRecord& object);

class GameInfoTexts {
public:
    explicit GameInfoTexts(FileSystem& files) : files_(files) {}
    // The folder of the active configuration; a new folder forgets what was read.
    void SetFolder(std::string folder);
    // The text built from the entry's information file, or nothing when the file does not exist.
    const std::optional<std::string>& Lookup(std::string_view entryName);
    size_t FilesRead() const { return filesRead_; }

private:
    FileSystem& files_;
    std::string folder_;
    std::unordered_map<std::string, std::optional<std::string>> cache_;
    size_t filesRead_ = 0;
};

} // namespace quelix
