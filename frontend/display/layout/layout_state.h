#pragma once
// The front end's layout: the layout-wide values, the table of 39 objects as read, and the draw list
// that frame composition walks (copies of the objects, which carry the motion state). Rebuilt at each
// read. Legacy layouts are only recognised here; their descrambled lines are kept for their reader.
#include "formats/layout/layout_reader.h"
#include "frontend/display/layout/layout_object.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/message_box.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class LayoutState {
public:
    LayoutState(FileSystem& files, MessageBoxes& messages, DebugOutput& log)
        : files_(files), messages_(messages), log_(log) {}

    // The layout-wide values back to 640 by 480, colour key 0, control 1 (before each layout).
    void ResetGlobals() { globals_ = LayoutGlobals{}; }

    // Reads the layout file at path; trajectories are taken from layoutFolder. A missing file shows
    // path + " does not exist. \r\n Use QuelixManager.exe." and fails; a file that is no layout of
    // either kind (empty, UTF-16, no layout key) shows path + " is not a layout file. ..." and fails.
    bool Read(std::string_view path, std::string_view layoutFolder);
    // The layout folder of a preview: the path up to and including its last "\".
    static std::string PreviewFolder(std::string_view path) { return std::string(FolderOf(path)); }

    LayoutFileKind Kind() const { return text_.kind; }
    bool IsObjectFormat() const { return read_ && text_.kind == LayoutFileKind::ObjectFormat; }
    // The descrambled lines of the last file read (marker first), for the legacy reader and the dump.
    const LayoutText& Text() const { return text_; }
    const std::string& Folder() const { return folder_; }

    LayoutGlobals& Globals() { return globals_; }
    const LayoutGlobals& Globals() const { return globals_; }
    std::array<LayoutObject, kLayoutObjectCount>& Objects() { return objects_; }
    const std::array<LayoutObject, kLayoutObjectCount>& Objects() const { return objects_; }
    std::vector<LayoutObject>& DrawList() { return drawList_; }
    const std::vector<LayoutObject>& DrawList() const { return drawList_; }
    // The table's records as the reader's document (for the dump).
    LayoutDocument Document() const;

    // Set property (kind index 0..38, property key, value text), as the reader applies it; the draw
    // list is not rebuilt. Returns false for an unknown kind or property.
    bool SetProperty(int kind, std::string_view property, std::string_view value);
    // One record back to its defaults.
    void ResetObject(int kind);
    // The draw list from the table again (motion state starts afresh).
    void RebuildDrawList();

private:
    FileSystem& files_;
    MessageBoxes& messages_;
    DebugOutput& log_;
    bool read_ = false;
    std::string folder_;
    LayoutText text_;
    LayoutGlobals globals_;
    std::array<LayoutObject, kLayoutObjectCount> objects_;
    std::vector<LayoutObject> drawList_;
};

} // namespace quelix
