// Trajectory files, then stepping and placing an object along them with start indexes, copy counts
// and copy steps taken from the input's first bytes.
#include "formats/layout/trajectory_file.h"
#include "frontend/display/layout/object_motion.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t knobs[4] = {0, 1, 1, 0};
    const size_t header = std::min(size, sizeof(knobs));
    if (header > 0)
        std::memcpy(knobs, data, header);
    const std::string_view text =
        size > header ? std::string_view(reinterpret_cast<const char*>(data) + header, size - header)
                      : std::string_view();

    const auto points = quelix::ParseTrajectory(text);
    (void)quelix::ParseTrajectory(quelix::FormatTrajectory(points));
    quelix::LayoutObject object;
    object.kindIndex = 18;
    object.usetrajectory = -1;
    object.trajectoryignoreresize = knobs[3] & 1 ? -1 : 0;
    object.trajectoryonepass = knobs[3] & 2 ? -1 : 0;
    object.trajectoryIndex = knobs[0];
    object.trajectoryreplication = knobs[1];
    object.trajectoryreplicationindex = knobs[2];
    object.trajectoryxtoadd = knobs[3];
    quelix::SetTrajectory(object, points);
    quelix::StartMotion(object, 0);
    for (uint32_t now = 1; now < 20; ++now) {
        quelix::AdvanceTrajectory(object, now);
        (void)quelix::CurrentPlacement(object);
        (void)quelix::CopyPlacements(object);
    }
    return 0;
}
