#pragma once
// Layouts of the old fixed-element kind: a fixed set of screen elements (background, the selected
// game's snapshot, marquee and two custom zones, three free pictures, the picture list, the text list
// and the information text) on ten layers, set by upper-case keys such as SNAP_TOP. The values are
// kept as read (scripts read and change them by name); what they mean on screen is the drawing's.
#include "formats/layout/layout_scrambling.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// The elements, in the order their keys are listed; the prefix of an element's keys is its name.
enum class LegacyElement : int {
    Snap,
    List,
    Info,
    ListTxt,
    Marquee,
    Custom1,
    Custom2,
    Custom3,
    Custom4,
    Custom0,
    Background,
    Layout, // only LAYOUT_LAYER: the layer of the background
};
inline constexpr int kLegacyElementCount = 12;
// "SNAP", "LIST", ... "LAYOUT".
std::string_view LegacyElementName(LegacyElement element);

// Every value one element can have; which of them a file can set depends on the element (the key
// table). The others keep their defaults and are not shown by the dump.
struct LegacyElementValues {
    int32_t top = 0, left = 0, height = 200, width = 200;
    int32_t alpha = 255;
    int32_t selectionAlpha = 255;
    int32_t nbItems = 5;
    int32_t fontSizeX = 8, fontSizeY = 8;
    std::string fontName;
    int32_t fontColor = 16777215;
    std::string visible = "NO"; // exactly "YES" turns the element on
    int32_t scroll = -1;
    int32_t speed = 0;
    int32_t layer = 0;

    bool On() const { return visible == "YES"; }
};

struct LegacyLayout {
    std::array<LegacyElementValues, kLegacyElementCount> elements;
    int32_t listTxtAlignment = 2;
    int32_t resolutionX = 640, resolutionY = 480;
    int32_t transparentColor = 0;
    // TRANSPARENT_COLOR as a 5-6-5 pixel, with green and blue taking each other's places (skins were
    // tuned on that: 16711935 keys out yellow, 65535 magenta).
    uint16_t transparentKey = 0;
    int32_t orientation = 1;
    std::string layoutForeground = "YES";
    std::string backgroundMusic = "NO";

    LegacyLayout(); // the defaults

    LegacyElementValues& operator[](LegacyElement element) { return elements[static_cast<int>(element)]; }
    const LegacyElementValues& operator[](LegacyElement element) const {
        return elements[static_cast<int>(element)];
    }
};

// The legacy colour key: bits 3..7 of the low byte into bits 11..15, bits 2..7 of the third byte into
// bits 5..10, bits 3..7 of the second byte into bits 0..4.
uint16_t LegacyColourKey565(int32_t windowsColour);

// One key of the table: its full name ("SNAP_TOP"), and whether it holds a number or a text.
struct LegacyKey {
    std::string name;
    bool isText = false;
};
// Every key a legacy layout file can set, element by element in the order of LegacyElement, then the
// layout-wide keys.
const std::vector<LegacyKey>& LegacyKeys();

// By name (compared exactly with the upper-case names; callers upper-case first). Nothing for a name
// that is not a key, or that is not of the kind asked for.
std::optional<int32_t> LegacyIntValue(const LegacyLayout& layout, std::string_view name);
std::optional<std::string> LegacyTextValue(const LegacyLayout& layout, std::string_view name);
// Sets one value as the file does: a number key takes the value's leading integer (0 for text that is
// no number), a text key the whole value. TRANSPARENT_COLOR sets the key pixel too. False for a name
// that is no key.
bool SetLegacyValue(LegacyLayout& layout, std::string_view name, std::string_view value);
// A number for a number key (scripts' SetLayoutProperty); false for an unknown or text key.
bool SetLegacyInt(LegacyLayout& layout, std::string_view name, int32_t value);

// Applies the lines of a legacy layout file (descrambled; the marker line, comments and lines that set
// no key change nothing) over the values in layout, in file order: the key is the text before the
// first "=", upper-cased; a later line for the same key overwrites an earlier one.
void ApplyLegacyLayoutLines(const std::vector<std::string>& lines, LegacyLayout& layout);
// The defaults with the lines applied.
LegacyLayout ReadLegacyLayoutLines(const std::vector<std::string>& lines);

// "KEY=value" for every key in table order, each followed by "\n" (values in UTF-8), and the key pixel.
std::string DumpLegacyLayout(const LegacyLayout& layout);

} // namespace quelix
