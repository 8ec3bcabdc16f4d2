#pragma once
// The screen saver's pictures: the names found in its folder, and where one picture is drawn in the
// saver's box (stretched over it, or fitted keeping its proportions).
#include "frontend/display/rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class DebugOutput;
class FileSystem;

// The names (without folder) in `folder` whose extension is `extension` (matched without case), in
// the order the folder lists them. Nothing found leaves `names` as it was (and logs "No Image
// found." with logNothingFound); a listing that broke off logs "Error Browsing ROM Dir" and keeps
// what was found so far.
void CollectSaverNames(FileSystem& files, DebugOutput& log, std::string_view folder, std::string_view extension,
                       std::vector<std::string>& names, bool logNothingFound = true);

// Where a picture of pictureWidth by pictureHeight is drawn in a box at (x, y): stretched over the
// box, or with keepRatio fitted as the saver always fitted it (every conversion keeps the integer
// part; the fitted picture is centred as if the box stood at (0, 0)). Sizes are at least 1.
Rect SaverPictureRect(int pictureWidth, int pictureHeight, int x, int y, int boxWidth, int boxHeight,
                      bool keepRatio);

} // namespace quelix
