#pragma once
// One layout object as the layout file describes it, the layout-wide values, and the per-key
// assignment that the reader, the script object and the editor share. Flags are ints where -1 is yes
// and 0 is no, as the editor writes them; the tests that readers apply are given where they matter.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

inline constexpr int kLayoutObjectCount = 39;
inline constexpr int kLayoutLayerCount = 39;

// Object names by kind index; the name fixes the record's slot.
extern const std::array<std::string_view, kLayoutObjectCount> kLayoutObjectNames;
// The kind index of a lower-case object name, or -1.
int LayoutObjectIndex(std::string_view lowerName);

enum LayoutKind : int {
    kKindSnap = 0,
    kKindListTxt = 1,
    kKindList = 2,
    kKindMarquee = 3,
    kKindInfo = 4,
    kKindCustom0 = 5,
    kKindCustom1 = 6,
    kKindCustom2 = 7,
    kKindCustom3 = 8,
    kKindCustom4 = 9,
    kKindLayout = 10,
    kKindClickZone1 = 11,  // to 17
    kKindImage1 = 18,      // to 24
    kKindScrollText1 = 25, // to 31
    kKindReflection1 = 32, // to 38
};
inline bool IsClickZone(int kind) {
    return kind >= kKindClickZone1 && kind < kKindClickZone1 + 7;
}
inline bool IsImage(int kind) {
    return kind >= kKindImage1 && kind < kKindImage1 + 7;
}
inline bool IsScrollText(int kind) {
    return kind >= kKindScrollText1 && kind < kKindScrollText1 + 7;
}
inline bool IsReflection(int kind) {
    return kind >= kKindReflection1 && kind < kKindReflection1 + 7;
}
// Objects whose picture scrolls inside its own surface.
inline bool ScrollsInPlace(int kind) {
    return kind == kKindCustom0 || kind == kKindCustom3 || kind == kKindCustom4 || IsImage(kind);
}

// Pixel values of a layout (positions, sizes, offsets, steps, row counts) are held to this range as
// they are read. No screen or surface comes near it, and within it the sums and products that place
// list rows (top + row x (height + offset)) stay within an int.
inline constexpr int32_t kLayoutPixelLimit = 32767;
constexpr int32_t BoundLayoutPixels(int32_t value) {
    return value < -kLayoutPixelLimit ? -kLayoutPixelLimit : value > kLayoutPixelLimit ? kLayoutPixelLimit : value;
}

// How the list moves (the layout-wide value `control`): 1 with the up and down directions, any other
// value with left and right.
enum class ListControl : int32_t { UpDown = 1 };
inline bool MovesUpDown(int32_t control) {
    return control == static_cast<int32_t>(ListControl::UpDown);
}

// In-place scrolling directions (`scroll`); any other value does not scroll.
enum class LayoutScroll : int32_t { Up, Down, Left, Right, UpRight, DownRight, UpLeft, DownLeft };

// Values of the whole layout. The reader only sets what the file names; the caller resets them
// before a read.
struct LayoutGlobals {
    int32_t resolutionx = 640;
    int32_t resolutiony = 480;
    int32_t transparent = 0;     // decimal Windows colour, 0x00BBGGRR
    uint16_t transparentKey = 0; // the same as a 5-6-5 pixel
    int32_t control = 1;
};

// A Windows colour value (red in the low byte) as a 16-bit 5-6-5 pixel.
uint16_t ColourKey565(int32_t windowsColour);

struct TrajectoryPoint {
    int32_t x = 0;
    int32_t y = 0;
};
struct TrajectorySize {
    int32_t width = 0;
    int32_t height = 0;
};

// Parsed entries of the list-valued properties (at most kMaxListEntries each).
struct ListRowPosition {
    int32_t left = 0, top = 0, third = 0, fourth = 0;
};
struct ListRowFont {
    int32_t sizeX = 0, sizeY = 0, colour = 0;
    std::string face;
};

struct LayoutRecord {
    std::string imagefilename;
    std::string selectionfilename;
    int32_t top = 0, left = 0, width = 0, height = 0;
    int32_t srctop = 0, srcleft = 0, srcwidth = 0, srcheight = 0;
    std::string text;
    int32_t nbitems = 0;
    int32_t font_sizex = 0, font_sizey = 0;
    int32_t alpha = 255;
    int32_t alphaselection = 255;
    std::string fontname;
    int32_t font_color = 0;
    int32_t visible = -1;
    int32_t speed = 0;
    int32_t scroll = 0;
    int32_t layer = 0;
    int32_t dynamik = -1;
    int32_t hasSelection = -1;
    int32_t kindIndex = -1; // -1: the file never names the object
    int32_t selectionpos = 0;
    int32_t fixselection = -1;
    int32_t selectionforeground = 0;
    int32_t offset = 0;
    int32_t includeoffset = -1;
    int32_t includehorizontaloffset = -1;
    std::string dynamicoffset;
    std::string imagemaskfilename;
    std::string selectionmaskfilename;
    int32_t useselectionmask = -1;
    int32_t useimagemask = -1;
    std::string listitemspositions;
    int32_t listfreemode = -1;
    int32_t listfontdef = 0;
    std::string listfontdefinitions;
    std::string textalign = "left";
    std::string action;
    int32_t listalphadef = 0;
    std::string listalphadefinitions;
    int32_t listhseloffset = 0, listvseloffset = 0, listrseloffset = 0, listbseloffset = 0;
    int32_t displayevent = 0;
    int32_t nbcharbyrow = 0;
    int32_t bitmapfontwitdth = 0, bitmapfontheight = 0;
    int32_t txtscrollspeed = 0;
    std::string defaultext = "Powered by Quelix Fe";
    std::string datfile;
    int32_t blink = -1;
    int32_t visibleblink = 0, hiddenblink = 0;
    int32_t usetrajectory = 0;
    int32_t trajectoryignoreresize = -1;
    int32_t trajectoryonepass = 0;
    int32_t trajectorystartindex = 0;
    int32_t trajectoryreplication = 1;
    int32_t trajectoryreplicationindex = 1;
    std::string trajectoryfile;
    int32_t trajectorydelay = 0;
    int32_t trajectoryxtoadd = 0, trajectoryytoadd = 0;
    int32_t mirrored = 0, flipped = 0;
    int32_t gradualmask = 0;
    int32_t txtscrolldelay = 0, scrolldelay = 0;
    int32_t usetransparentcolor = -1;

    // Filled while reading: the trajectory and the parsed list-valued properties.
    int32_t trajectoryIndex = 0;
    std::vector<TrajectoryPoint> trajectoryPoints;
    std::vector<TrajectorySize> trajectorySizes;
    std::vector<int32_t> trajectoryValues;
    std::vector<int32_t> rowOffsets;           // dynamicoffset
    std::vector<ListRowPosition> rowPositions; // listitemspositions
    std::vector<ListRowFont> rowFonts;         // listfontdefinitions
    std::vector<int32_t> rowAlphas;            // listalphadefinitions
};

// Back to the defaults of a fresh record. Every field is reset, those without a stated default
// included, so that a layout never inherits values from the one read before it.
void ResetLayoutRecord(LayoutRecord& record);

// The property table: every key of the layout file that the front end reads, in record order.
enum class PropertyType { Int, Flag, String };
struct LayoutProperty {
    std::string_view key; // as the editor spells it ("hasSelection")
    PropertyType type;
    int32_t LayoutRecord::*intField;
    std::string LayoutRecord::*stringField;
    bool pixels = false; // held to kLayoutPixelLimit
};
extern const std::vector<LayoutProperty>& LayoutProperties();
// The property of a key, compared without regard to case; nullptr when it matches nothing.
const LayoutProperty* FindLayoutProperty(std::string_view key);
// The value of a property as the file would hold it.
std::string LayoutPropertyText(const LayoutRecord& record, const LayoutProperty& property);

} // namespace quelix
