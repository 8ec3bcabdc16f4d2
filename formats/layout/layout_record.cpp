/*
 * Holds the tables that map layout-file names to records: the 39 object names with their kind
 * indexes, and the property table that binds each key to an int or string member of LayoutRecord
 * through a member pointer. Each lookup builds its hash map once, on first use, over views of
 * static storage, so the views and pointers it returns stay valid for the life of the program.
 * ColourKey565 turns a Windows colour into a 5-6-5 pixel, and LayoutPropertyText turns a field
 * back into the text a file would hold.
 */
#include "formats/layout/layout_record.h"

#include "platform/text.h"

#include <algorithm>
#include <unordered_map>

namespace quelix {

// The position of a name fixes its kind index and has to match LayoutKind: "snap" is 0, "layout"
// 10, "clickzone1" 11 and "reflection7" 38.
const std::array<std::string_view, kLayoutObjectCount> kLayoutObjectNames = {
    "snap",        "listtxt",     "list",        "marquee",     "info",        "custom0",     "custom1",
    "custom2",     "custom3",     "custom4",     "layout",      "clickzone1",  "clickzone2",  "clickzone3",
    "clickzone4",  "clickzone5",  "clickzone6",  "clickzone7",  "image1",      "image2",      "image3",
    "image4",      "image5",      "image6",      "image7",      "scrolltext1", "scrolltext2", "scrolltext3",
    "scrolltext4", "scrolltext5", "scrolltext6", "scrolltext7", "reflection1", "reflection2", "reflection3",
    "reflection4", "reflection5", "reflection6", "reflection7",
};

int LayoutObjectIndex(std::string_view lowerName) {
    // Built on the first call; the keys are views of the literals in kLayoutObjectNames. Matching
    // is exact, so "SNAP" gives -1 and callers must lower the name first.
    static const std::unordered_map<std::string_view, int> byName = [] {
        std::unordered_map<std::string_view, int> map;
        for (int i = 0; i < kLayoutObjectCount; ++i)
            map.emplace(kLayoutObjectNames[i], i);
        return map;
    }();
    auto found = byName.find(lowerName);
    return found == byName.end() ? -1 : found->second;
}

uint16_t ColourKey565(int32_t windowsColour) {
    // Unsigned, so the shifts work on the bit pattern even for a negative value. Example
    // 0x00FF8040: red 0x40, green 0x80 and blue 0xFF give (8 << 11) | (32 << 5) | 31 = 0x441F. The
    // low bits and the byte above blue are dropped.
    const uint32_t colour = static_cast<uint32_t>(windowsColour);
    const uint32_t red = colour & 0xFF;
    const uint32_t green = (colour >> 8) & 0xFF;
    const uint32_t blue = (colour >> 16) & 0xFF;
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

void ResetLayoutRecord(LayoutRecord& record) {
    // Assigning a value-initialised record restores every default, such as textalign "left", and
    // empties the trajectory and row vectors.
    record = LayoutRecord{};
}

namespace {

using R = LayoutRecord;
// Short aliases keep each table row on one line.
constexpr auto I = PropertyType::Int;
constexpr auto F = PropertyType::Flag;
constexpr auto S = PropertyType::String;

// Str leaves intField null and the int helpers leave stringField null, so type decides which
// member pointer is valid. Int and Flag differ only in type, and only Pixels sets the bit that
// clamps the value.
LayoutProperty Int(std::string_view key, int32_t R::*field) {
    return {key, I, field, nullptr};
}
LayoutProperty Pixels(std::string_view key, int32_t R::*field) {
    return {key, I, field, nullptr, true};
}
LayoutProperty Flag(std::string_view key, int32_t R::*field) {
    return {key, F, field, nullptr};
}
LayoutProperty Str(std::string_view key, std::string R::*field) {
    return {key, S, nullptr, field};
}

} // namespace

const std::vector<LayoutProperty>& LayoutProperties() {
    // Built once and never changed afterwards, so the element addresses that FindLayoutProperty
    // hands out stay valid. Mixed-case keys such as "hasSelection" are matched after lowering.
    // Keys containing an underscore, such as "font_sizex", still match, because ApplyLayoutLine
    // splits only at the first underscore.
    static const std::vector<LayoutProperty> properties = {
        Str("imagefilename", &R::imagefilename),
        Str("selectionfilename", &R::selectionfilename),
        Pixels("top", &R::top),
        Pixels("left", &R::left),
        Pixels("width", &R::width),
        Pixels("height", &R::height),
        Pixels("srctop", &R::srctop),
        Pixels("srcleft", &R::srcleft),
        Pixels("srcwidth", &R::srcwidth),
        Pixels("srcheight", &R::srcheight),
        Str("text", &R::text),
        Pixels("nbitems", &R::nbitems),
        Pixels("font_sizex", &R::font_sizex),
        Pixels("font_sizey", &R::font_sizey),
        Int("alpha", &R::alpha),
        Int("alphaselection", &R::alphaselection),
        Str("fontname", &R::fontname),
        Int("font_color", &R::font_color),
        Flag("visible", &R::visible),
        Pixels("speed", &R::speed),
        Int("scroll", &R::scroll),
        Int("layer", &R::layer),
        Flag("dynamik", &R::dynamik),
        Flag("hasSelection", &R::hasSelection),
        Pixels("selectionpos", &R::selectionpos),
        Flag("fixselection", &R::fixselection),
        Int("selectionforeground", &R::selectionforeground),
        Pixels("offset", &R::offset),
        Flag("includeoffset", &R::includeoffset),
        Flag("includehorizontaloffset", &R::includehorizontaloffset),
        Str("dynamicoffset", &R::dynamicoffset),
        Str("imagemaskfilename", &R::imagemaskfilename),
        Str("selectionmaskfilename", &R::selectionmaskfilename),
        Flag("useselectionmask", &R::useselectionmask),
        Flag("useimagemask", &R::useimagemask),
        Str("listitemspositions", &R::listitemspositions),
        Flag("listfreemode", &R::listfreemode),
        Flag("listfontdef", &R::listfontdef),
        Str("listfontdefinitions", &R::listfontdefinitions),
        Str("textalign", &R::textalign),
        Str("action", &R::action),
        Flag("listalphadef", &R::listalphadef),
        Str("listalphadefinitions", &R::listalphadefinitions),
        Pixels("listhseloffset", &R::listhseloffset),
        Pixels("listvseloffset", &R::listvseloffset),
        Pixels("listrseloffset", &R::listrseloffset),
        Pixels("listbseloffset", &R::listbseloffset),
        Int("displayevent", &R::displayevent),
        Int("nbcharbyrow", &R::nbcharbyrow),
        Pixels("bitmapfontwitdth", &R::bitmapfontwitdth),
        Pixels("bitmapfontheight", &R::bitmapfontheight),
        Pixels("txtscrollspeed", &R::txtscrollspeed),
        Str("defaultext", &R::defaultext),
        Str("datfile", &R::datfile),
        Flag("blink", &R::blink),
        Int("visibleblink", &R::visibleblink),
        Int("hiddenblink", &R::hiddenblink),
        Flag("usetrajectory", &R::usetrajectory),
        Flag("trajectoryignoreresize", &R::trajectoryignoreresize),
        Flag("trajectoryonepass", &R::trajectoryonepass),
        Int("trajectorystartindex", &R::trajectorystartindex),
        Int("trajectoryreplication", &R::trajectoryreplication),
        Int("trajectoryreplicationindex", &R::trajectoryreplicationindex),
        Str("trajectoryfile", &R::trajectoryfile),
        Int("trajectorydelay", &R::trajectorydelay),
        Pixels("trajectoryxtoadd", &R::trajectoryxtoadd),
        Pixels("trajectoryytoadd", &R::trajectoryytoadd),
        Flag("mirrored", &R::mirrored),
        Flag("flipped", &R::flipped),
        Flag("gradualmask", &R::gradualmask),
        Int("txtscrolldelay", &R::txtscrolldelay),
        Int("scrolldelay", &R::scrolldelay),
        Flag("usetransparentcolor", &R::usetransparentcolor),
    };
    return properties;
}

const LayoutProperty* FindLayoutProperty(std::string_view key) {
    // Keys are short; a key longer than every property cannot match, so it is not even lowered.
    constexpr size_t kLongest = 32;
    // The lowered copies own the characters that the map's keys view. The vector is complete
    // before the map is built from it and never changes.
    static const std::vector<std::string> lowered = [] {
        std::vector<std::string> keys;
        for (const LayoutProperty& property : LayoutProperties())
            keys.push_back(LowerCase1252(property.key));
        return keys;
    }();
    // Initialised after lowered, on the same first call, following declaration order.
    static const std::unordered_map<std::string_view, const LayoutProperty*> byKey = [] {
        std::unordered_map<std::string_view, const LayoutProperty*> map;
        for (size_t i = 0; i < lowered.size(); ++i)
            map.emplace(lowered[i], &LayoutProperties()[i]);
        return map;
    }();
    // Checked before copying into the 32-byte buffer, which a longer key would overrun.
    if (key.size() > kLongest)
        return nullptr;
    char lower[kLongest];
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        // The same lowering as the table, so "HASSELECTION" and "hasselection" both find
        // hasSelection.
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : LowerChar1252(c);
    }
    auto found = byKey.find(std::string_view(lower, key.size()));
    return found == byKey.end() ? nullptr : found->second;
}

std::string LayoutPropertyText(const LayoutRecord& record, const LayoutProperty& property) {
    // Strings are returned as stored and ints in decimal, so a yes flag comes out as "-1".
    if (property.type == PropertyType::String)
        return record.*property.stringField;
    return std::to_string(record.*property.intField);
}

} // namespace quelix
