#pragma once
// Motion and effects of one object: trajectory steps and placement with copies, blinking, in-place
// scrolling and the timing of scroll texts. Every delay is "more than delay ms since the last step";
// a negative delay acts as 0.
#include "frontend/display/layout/layout_object.h"
#include "frontend/display/rect.h"

#include <optional>
#include <vector>

namespace quelix {

// Whether more than delay ms have passed from then to now (unsigned tick difference).
bool DelayPassed(uint32_t now, uint32_t then, int32_t delay);

// Sets every timer to now, so effects run from the first frame: a blinking object starts shown.
void StartMotion(LayoutObject& object, uint32_t now);

// -- Trajectories --
// The object has a trajectory it can follow: switched on and at least one point.
bool FollowsTrajectory(const LayoutObject& object);
// The current point, or 0 when the stored index lies outside the points.
int32_t CurrentTrajectoryIndex(const LayoutObject& object);
// One step: +1; in one-pass mode it stops at the last point, otherwise reaching the last point goes
// back to 0 (so a looping trajectory never shows its last point). Nothing moves without points.
int32_t StepTrajectory(LayoutObject& object);
// Steps when trajectorydelay has passed since the last step; true when it stepped.
bool AdvanceTrajectory(LayoutObject& object, uint32_t now);
// The point and size at an index, wrapping once past either end; nothing beyond that.
std::optional<Rect> TrajectoryRectAt(const LayoutObject& object, int64_t index);
// Where the object is drawn: its current point plus (trajectoryxtoadd, trajectoryytoadd) with the
// point's size, or its layout rectangle when it follows no trajectory.
Rect CurrentPlacement(const LayoutObject& object);
// The copies drawn before the object, k = 1 to trajectoryreplication at current + k x
// trajectoryreplicationindex, at the stored points (without the added offset). Copies whose point
// does not exist are left out; at most kMaxTrajectoryCopies.
inline constexpr int kMaxTrajectoryCopies = 256;
std::vector<Rect> CopyPlacements(const LayoutObject& object);
// The same without building a list: visit(rect) for each copy, in drawing order.
template <typename Visit> void ForEachCopyPlacement(const LayoutObject& object, Visit&& visit);

// -- Blinking --
// Shown for visibleblink ms, hidden for hiddenblink ms, in turn; objects with blink 0, or with a
// hiddenblink of 0 or less, always show.
bool UpdateBlink(LayoutObject& object, uint32_t now);

// -- In-place scrolling --
struct ScrollVector {
    int32_t dx = 0, dy = 0;
    bool operator==(const ScrollVector&) const = default;
};
// scroll 0 up, 1 down, 2 left, 3 right, 4 up-right, 5 down-right, 6 up-left, 7 down-left; other none.
ScrollVector ScrollVectorOf(int32_t scroll, int32_t speed);
// Sets scrollStepX/Y for this frame (0 when no step is due or speed is not above 0) and adds them to
// the running offset; true when it stepped.
bool AdvanceScroll(LayoutObject& object, uint32_t now);

// -- Scroll texts --
// Whether the font cells can be addressed (nbcharbyrow and the cell size above 0).
bool ScrollTextDrawable(const LayoutObject& object);
// Sets the text and restarts it at the right edge of the box.
void SetScrollText(LayoutObject& object, std::string text);
// Sets textStepPixels for this frame when txtscrolldelay has passed; true when it stepped.
bool AdvanceTextScroll(LayoutObject& object, uint32_t now);
// Left edge of the text relative to the box (box width minus the distance moved).
int64_t ScrollTextPosition(const LayoutObject& object);

// -- Reflections --
struct ReflectionGeometry {
    Rect source;      // of the frame drawn so far, clipped to it; empty: nothing to copy
    Rect destination; // placement (trajectory or layout rectangle)
    bool mirrored = false;
    bool flipped = false;
};
ReflectionGeometry GetReflectionGeometry(const LayoutObject& object, int32_t frameWidth, int32_t frameHeight);

template <typename Visit> void ForEachCopyPlacement(const LayoutObject& object, Visit&& visit) {
    if (!FollowsTrajectory(object))
        return;
    const int64_t current = CurrentTrajectoryIndex(object);
    const int copies = object.trajectoryreplication < 0                      ? 0
                       : object.trajectoryreplication > kMaxTrajectoryCopies ? kMaxTrajectoryCopies
                                                                             : object.trajectoryreplication;
    for (int k = 1; k <= copies; ++k) {
        if (auto rect = TrajectoryRectAt(object, current + int64_t{k} * object.trajectoryreplicationindex))
            visit(*rect);
    }
}

} // namespace quelix
