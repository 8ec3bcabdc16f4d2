#pragma once
// Everything one menu frame is drawn from, as plain data: the layout (after this frame's motion), the
// rows of the text list and the selected game's snapshot. Whoever owns the lists and the selection
// fills it in; the composer never reaches back into them.
#include "frontend/display/layout/layout_state.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quelix {

// One row of the text list that shows an entry.
struct FrameRow {
    int32_t row = 0;       // 0: the first row of the list
    std::string_view text; // the entry's display text
    bool selected = false; // the selection bar is drawn on this row
};

struct FrameInput {
    // Null, or a layout that is not in the object format: the frame is only cleared.
    const LayoutState* layout = nullptr;
    // Changes whenever the layout is read again, so that its pictures are loaded again.
    uint32_t layoutGeneration = 0;
    // The rows of the text list that show an entry, in any order; rows without one stay empty.
    std::span<const FrameRow> rows;
    // The selected game's snapshot file; empty, missing or undecodable: the snap object's own
    // picture stands in.
    std::string_view snapshotPath;
};

} // namespace quelix
