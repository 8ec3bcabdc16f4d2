#pragma once
// The editor's view of one layout object: the record as the layout file holds it (shared with the
// front end's reader and the writer), the editor-only `videosound`, and what only the editor keeps
// (its own colour key for the canvas, the selection marker). Plus what the editor knows about each of
// the 39 objects: its menu entry, the picture a legacy layout implies, and its starting flags.
#include "formats/layout/layout_record.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quelix {

struct EditorObjectInfo {
    std::string_view menuEntry;     // entry of the "Objects" menu
    std::string_view legacyPicture; // imagefilename a legacy layout implies
    std::string_view panelLabel;    // label in the object list panel
    bool dynamic = false;           // shows a per-game picture in the front end
    bool hasSelection = false;      // has a selection picture
};
const EditorObjectInfo& ObjectInfo(int index);

struct EditorObject {
    LayoutRecord record;
    int32_t videosound = 0;
    int32_t transparentColour = 0xFFFFFF; // the canvas's colour key for this object (Windows colour)
    bool selectedMarker = false;
};

// A record as the editor creates it before anything is read into it (the starting values of a
// loaded layout's objects).
EditorObject FreshEditorObject(int index);
// A record as "New" places it: object i at 20 x i, 100 by 100, on layer i, hidden.
EditorObject NewLayoutObject(int index);

// Flags hold -1 for yes and 0 for no; the front end tests most of them for non-zero, `visible` and a
// few others for negative. The editor shows an object when the front end would draw it.
inline bool IsOn(int32_t flag) {
    return flag != 0;
}
inline bool IsShown(const LayoutRecord& record) {
    return record.visible < 0;
}
inline int32_t FlagValue(bool on) {
    return on ? -1 : 0;
}

} // namespace quelix
