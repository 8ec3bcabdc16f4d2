#pragma once
// The demo cabinet's layout, made with the project's own writer: a 640 by 480 skin with a text list,
// the selected game's snapshot, marquee and information text, a reflection of the snapshot, a star
// that runs round the screen with two trailing copies, a blinking logo, a scrolling stripe, a
// scrolling text and three click zones.
#include "platform/file_system.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct DemoPicture {
    std::string_view name;
    int width;
    int height;
    std::string_view content;
};
// The pictures the layout names, with the size each is drawn at.
const std::vector<DemoPicture>& DemoLayoutPictures();

enum class DemoMotion {
    Animated, // the star runs, the logo blinks, the stripe and the text scroll
    Still,    // the same objects, none moving: what a skin without animation costs
};

// Writes "Layout.cfg" and the star's trajectory "star.trj" into folder. False with error set when a
// file cannot be written.
bool WriteDemoLayout(FileSystem& files, std::string_view folder, std::string* error,
                     DemoMotion motion = DemoMotion::Animated);

} // namespace quelix
