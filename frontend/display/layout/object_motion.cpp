#include "frontend/display/layout/object_motion.h"

#include "platform/clock.h"

#include <algorithm>

namespace quelix {

namespace {

// Keeps a running offset within the picture when its size is known, and bounded otherwise.
int32_t WrapOffset(int64_t value, int32_t size) {
    const int64_t span = size > 0 ? size : (int64_t{1} << 30);
    value %= span;
    if (size > 0 && value < 0)
        value += span;
    return static_cast<int32_t>(value);
}

} // namespace

bool DelayPassed(uint32_t now, uint32_t then, int32_t delay) {
    return TicksSince(now, then) > static_cast<uint32_t>(std::max(delay, 0));
}

void StartMotion(LayoutObject& object, uint32_t now) {
    object.motionStarted = true;
    object.trajectoryStepTime = now;
    object.scrollStepTime = now;
    object.textStepTime = now;
    object.blinkShown = true;
    object.blinkShownSince = now;
    object.blinkHiddenSince = now;
    object.scrollStepX = object.scrollStepY = 0;
    object.textStepPixels = 0;
}

bool FollowsTrajectory(const LayoutObject& object) {
    return object.usetrajectory != 0 && !object.trajectoryPoints.empty() &&
           object.trajectorySizes.size() == object.trajectoryPoints.size();
}

int32_t CurrentTrajectoryIndex(const LayoutObject& object) {
    const int64_t count = static_cast<int64_t>(object.trajectoryPoints.size());
    return object.trajectoryIndex >= 0 && object.trajectoryIndex < count ? object.trajectoryIndex : 0;
}

int32_t StepTrajectory(LayoutObject& object) {
    if (!FollowsTrajectory(object))
        return object.trajectoryIndex;
    const int32_t last =
        static_cast<int32_t>(std::min<size_t>(object.trajectoryPoints.size(), INT32_MAX)) - 1;
    int32_t next = CurrentTrajectoryIndex(object) + 1;
    if (object.trajectoryonepass != 0)
        next = std::min(next, last);
    else if (next >= last)
        next = 0;
    object.trajectoryIndex = next;
    return next;
}

bool AdvanceTrajectory(LayoutObject& object, uint32_t now) {
    if (!FollowsTrajectory(object) || !DelayPassed(now, object.trajectoryStepTime, object.trajectorydelay))
        return false;
    object.trajectoryStepTime = now;
    StepTrajectory(object);
    return true;
}

std::optional<Rect> TrajectoryRectAt(const LayoutObject& object, int64_t index) {
    if (!FollowsTrajectory(object))
        return std::nullopt;
    const int64_t count = static_cast<int64_t>(object.trajectoryPoints.size());
    if (index >= count)
        index -= count;
    else if (index < 0)
        index += count;
    if (index < 0 || index >= count)
        return std::nullopt;
    const TrajectoryPoint& point = object.trajectoryPoints[static_cast<size_t>(index)];
    const TrajectorySize& size = object.trajectorySizes[static_cast<size_t>(index)];
    return Rect::FromSize(point.x, point.y, size.width, size.height);
}

Rect CurrentPlacement(const LayoutObject& object) {
    if (auto rect = TrajectoryRectAt(object, CurrentTrajectoryIndex(object)))
        return rect->Translated(object.trajectoryxtoadd, object.trajectoryytoadd);
    return Rect::FromSize(object.left, object.top, object.width, object.height);
}

std::vector<Rect> CopyPlacements(const LayoutObject& object) {
    std::vector<Rect> copies;
    ForEachCopyPlacement(object, [&](const Rect& rect) { copies.push_back(rect); });
    return copies;
}

bool UpdateBlink(LayoutObject& object, uint32_t now) {
    if (object.blink == 0) {
        object.blinkShown = true;
        return true;
    }
    // Each phase is timed from its own start, so a long shown phase and a short hidden one (or the
    // other way round) alternate as written.
    if (object.blinkShown) {
        // A hidden phase of no length never hides the object (the default blink settings, 0 and 0,
        // leave objects steady).
        if (object.hiddenblink <= 0)
            return true;
        if (DelayPassed(now, object.blinkShownSince, object.visibleblink)) {
            object.blinkShown = false;
            object.blinkHiddenSince = now;
        }
    } else if (DelayPassed(now, object.blinkHiddenSince, object.hiddenblink)) {
        object.blinkShown = true;
        object.blinkShownSince = now;
    }
    return object.blinkShown;
}

ScrollVector ScrollVectorOf(int32_t scroll, int32_t speed) {
    speed = std::max(speed, -INT32_MAX); // so that -speed exists
    switch (static_cast<LayoutScroll>(scroll)) {
    case LayoutScroll::Up:
        return {0, -speed};
    case LayoutScroll::Down:
        return {0, speed};
    case LayoutScroll::Left:
        return {-speed, 0};
    case LayoutScroll::Right:
        return {speed, 0};
    case LayoutScroll::UpRight:
        return {speed, -speed};
    case LayoutScroll::DownRight:
        return {speed, speed};
    case LayoutScroll::UpLeft:
        return {-speed, -speed};
    case LayoutScroll::DownLeft:
        return {-speed, speed};
    default:
        return {};
    }
}

bool AdvanceScroll(LayoutObject& object, uint32_t now) {
    object.scrollStepX = object.scrollStepY = 0;
    if (object.speed <= 0 || !DelayPassed(now, object.scrollStepTime, object.scrolldelay))
        return false;
    object.scrollStepTime = now;
    const ScrollVector step = ScrollVectorOf(object.scroll, object.speed);
    object.scrollStepX = step.dx;
    object.scrollStepY = step.dy;
    object.scrollOffsetX = WrapOffset(int64_t{object.scrollOffsetX} + step.dx, object.scrollWrapWidth);
    object.scrollOffsetY = WrapOffset(int64_t{object.scrollOffsetY} + step.dy, object.scrollWrapHeight);
    return true;
}

bool ScrollTextDrawable(const LayoutObject& object) {
    return object.nbcharbyrow > 0 && object.bitmapfontwitdth > 0 && object.bitmapfontheight > 0;
}

void SetScrollText(LayoutObject& object, std::string text) {
    object.scrollText = std::move(text);
    object.textScrollOffset = 0;
    object.scrollTextChanged = true;
}

bool AdvanceTextScroll(LayoutObject& object, uint32_t now) {
    object.textStepPixels = 0;
    if (!DelayPassed(now, object.textStepTime, object.txtscrolldelay))
        return false;
    object.textStepTime = now;
    object.textStepPixels = object.txtscrollspeed;
    const int64_t total =
        int64_t{object.width} + static_cast<int64_t>(object.scrollText.size()) * object.bitmapfontwitdth;
    object.textScrollOffset += object.txtscrollspeed;
    if (object.textScrollOffset > total || object.textScrollOffset < 0)
        object.textScrollOffset = 0;
    return true;
}

int64_t ScrollTextPosition(const LayoutObject& object) {
    return int64_t{object.width} - object.textScrollOffset;
}

ReflectionGeometry GetReflectionGeometry(const LayoutObject& object, int32_t frameWidth,
                                         int32_t frameHeight) {
    ReflectionGeometry geometry;
    const int64_t left = std::max<int64_t>(object.srcleft, 0);
    const int64_t top = std::max<int64_t>(object.srctop, 0);
    const int64_t right = std::min<int64_t>(int64_t{object.srcleft} + object.srcwidth, frameWidth);
    const int64_t bottom = std::min<int64_t>(int64_t{object.srctop} + object.srcheight, frameHeight);
    if (right > left && bottom > top)
        geometry.source = Rect::FromEdges(left, top, right, bottom);
    geometry.destination = CurrentPlacement(object);
    geometry.mirrored = object.mirrored != 0;
    geometry.flipped = object.flipped != 0;
    return geometry;
}

} // namespace quelix
