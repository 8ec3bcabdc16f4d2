/*
 * Parses the list-valued layout properties from their text. ForEachEntry cuts the text into
 * entries ended by a terminator and hands each to a per-property lambda, Field picks
 * comma-separated parts out of one entry, and PixelsOf bounds a leading integer as a pixel value.
 * The dynamic offset uses the comma itself as terminator, so each of its entries is one number;
 * the other three lists end entries with ';' and split them into fields with ','.
 */
#include "formats/layout/layout_sub_formats.h"

#include "formats/layout/layout_texts.h"
#include "platform/text.h"

#include <string>

namespace quelix {

namespace {

// Calls visit(entry) for each entry ended by `terminator`, stopping at an empty entry, at text
// without a terminator, or after kMaxListEntries entries (the rest is reported once).
template <typename Visit>
void ForEachEntry(std::string_view text, char terminator, std::string_view property, DebugOutput* log,
                  Visit&& visit) {
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(terminator, start);
        // Both cases end the list quietly: "10,20,,30," yields 10 and 20, and "10,20,30" yields
        // only 10 and 20, because the trailing 30 has no terminator.
        if (end == std::string_view::npos || end == start)
            return;
        // Checked before visiting, so at most kMaxListEntries entries are kept, and the log line
        // appears only when a further terminated entry exists; exactly 255 entries log nothing.
        if (count == kMaxListEntries) {
            if (log)
                log->Write(std::string(layout_texts::kOverflowStart) + std::string(property) +
                           std::string(layout_texts::kOverflowMiddle) + std::to_string(kMaxListEntries) +
                           std::string(layout_texts::kOverflowEnd));
            return;
        }
        visit(text.substr(start, end - start));
        ++count;
        start = end + 1;
    }
}

// The n-th comma-separated field of an entry ("" when the entry has fewer).
std::string_view Field(std::string_view entry, int n) {
    // Skips n commas; for "1,2,3", n = 1 gives "2", and n = 3 runs out of commas and gives "".
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const size_t comma = entry.find(',', start);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
    const size_t comma = entry.find(',', start);
    // The last field has no comma after it and runs to the end of the entry.
    return entry.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
}

int32_t PixelsOf(std::string_view text) {
    return BoundLayoutPixels(ParseLeadingInt(text));
}

} // namespace

std::vector<int32_t> ParseDynamicOffset(std::string_view text, DebugOutput* log) {
    std::vector<int32_t> values;
    ForEachEntry(text, ',', "dynamicoffset", log,
                 [&](std::string_view entry) { values.push_back(PixelsOf(entry)); });
    return values;
}

std::vector<ListRowPosition> ParseListItemsPositions(std::string_view text, DebugOutput* log) {
    std::vector<ListRowPosition> rows;
    ForEachEntry(text, ';', "listitemspositions", log, [&](std::string_view entry) {
        // Fields 0 to 3 of the entry fill the row's four members in order, each bounded as pixels.
        rows.push_back({PixelsOf(Field(entry, 0)), PixelsOf(Field(entry, 1)), PixelsOf(Field(entry, 2)),
                        PixelsOf(Field(entry, 3))});
    });
    return rows;
}

std::vector<ListRowFont> ParseListFontDefinitions(std::string_view text, DebugOutput* log) {
    std::vector<ListRowFont> rows;
    ForEachEntry(text, ';', "listfontdefinitions", log, [&](std::string_view entry) {
        // Only the first two fields are bounded as pixels; the third is a plain integer and the
        // fourth is copied as text.
        rows.push_back({PixelsOf(Field(entry, 0)), PixelsOf(Field(entry, 1)), ParseLeadingInt(Field(entry, 2)),
                        std::string(Field(entry, 3))});
    });
    return rows;
}

std::vector<int32_t> ParseListAlphaDefinitions(std::string_view text, DebugOutput* log) {
    std::vector<int32_t> rows;
    ForEachEntry(text, ';', "listalphadefinitions", log,
                 [&](std::string_view entry) { rows.push_back(ParseLeadingInt(Field(entry, 0))); });
    return rows;
}

} // namespace quelix
