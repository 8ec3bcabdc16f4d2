/*
 * Produces the bytes of a layout file from a LayoutSource. LayoutPlainLines builds the unscrambled
 * lines in a fixed order, FormatLayout walks them with one running line number k, choosing each
 * line's shift by rule B and inserting empty lines where a shift would create NUL, CR or LF, and
 * WriteLayoutFile hands the joined bytes to the file system only when formatting succeeded. The
 * stored k of every line depends on all the padding inserted before it, so lines cannot be
 * scrambled out of order.
 */
#include "formats/layout/layout_writer.h"

#include "platform/text.h"

#include <cstdio>

namespace quelix {

namespace {

// The keys of one object, in the editor's order and spelling.
constexpr std::string_view kWrittenKeys[] = {
    "imagefilename",
    "selectionfilename",
    "top",
    "left",
    "width",
    "height",
    "srctop",
    "srcleft",
    "srcwidth",
    "srcheight",
    "text",
    "nbitems",
    "font_sizex",
    "font_sizey",
    "alpha",
    "alphaselection",
    "font_color",
    "visible",
    "speed",
    "scroll",
    "layer",
    "dynamik",
    "hasSelection",
    "selectionpos",
    "fixselection",
    "selectionforeground",
    "offset",
    "includeoffset",
    "includehorizontaloffset",
    "dynamicoffset",
    "imagemaskfilename",
    "selectionmaskfilename",
    "useselectionmask",
    "useimagemask",
    "fontname",
    "listfreemode",
    "listitemspositions",
    "textalign",
    "listfontdef",
    "listfontdefinitions",
    "action",
    "listalphadef",
    "listalphadefinitions",
    "displayevent",
    "nbcharbyrow",
    "bitmapfontwitdth",
    "bitmapfontheight",
    "defaultext",
    "datfile",
    "txtscrollspeed",
    "blink",
    "visibleblink",
    "hiddenblink",
    "usetrajectory",
    "trajectoryonepass",
    "trajectoryignoreresize",
    "trajectorystartindex",
    "trajectoryreplication",
    "trajectoryreplicationIndex",
    "trajectoryFile",
    "trajectorydelay",
    "trajectoryxtoadd",
    "trajectoryytoadd",
    "txtscrolldelay",
    "scrolldelay",
    "videosound",
    "usetransparentcolor",
    "listhseloffset",
    "listvseloffset",
    "listrseloffset",
    "listbseloffset",
    "mirrored",
    "flipped",
    "gradualmask",
};
// Ties the key list to the 74 lines per object that the writer's header promises; adding or
// dropping a key fails to compile until this count is changed.
static_assert(std::size(kWrittenKeys) == 74);

// True when no byte of the line, raised by amount modulo 256, turns into NUL, LF or CR, the bytes
// that would cut or end the stored line.
bool Harmless(std::string_view line, uint8_t amount) {
    for (char c : line) {
        const uint8_t stored = static_cast<uint8_t>(static_cast<uint8_t>(c) + amount);
        if (stored == 0 || stored == '\n' || stored == '\r')
            return false;
    }
    return true;
}

// The text before the first '=', or the whole line when it has none; used only to name the key in
// error messages.
std::string KeyOf(std::string_view line) {
    return std::string(line.substr(0, line.find('=')));
}

} // namespace

LayoutSource DefaultLayoutSource() {
    LayoutSource source;
    // Each record's kind index is its own position among the objects.
    for (int i = 0; i < kLayoutObjectCount; ++i)
        source.objects[i].kindIndex = i;
    return source;
}

std::vector<std::string> LayoutPlainLines(const LayoutSource& source) {
    std::vector<std::string> lines;
    // The 5 covers the marker and the four layout-wide lines.
    lines.reserve(5 + kLayoutObjectCount * std::size(kWrittenKeys));
    lines.emplace_back(kLayoutMarkerLine);
    lines.push_back("RESOLUTIONX=" + std::to_string(source.globals.resolutionx));
    lines.push_back("RESOLUTIONY=" + std::to_string(source.globals.resolutiony));
    lines.push_back("Transparent_color=" + std::to_string(source.globals.transparent));
    lines.push_back("Control_type=" + std::to_string(source.globals.control));
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        const LayoutRecord& record = source.objects[i];
        for (std::string_view key : kWrittenKeys) {
            // Each line reads object name, '_', key, '=', value.
            std::string line(kLayoutObjectNames[i]);
            line += '_';
            line += key;
            line += '=';
            // videosound is not held in the record but in the source's own array; every other key
            // is looked up and dereferenced unchecked, so each of them must be a known property.
            if (key == "videosound")
                line += std::to_string(source.videosound[i]);
            else
                line += LayoutPropertyText(record, *FindLayoutProperty(key));
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

LayoutWriteResult FormatLayout(const LayoutSource& source, LayoutScrambling constants) {
    LayoutWriteResult result;
    const std::vector<std::string> plain = LayoutPlainLines(source);
    std::vector<std::string> stored;
    stored.reserve(plain.size() + 16);
    // The marker is stored unscrambled.
    stored.push_back(plain[0]);
    uint32_t k = 1;
    // Rule B amounts repeat every modulus values of k, so modulus consecutive tries see every
    // amount; with modulus 19 a line needs at most 18 padding lines.
    const int tries = constants.modulus > 0 ? constants.modulus : 1;
    for (size_t i = 1; i < plain.size(); ++i) {
        const std::string& line = plain[i];
        if (line.find_first_of("\r\n") != std::string::npos) {
            result.error =
                "The value of " + KeyOf(line) + " holds a line break; a layout file cannot store it.";
            return result;
        }
        int padding = 0;
        // Smallest padding whose amount is harmless: with addend 78, modulus 19 and k = 5 the
        // amount is 83, and if that fails, one padding line moves the line to k = 6 and amount 84.
        while (padding < tries && !Harmless(line, LineShift(ScrambleRule::B, constants, k + padding)))
            ++padding;
        if (padding == tries) {
            result.error = "The value of " + KeyOf(line) +
                           " holds characters that cannot be stored in a scrambled layout line.";
            return result;
        }
        // Padding lines have no bytes, so they need no shift, yet each takes one k value.
        for (int p = 0; p < padding; ++p)
            stored.emplace_back();
        result.paddingLines += padding;
        k += padding;
        std::string scrambled = line;
        ShiftBytes(scrambled, LineShift(ScrambleRule::B, constants, k));
        stored.push_back(std::move(scrambled));
        ++k;
    }
    result.bytes = JoinLines(stored);
    result.ok = true;
    return result;
}

bool WriteLayoutFile(FileSystem& files, std::string_view path, const LayoutSource& source, std::string* error,
                     LayoutScrambling constants) {
    LayoutWriteResult result = FormatLayout(source, constants);
    // A formatting failure returns before any write, so the file is left as it was; error is
    // filled only when a pointer is given.
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    if (!files.WriteFile(path, result.bytes)) {
        if (error)
            *error = "Cannot write " + std::string(path) + ".";
        return false;
    }
    return true;
}

} // namespace quelix
