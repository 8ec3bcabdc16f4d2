#pragma once
// The plain pictures made from a layout's scrambled ".qlx" pictures. A plain copy never replaces a
// picture that this run did not make (an author's own "Layout.png" stays), and only the copies this
// run made are deleted again when the configuration is left and at exit.
#include "platform/file_system.h"
#include "platform/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class ScrambledPictures {
public:
    ScrambledPictures(FileSystem& files, DebugOutput& log) : files_(files), log_(log) {}
    // The six names looked for, without extension.
    static const std::vector<std::string_view>& Names();
    // For each name whose ".qlx" exists in the folder, writes the ".png" beside it.
    void Convert(std::string_view layoutFolder);
    // Deletes the copies made so far and forgets them.
    void RemoveConverted();
    const std::vector<std::string>& Converted() const { return made_; }

private:
    FileSystem& files_;
    DebugOutput& log_;
    std::vector<std::string> made_;
};

} // namespace quelix
