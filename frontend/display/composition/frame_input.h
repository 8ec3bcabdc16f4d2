#pragma once
// Everything one menu frame is drawn from, as plain data: the layout (after this frame's motion), the
// rows of the text list, the selected game's pictures and text, the list event and the configuration
// values the drawing depends on. Whoever owns the lists and the selection fills it in; the composer
// never reaches back into them.
#include "frontend/display/layout/layout_state.h"
#include "platform/picture_decoder.h"

#include <array>
#include <functional>

#include <cstdint>
#include <span>
#include <string_view>

namespace quelix {

// One row of the text list that shows an entry.
struct FrameRow {
    int32_t row = 0;       // 0: the first row of the list
    std::string_view text; // the entry's display text
    bool selected = false; // the selection bar is drawn on this row
    bool queued = false;   // the entry waits in the play queue: a bar at half the opacity marks it
};

// One row of the picture list that shows an entry.
struct FramePictureRow {
    int32_t row = 0;
    size_t entry = 0;             // the entry's place in the current list (the row cache's key)
    std::string_view picturePath; // its marquee; missing or undecodable: "MissingMarquee.png"
    bool selected = false;
    std::string_view title; // written over the missing-marquee picture when the frame asks for it
};

// The picture list writes an entry's title over the picture that stands in for its missing marquee
// (configuration keys ENABLEMISSINGMARQUEETEXT, MISSINGMARQUEEFONT, MISSINGMARQUEETEXTCOLOR).
struct MissingMarqueeText {
    bool on = false;
    std::string_view face; // empty: "Arial"
    uint32_t colour = 0xFFFFFF;
};

// The current list event: what the selection last did, as layout objects' displayevent tests it.
enum ListEvent : int32_t {
    kListEventNone = 0,
    kListEventMovedLater = 1,   // next, page down
    kListEventMovedEarlier = 2, // previous, page up
    kListEventLastEntry = 3,    // at the start of a frame the selected entry is the last
    kListEventFirstEntry = 4,   // ... the first (tested after the last, so a one-entry list is here)
    kListEventIdle = 5,         // at the end of a frame, more than 500 ms since the last input
};

// Smart text: the part of a title from "(" on in a second font (configuration keys USESMARTTEXT...).
struct SmartTextStyle {
    bool on = false;
    int32_t fontSize = 0;    // <= 0: half the row font's height
    int32_t fontOffset = 0;  // moved down by this many pixels
    bool ownColour = false;  // else the row's colour
    uint32_t colour = 0xFFFFFF;
    bool ownFace = false;    // else the row's face
    std::string_view face;
};

// The pictures of the selected game in the per-game zones (snap, marquee, custom1, custom2). An empty,
// missing or undecodable path: the zone object's own picture from the layout folder stands in.
enum class FrameZone { Snap = 0, Marquee = 1, Custom1 = 2, Custom2 = 3 };
inline constexpr int kFrameZoneCount = 4;

struct FrameInput {
    // Null, or a layout that is not in the object format: the frame is only cleared.
    const LayoutState* layout = nullptr;
    // Changes whenever the layout is read again, so that its pictures are loaded again.
    uint32_t layoutGeneration = 0;
    // The rows of the text list that show an entry, in any order; rows without one stay empty.
    std::span<const FrameRow> rows;
    // The rows of the picture list that show an entry.
    std::span<const FramePictureRow> pictureRows;
    // The selected game's snapshot file (the snap zone's picture).
    std::string_view snapshotPath;
    std::string_view marqueePath;
    std::string_view custom1Path;
    std::string_view custom2Path;
    // The selected game's information text (info object); lines end at "\n" ("\r" is ignored).
    std::string_view infoText;

    // The list event as navigation left it, and where the selection stands in the current list.
    int32_t listEvent = kListEventNone;
    bool selectedIsFirst = false;
    bool selectedIsLast = false;
    // The frame's time and the last input's (key, pointer move, button), in milliseconds.
    uint32_t now = 0;
    uint32_t lastInputTime = 0;

    // The newest frame of each object's video, by kind index (null: no video plays there). A zone
    // shows its video instead of its picture; the background and images take the frame into their
    // own picture, stretched to it; the text list's and the picture list's frames ("selection.avi")
    // are taken into their selection bars.
    std::array<const Picture565*, kLayoutObjectCount> videoFrames{};
    // Which frame that is: a number that changes with every new frame, so that a frame already
    // taken is not copied again at each compose (0: not known, taken every time).
    std::array<uint64_t, kLayoutObjectCount> videoGenerations{};

    // KEEPRATIO "YES": zone pictures keep their proportions inside their rectangle.
    bool keepRatio = false;
    SmartTextStyle smartText;

    // Runs once the back buffer is cleared, before the layout's objects are drawn (the layout
    // script's frame event draws there).
    std::function<void()> afterClear;
    MissingMarqueeText missingMarqueeText;
};

// What the frame leaves behind for the caller.
struct FrameResult {
    int32_t listEvent = kListEventNone; // the current list event after the frame
};

} // namespace quelix
