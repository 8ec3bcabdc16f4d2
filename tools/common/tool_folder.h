#pragma once
// The folder a tool works in (the front end's folder, normally the tool's current folder) and the only
// way the tools read and write the system's files: paths in the files' Windows form, matched without
// regard to case on disk through the platform's DiskFileSystem, and saves that replace a file whole or
// not at all.
#include "platform/disk_file_system.h"

#include <QString>

#include <string>
#include <string_view>

namespace quelix {

struct SaveOutcome {
    bool saved = false;
    QString message; // why the save failed, for the person at the screen; empty when saved
};

// Writes bytes to hostPath through QSaveFile: a temporary file beside it, committed by a rename, so a
// failed save (a full disk, a folder in the way, no permission) leaves the old file as it was.
SaveOutcome SaveFileAtomically(const QString& hostPath, std::string_view bytes);

class ToolFolder {
public:
    // hostFolder: the folder as the host spells it.
    explicit ToolFolder(const QString& hostFolder);

    FileSystem& Files() { return files_; }
    const QString& HostFolder() const { return hostFolder_; }
    // The host path of a path of the system's files, in its existing spelling where it exists.
    QString HostPath(std::string_view path);
    FileRead Read(std::string_view path, size_t maxBytes) { return files_.Read(path, maxBytes); }
    // Replaces the file whole (SaveFileAtomically); a file that exists under another case keeps its name.
    SaveOutcome Save(std::string_view path, std::string_view bytes);

private:
    QString hostFolder_;
    DiskFileSystem files_;
};

} // namespace quelix
