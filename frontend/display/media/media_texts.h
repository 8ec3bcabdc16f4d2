#pragma once
// The log lines of pictures, sounds and music, named once so that tests compare against the same words.
#include <string_view>

namespace quelix::texts {

// + path + ": " + the library's reason + "\r\n"
inline constexpr std::string_view kSoundFailedPrefix = "Cannot play sound ";
inline constexpr std::string_view kMusicFailedPrefix = "Cannot play music ";
// + path + ": " + reason + "\r\n"; the object's still picture shows instead.
inline constexpr std::string_view kVideoFailedPrefix = "Cannot play video ";
// + path + ": " + reason + "\r\n"; the placeholder stands in for the picture.
inline constexpr std::string_view kPictureFailedPrefix = "Cannot show picture ";
inline constexpr std::string_view kPictureMissing = "missing or unreadable";
inline constexpr std::string_view kPictureEmpty = "empty file";
inline constexpr std::string_view kPictureTooLarge = "larger than a picture may be";
inline constexpr std::string_view kPictureUndecodable = "not a picture, or damaged";

// Written each time the picture list's row cache is loaded again while drawing.
inline constexpr std::string_view kPreloadDone = "ok preload\r\n";
// The picture a picture-list row shows when its entry has none (in the layout folder).
inline constexpr std::string_view kMissingMarqueePicture = "MissingMarquee.png";
// The selection bar's video, in the layout folder: its frames are drawn as the bar of both lists.
inline constexpr std::string_view kSelectionVideo = "selection.avi";
// The frame each tile of the video screen savers' walls is drawn in (beside the program).
inline constexpr std::string_view kVideoZonePicture = "systemLayout\\videozone.png";

} // namespace quelix::texts
