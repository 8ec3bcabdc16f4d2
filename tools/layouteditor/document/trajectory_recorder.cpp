#include "tools/layouteditor/document/trajectory_recorder.h"

#include "formats/layout/layout_record.h"
#include "formats/layout/trajectory_file.h"
#include "platform/text.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quelix {

void TrajectoryRecorder::Start() {
    state_ = RecorderState::Recording;
    lines_.assign(1, std::string(layouteditor_texts::kTrajectoryHeader));
}

void TrajectoryRecorder::Click(int x, int y) {
    if (state_ == RecorderState::Idle)
        return;
    lines_.push_back(std::to_string(x) + "," + std::to_string(y) + ",0,0,-1;");
}

void TrajectoryRecorder::Stop() {
    if (state_ == RecorderState::Recording)
        state_ = RecorderState::Stopped;
}

void TrajectoryRecorder::Finish() {
    state_ = RecorderState::Idle;
}

std::string TrajectoryRecorder::Text() const {
    return JoinLines(lines_);
}

TrajectoryRecorder::Menu TrajectoryRecorder::MenuState() const {
    switch (state_) {
    case RecorderState::Recording:
        return {false, true, false, false, false};
    case RecorderState::Stopped:
        return {false, false, true, true, false};
    default:
        return {true, false, false, false, true};
    }
}

std::vector<std::string> ParallaxTrajectory(const std::vector<std::string>& reference, const ParallaxOptions& o) {
    std::vector<std::string> lines;
    for (const std::string& line : reference) {
        if (line.find("//") != std::string::npos) {
            lines.push_back(line);
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<TrajectoryEntry> parsed = ParseTrajectory(line);
        if (parsed.empty())
            continue;
        const TrajectoryEntry& p = parsed.front();
        int64_t x, y, w, h;
        if (o.yIsYPlusH) {
            w = std::min<int64_t>(2 * int64_t{p.width}, 200);
            h = p.height / 2;
            x = p.x - (w > 150 ? 20 : 0);
            y = h + 200 + (w > 160 ? 20 : 0);
        } else {
            x = int64_t{p.x} + o.addX + (o.addWToX ? p.width : 0);
            y = int64_t{p.y} + o.addY + (o.addHToY ? p.height : 0);
            w = int64_t{p.width} + o.addW;
            h = int64_t{p.height} + o.addH;
        }
        if (o.negativeToZero) {
            for (int64_t* v : {&x, &y, &w, &h})
                *v = std::max<int64_t>(*v, 0);
        }
        lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                        std::to_string(h) + ",-1");
    }
    return lines;
}

std::vector<std::string> LineTrajectory(const LineOptions& o) {
    constexpr size_t kMaxPoints = 100000;
    const int64_t stepX = o.stepX == 0 ? 1 : std::llabs(o.stepX);
    const int64_t stepY = o.stepY == 0 ? 1 : std::llabs(o.stepY);
    int64_t x = o.startX, y = o.startY;
    std::vector<std::string> lines;
    auto emit = [&] {
        lines.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(o.startW) + "," +
                        std::to_string(o.startH) + ",-1");
    };
    auto toward = [](int64_t value, int64_t end, int64_t step) {
        return value < end ? std::min(value + step, end) : std::max(value - step, end);
    };
    while ((x != o.endX || y != o.endY) && lines.size() + 1 < kMaxPoints) {
        emit();
        y = toward(y, o.endY, stepY);
        x = toward(x, o.endX, stepX);
    }
    emit();
    return lines;
}

void ApplyListShape(std::vector<ListItem>& items, size_t selected, ListShape shape, int amplitude, int yOffset,
                    bool freeMode, int resolutionX) {
    if (items.empty())
        return;
    const ListItem s = items[std::min(selected, items.size() - 1)];
    auto half = [](int64_t value) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(value) / 2.0)); };
    // Computed wide and held to the layout pixel range, whatever the fields hold.
    auto bound = [](int64_t value) {
        return BoundLayoutPixels(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
    };
    const int64_t p = amplitude;
    for (size_t i = 0; i < items.size(); ++i) {
        ListItem& item = items[i];
        const int64_t index = static_cast<int64_t>(i);
        switch (shape) {
        case ListShape::SameSize:
            item.width = s.width;
            item.height = s.height;
            break;
        case ListShape::AlignLeft:
            item.x = s.x;
            break;
        case ListShape::AlignRight:
            item.x = bound(int64_t{s.x} + s.width - item.width);
            break;
        case ListShape::AlignCenter:
            item.x = bound(s.x + half(s.width) - half(item.width));
            break;
        case ListShape::DiagonalBackslash:
            item.x = bound(index * p);
            break;
        case ListShape::DiagonalSlash:
            item.x = bound(int64_t{resolutionX} - items[0].width - index * p);
            break;
        case ListShape::Sinus:
            item.x = bound(p - static_cast<int64_t>(std::nearbyint(static_cast<double>(p) * std::sin(static_cast<double>(index)))));
            break;
        }
    }
    if (shape == ListShape::DiagonalBackslash || shape == ListShape::DiagonalSlash || shape == ListShape::Sinus) {
        items[0].y = 0;
        if (freeMode)
            for (size_t i = 1; i < items.size(); ++i)
                items[i].y = bound(int64_t{items[i - 1].y} + yOffset);
    }
}

std::string ListItemsText(const std::vector<ListItem>& items, bool freeMode) {
    std::string text;
    for (const ListItem& item : items) {
        if (freeMode)
            text += std::to_string(item.x) + "," + std::to_string(item.y) + "," + std::to_string(item.width) + "," +
                    std::to_string(item.height) + ";";
        else
            text += std::to_string(item.x) + ",";
    }
    return text;
}

} // namespace quelix
