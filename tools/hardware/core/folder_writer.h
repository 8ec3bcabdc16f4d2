#pragma once
// Writes many small files into one host folder, each whole or not at all: a temporary file beside it,
// then a rename. The folder is listed once, so a name that exists under another case keeps its
// spelling without a search per file, and the disk is synced once at the end rather than per file:
// forty-five thousand lighting files with two syncs each take minutes.
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelix::hardware {

class FolderWriter {
public:
    explicit FolderWriter(std::string hostFolder);
    ~FolderWriter();
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    // False when the folder could not be listed (missing, not a folder, no permission).
    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }
    // Whether a file of that name exists, compared without case.
    bool Exists(std::string_view name) const;
    // Replaces the file; false with Error() set when it could not (the old file, if any, is intact).
    bool Write(std::string_view name, std::string_view bytes);
    // Syncs what was written to the disk; false when the sync failed.
    bool Finish();

private:
    std::string folder_;
    std::unordered_map<std::string, std::string> names_; // lower-cased -> as the folder spells it
    bool ready_ = false;
    bool finished_ = false;
    std::string error_;
};

} // namespace quelix::hardware
