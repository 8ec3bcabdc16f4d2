/*
 * Reads trajectory text into points, writes points back as text, and copies points into a layout
 * record's three parallel arrays. ParseTrajectory walks each line's commas from left to right,
 * reading the leading integer of every field.
 */
#include "formats/layout/trajectory_file.h"

#include "platform/text.h"

namespace quelix {

std::vector<TrajectoryEntry> ParseTrajectory(std::string_view text) {
    std::vector<TrajectoryEntry> points;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || IsCommentLine(line))
            return;
        int32_t values[5] = {0, 0, 0, 0, 0};
        size_t start = 0;
        // A line with fewer than five fields leaves the rest at 0, so "10,20" gives x 10, y 20 and
        // zero size and value. The loop also ends after the fifth field, so any further fields are
        // never read.
        for (int i = 0; i < 5; ++i) {
            // Each field is read from its start to the end of the line; the leading-integer read
            // stops at the next comma.
            values[i] = ParseLeadingInt(line.substr(start));
            const size_t comma = line.find(',', start);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        // Positions and sizes are pixels, held to the layout's range; the value is kept as written.
        points.push_back({BoundLayoutPixels(values[0]), BoundLayoutPixels(values[1]), BoundLayoutPixels(values[2]),
                          BoundLayoutPixels(values[3]), values[4]});
    });
    return points;
}

std::string FormatTrajectory(const std::vector<TrajectoryEntry>& points) {
    std::string text;
    for (const TrajectoryEntry& p : points) {
        text += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
                std::to_string(p.height) + "," + std::to_string(p.value) + ";\r\n";
    }
    return text;
}

void SetTrajectory(LayoutRecord& record, const std::vector<TrajectoryEntry>& points) {
    // Clearing first means the arrays hold only this trajectory, and all three keep the same
    // length, one element per point.
    record.trajectoryPoints.clear();
    record.trajectorySizes.clear();
    record.trajectoryValues.clear();
    record.trajectoryPoints.reserve(points.size());
    record.trajectorySizes.reserve(points.size());
    record.trajectoryValues.reserve(points.size());
    // The flag is read once. When it is set, every size copies the record's width and height and
    // the file's sizes are dropped.
    const bool ignoreResize = record.trajectoryignoreresize != 0;
    for (const TrajectoryEntry& p : points) {
        record.trajectoryPoints.push_back({p.x, p.y});
        if (ignoreResize)
            record.trajectorySizes.push_back({record.width, record.height});
        else
            record.trajectorySizes.push_back({p.width, p.height});
        record.trajectoryValues.push_back(p.value);
    }
}

} // namespace quelix
