#pragma once
// Which files layout scripts and plug-ins may read through Scripting.FileSystemObject: those below
// the cabinet's folder, below the folders the configuration names (roms, emulator, media, metadata,
// plug-ins, layouts) and below folders the owner adds. Scripts are third-party files; without this
// a script could read anything the front end's process can.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;
struct FrontEndConfig;

// A path's components after "." and ".." are taken out, separators "\" or "/", compared without
// regard to case; an absolute path starts with its root ("/" or the drive). A ".." left at the start
// (a path leaving the folder it is relative to) stays in.
std::vector<std::string> NormalisedComponents(std::string_view path);

class ReadablePaths {
public:
    ReadablePaths(FileSystem& files, const FrontEndConfig& config, std::vector<std::string> extraFolders)
        : files_(files), config_(config), extraFolders_(std::move(extraFolders)) {}
    bool Allows(std::string_view path) const;

private:
    FileSystem& files_;
    const FrontEndConfig& config_;
    std::vector<std::string> extraFolders_;
};

} // namespace quelix
