#pragma once
// Writing a layout file as the layout editor does: the marker line, the four layout-wide lines, then
// 74 lines for each of the 39 objects in index order, every line after the marker scrambled by rule B.
#include "formats/layout/layout_record.h"
#include "formats/layout/layout_scrambling.h"
#include "platform/file_system.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// The marker line: key "ZVK", a value beginning with "01" (readers test only those two characters).
inline constexpr std::string_view kLayoutMarkerLine = "ZVK=01QLX";

struct LayoutSource {
    LayoutGlobals globals;
    std::array<LayoutRecord, kLayoutObjectCount> objects;
    std::array<int32_t, kLayoutObjectCount> videosound{}; // kept by the editor, ignored by the front end
};

// A source whose 39 records are the defaults, each with its kind index set.
LayoutSource DefaultLayoutSource();

// The plain lines, marker first, before scrambling.
std::vector<std::string> LayoutPlainLines(const LayoutSource& source);

struct LayoutWriteResult {
    bool ok = false;
    std::string bytes;    // the file, CR LF line ends
    std::string error;    // why nothing was written
    int paddingLines = 0; // empty lines written to give a line a harmless amount
};
// A line whose bytes would become CR, LF or NUL at its own amount is moved to the next amount that
// keeps every byte clear, by writing empty lines before it (they count as lines and name nothing).
// A value holding CR or LF itself, or a line that no amount can carry, is refused.
LayoutWriteResult FormatLayout(const LayoutSource& source, LayoutScrambling constants = kLayoutScrambling);

// Formats and writes the file whole; on failure nothing is written and error says why.
bool WriteLayoutFile(FileSystem& files, std::string_view path, const LayoutSource& source, std::string* error,
                     LayoutScrambling constants = kLayoutScrambling);

} // namespace quelix
