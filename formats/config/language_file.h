#pragma once
// The configuration manager's language files ("Q*.LANG"): lines name "=" text, split at the first "=".
// Names are compared exactly (case-sensitive), later lines win, lines without "=" are ignored. The
// texts are Windows-1252 bytes shown as plain text, never as markup.
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelix {

// The file that remembers the chosen language file: one line, the language file's path.
inline constexpr std::string_view kChosenLanguageFileName = "QUELIXMANAGER.LANG";
// The pattern of the language files in the manager's folder.
inline constexpr std::string_view kLanguageFilePattern = "Q*.LANG";

using LanguageTexts = std::unordered_map<std::string, std::string>;

LanguageTexts ParseLanguageFile(std::string_view text);
// The first line of a text (the chosen language file's path), without its line end.
std::string FirstLineOf(std::string_view text);

} // namespace quelix
