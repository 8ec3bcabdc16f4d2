#pragma once
// The fixed texts and file names of layouts of the old fixed-element kind, so tests compare against
// the same constants.
#include <string_view>

namespace quelix::legacy_texts {

// The check made when such a layout is activated: each problem is one line ending in CR LF.
inline constexpr std::string_view kDoesNotExist = " does not exist.\r\n";
inline constexpr std::string_view kFullListMissing = "FullList.txt does not exist.\r\n";
inline constexpr std::string_view kNoScreenSaverPicture = " no Picture found.\r\n";
inline constexpr std::string_view kCheckFooter = "Please check your Config File using QuelixManager.exe.";
inline constexpr std::string_view kMessageTitle = "Quelix";

// Files of the layout folder.
inline constexpr std::string_view kBackground = "Layout.png";
inline constexpr std::string_view kBackgroundVideo = "Layout.avi";
inline constexpr std::string_view kPictureListBar = "Selection.png";
inline constexpr std::string_view kTextListBar = "ListSelection.png";
inline constexpr std::string_view kTextListBackground = "ListBkGround.png";
inline constexpr std::string_view kMissingSnapShot = "MissingSnapShot.png";
inline constexpr std::string_view kMissingMarquee = "MissingMarquee.png";
inline constexpr std::string_view kMissingCustom1 = "MissingCustom1.png";
inline constexpr std::string_view kMissingCustom2 = "MissingCustom2.png";
inline constexpr std::string_view kCustom3 = "Custom3.png";
inline constexpr std::string_view kCustom4 = "Custom4.png";
inline constexpr std::string_view kCustom0 = "Custom0.png";
inline constexpr std::string_view kIntroSound = "intro.wav";

// One log line for a value the drawing cannot use (the element is skipped); the value follows.
inline constexpr std::string_view kSkippedPrefix = "Legacy layout: skipped ";

} // namespace quelix::legacy_texts
