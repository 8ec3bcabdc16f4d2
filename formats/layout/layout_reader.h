#pragma once
// Reading a layout file. The first line decides the kind; object-format layouts are read here into
// the 39 records and the draw list, legacy layouts are handed on as descrambled lines.
#include "formats/layout/layout_record.h"
#include "formats/layout/layout_scrambling.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct LayoutReadContext {
    FileSystem* files = nullptr; // trajectory files; without one no trajectory loads
    std::string layoutFolder;    // trajectory names are relative to it
    DebugOutput* log = nullptr;  // diagnostics (sub-format overflow, inferred constants)
};

// The descrambled lines of a layout file and how they were read. lines[0] is the first line as stored
// (the marker line when there is one).
struct LayoutText {
    LayoutFileKind kind = LayoutFileKind::LegacyPlain;
    std::vector<std::string> lines;
    LayoutScrambling scrambling = kLayoutScrambling;
    bool inferredScrambling = false; // the file was written with other constants, found from its lines
};
// A UTF-8 byte-order mark before the first line is skipped. A plain file without a single legacy key
// (and an empty one) has the kind NotALayout.
LayoutText DescrambleLayoutText(std::string_view bytes, DebugOutput* log = nullptr);
// Why a file of the kind NotALayout is none, for the log: one of the layout_texts reasons.
std::string_view NotALayoutReason(std::string_view bytes);

struct LayoutDocument {
    LayoutGlobals globals;
    std::array<LayoutRecord, kLayoutObjectCount> objects;
    std::vector<int> drawList; // kind indexes in drawing order: layer by layer, then by kind index
};

// The per-key assignment for one object (the object name already matched). The kind index is stored
// first; an int takes the value's leading integer, a string the whole value. trajectorystartindex
// also sets the current point; trajectoryfile loads the trajectory at once when usetrajectory is
// non-zero at that moment, and a missing file turns usetrajectory off. Returns false when the
// property matches nothing.
bool SetLayoutProperty(LayoutRecord& record, int kindIndex, std::string_view property, std::string_view value,
                       const LayoutReadContext& context);

// One descrambled, non-comment line: "object_property=value" for a record, and independently the
// layout-wide "resolutionx", "resolutiony", "transparent" and "control" by the object-name part.
void ApplyLayoutLine(std::string_view line, LayoutDocument& document, const LayoutReadContext& context);

// Resets the 39 records, applies every line and rebuilds the draw list. The globals are left as they
// were except where the lines set them.
void ReadObjectLayoutLines(const std::vector<std::string>& lines, LayoutDocument& document,
                           const LayoutReadContext& context);

// The whole read of a layout file's bytes: the kind by the first line; for an object-format layout
// the lines are descrambled in one buffer and applied as ReadObjectLayoutLines does (text.lines stays
// empty); for a legacy layout text.lines holds the descrambled lines and the document is untouched.
void ReadLayoutBytes(std::string_view bytes, LayoutText& text, LayoutDocument& document,
                     const LayoutReadContext& context);

// For each layer 0 to 38, the records with a negative `visible` on that layer, in kind-index order.
// A visible record with a negative `gradualmask` gets `alpha` 254 in the table too. Records that the
// file never named stay out of the list.
std::vector<int> BuildDrawList(std::array<LayoutRecord, kLayoutObjectCount>& objects);

} // namespace quelix
