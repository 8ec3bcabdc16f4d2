#pragma once
// Trajectory files: one point a line, five integers "x,y,width,height,value" usually ended by ";".
// Each number is read with leading-integer conversion, so ";" and anything after the fifth number are
// ignored. "//" starts a comment line. Points are kept in file order; there is no limit. Positions and
// sizes are held to kLayoutPixelLimit.
#include "formats/layout/layout_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct TrajectoryEntry {
    int32_t x = 0, y = 0, width = 0, height = 0, value = 0;
    bool operator==(const TrajectoryEntry&) const = default;
};

// Empty lines carry no point and are skipped (a blank line at the end of a hand-edited file would
// otherwise send the object to the top-left corner).
std::vector<TrajectoryEntry> ParseTrajectory(std::string_view text);

// The file's text, "x,y,width,height,value;" a line, CR LF ends.
std::string FormatTrajectory(const std::vector<TrajectoryEntry>& points);

// Fills the record's three point arrays from a trajectory's text; with trajectoryignoreresize
// non-zero every point takes the record's own width and height.
void SetTrajectory(LayoutRecord& record, const std::vector<TrajectoryEntry>& points);

} // namespace quelix
