#pragma once
// A layout object in the front end: the record as the layout file gave it, plus the run-time state of
// its motion and effects. The draw list holds copies; frame composition keeps their state there and
// never in the object table.
#include "formats/layout/layout_record.h"

#include <cstdint>
#include <string>

namespace quelix {

struct LayoutObject : LayoutRecord {
    LayoutObject() = default;
    explicit LayoutObject(const LayoutRecord& record) : LayoutRecord(record) {}
    explicit LayoutObject(LayoutRecord&& record) : LayoutRecord(std::move(record)) {}

    bool motionStarted = false; // timers are set from the first frame's time

    // Trajectory (trajectoryIndex, the points and sizes are in the record).
    uint32_t trajectoryStepTime = 0;

    // Blinking: the phase and when it began.
    uint32_t blinkShownSince = 0;
    uint32_t blinkHiddenSince = 0;
    bool blinkShown = true;

    // In-place scrolling. The sprite owner shifts the picture by the step of this frame and may set
    // the wrap size (the picture's size) so the running offset stays within it.
    uint32_t scrollStepTime = 0;
    int32_t scrollStepX = 0; // pixels the content moves this frame: + right
    int32_t scrollStepY = 0; // + down
    int32_t scrollOffsetX = 0;
    int32_t scrollOffsetY = 0;
    int32_t scrollWrapWidth = 0;
    int32_t scrollWrapHeight = 0;

    // Scroll texts: the text, the entry it was chosen for, and its position in the box.
    uint32_t textStepTime = 0;
    std::string scrollText;
    std::string scrollTextEntry;
    bool scrollTextChosen = false;
    bool scrollTextChanged = false; // set in the frame the text was (re)chosen: restart it
    int32_t textStepPixels = 0;     // pixels the text moves left this frame (0: no step)
    int64_t textScrollOffset = 0;   // distance moved since the text started at the right edge
};

} // namespace quelix
