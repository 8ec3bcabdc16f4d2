#pragma once
// A layout as read, as text: how the file was read, the layout-wide values, every property of the
// 39 records and the draw list. Owners use it to debug a skin; tests compare against it.
#include "formats/layout/layout_reader.h"

#include <string>

namespace quelix {

// Lines end with "\n"; values are shown in UTF-8.
std::string DumpLayout(const LayoutText& text, const LayoutDocument& document);

} // namespace quelix
