#pragma once
// Texts of the layout reader whose words are fixed: messages and log lines. Tests compare against
// these same constants.
#include <string_view>

namespace quelix::layout_texts {

// Follows the path of a layout file that is missing (message box).
inline constexpr std::string_view kDoesNotExist = " does not exist. \r\n Use QuelixManager.exe.";
// Follows the path of a file that is no layout of either kind: empty, another encoding, or text
// without a single layout key (message box).
inline constexpr std::string_view kNotALayout = " is not a layout file. \r\n Use QuelixLayoutEditor.exe.";
inline constexpr std::string_view kMessageTitle = "QuelixFE";

// Log: a layout scrambled with constants other than ours ("... addend 12 and modulus 7\r\n").
inline constexpr std::string_view kInferredScramblingStart = "Layout written with addend ";
inline constexpr std::string_view kInferredScramblingModulus = " and modulus ";
// Log: "Layout: <property> holds more than 255 entries; the rest is ignored\r\n".
inline constexpr std::string_view kOverflowStart = "Layout: ";
inline constexpr std::string_view kOverflowMiddle = " holds more than ";
inline constexpr std::string_view kOverflowEnd = " entries; the rest is ignored\r\n";
// Log: why a file is no layout ("Layout.cfg: UTF-16 text\r\n" and the like), after its path.
inline constexpr std::string_view kEmptyFile = ": empty file";
inline constexpr std::string_view kUtf16Text = ": UTF-16 text";
inline constexpr std::string_view kNoLayoutKey = ": no layout key";
inline constexpr std::string_view kLineEnd = "\r\n";

} // namespace quelix::layout_texts
