#pragma once
// The list-valued properties: per-row offsets, positions, fonts and opacities, each held as text in
// the layout file. An entry counts only when its terminator follows it; an empty entry ends the list.
#include "formats/layout/layout_record.h"
#include "platform/log.h"

#include <string_view>
#include <vector>

namespace quelix {

// The per-row arrays of the front end hold this many rows; further entries are ignored (with a line
// in the log, naming the property).
inline constexpr size_t kMaxListEntries = 255;

std::vector<int32_t> ParseDynamicOffset(std::string_view text, DebugOutput* log = nullptr);
std::vector<ListRowPosition> ParseListItemsPositions(std::string_view text, DebugOutput* log = nullptr);
std::vector<ListRowFont> ParseListFontDefinitions(std::string_view text, DebugOutput* log = nullptr);
std::vector<int32_t> ParseListAlphaDefinitions(std::string_view text, DebugOutput* log = nullptr);

} // namespace quelix
