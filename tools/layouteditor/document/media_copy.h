#pragma once
// Copying a picture, mask, sound, video or trajectory file into the layout folder. The copy is written
// whole through a temporary file; the destination is never removed first, so a file chosen from the
// layout folder itself is simply kept.
#include "platform/file_system.h"

#include <string>

namespace quelix {

enum class CopyResult {
    Copied,
    AlreadyThere, // the chosen file is the destination itself: nothing to copy
    Kept,         // an existing destination was kept (the owner did not want it replaced)
    Failed,
};
struct CopyOutcome {
    CopyResult result = CopyResult::Failed;
    std::string destination; // path of the file in the layout folder
    std::string error;
};

// Copies source to folder + name. With replaceExisting false an existing destination is kept.
CopyOutcome CopyIntoFolder(FileSystem& files, const std::string& source, const std::string& folder,
                           const std::string& name, bool replaceExisting = true);

// Whether two paths name the same file on this file system.
bool SameFile(FileSystem& files, const std::string& a, const std::string& b);

} // namespace quelix
