#pragma once
// Texts of the display device and the sprite engine whose words are fixed: the start-up log, the
// message box and the debug lines. Tests compare against these same constants.
#include <string_view>

namespace quelix::display_texts {

// The display start-up log, rewritten at each start.
inline constexpr std::string_view kLogFile = "QuelixLog.txt";
inline constexpr std::string_view kInitOk = "\r\nInitOK";
inline constexpr std::string_view kSetDisplayMode = "\r\nSetDisplayMode";
inline constexpr std::string_view kCreateSurface = "\rCreateSurface";
inline constexpr std::string_view kCreateSurface2 = "\rCreateSurface2";
inline constexpr std::string_view kUnknownError = "Unknown error";
inline constexpr std::string_view kNoError = "No error";
// A layout whose size no back buffer can hold: "Layout of W by H pixels is too large; frames are
// composed at W by H\r\n" (the second size being the display's).
inline constexpr std::string_view kLayoutBufferTooLarge = "Layout of ";
inline constexpr std::string_view kLayoutBufferFallback = " pixels is too large; frames are composed at ";

inline constexpr std::string_view kInitError =
    "Init Error : If you are under Windows 98 , try to change the Color Depth to "
    "16bit/pixels (64k (65535) colors)\r\n Go Control Panel -> Display -> Parameters";
inline constexpr std::string_view kWindowTitle = "Quelix Front-End";

// Debug lines of sprites, followed by the picture's file name and "\r\n".
inline constexpr std::string_view kSpriteSurfaceError = "*************Error on CreateSurface sprite:";
inline constexpr std::string_view kMaskSurfaceError = "*************Error on CreateSurface m_pSurfaceMask sprite:";
// A picture whose decoded pixels would pass the memory budget: "Picture too large: <file> (W by H
// pixels)\r\n".
inline constexpr std::string_view kPictureTooLarge = "Picture too large: ";

inline constexpr std::string_view kLineEnd = "\r\n";

} // namespace quelix::display_texts
