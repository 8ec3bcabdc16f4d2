/*
 * Maps the keys of plain legacy layout files onto the fields of a LegacyLayout. BuildTable makes
 * one entry per key name by joining element names with suffixes, each suffix listing the elements
 * it applies to, then adds a layer key for every element and seven layout-wide keys; Table builds
 * this once and Find indexes it by exact name. Resolve turns an entry into a pointer to its field,
 * and every getter, setter, the line reader and the dump go through it. Setting the transparent
 * colour by any route also recomputes transparentKey.
 */
#include "formats/layout/legacy_layout.h"

#include "platform/text.h"

#include <unordered_map>

namespace quelix {

namespace {

using E = LegacyElement;

// Indexed by the numeric value of LegacyElement: BuildTable casts each index back to an element
// and LegacyElementName reads by value, so this order must match the enum.
constexpr std::string_view kElementNames[kLegacyElementCount] = {
    "SNAP", "LIST", "INFO", "LISTTXT", "MARQUEE", "CUSTOM1", "CUSTOM2", "CUSTOM3", "CUSTOM4", "CUSTOM0",
    "BACKGROUND", "LAYOUT",
};

// The first fifteen fields belong to one element, the rest to the whole layout; Resolve answers
// each group only under the matching sign of Entry::element.
enum class Field {
    Top, Left, Height, Width, Alpha, SelectionAlpha, NbItems, FontSizeX, FontSizeY, FontName, FontColor,
    Visible, Scroll, Speed, Layer,
    // Layout-wide.
    ListTxtAlignment, ResolutionX, ResolutionY, TransparentColor, Orientation, LayoutForeground,
    BackgroundMusic,
};

struct Entry {
    std::string name;
    int element = -1; // -1: layout-wide
    Field field;
    bool isText = false;
};

bool Among(E element, const std::vector<E>& set) {
    for (E e : set)
        if (e == element)
            return true;
    return false;
}

// The table order is element by element in enum order, suffixes in the order below, then the
// layer; layout-wide keys come last. LegacyKeys and DumpLegacyLayout keep this order.
std::vector<Entry> BuildTable() {
    const std::vector<E> kRects = {E::Snap,    E::List,    E::Info,    E::ListTxt, E::Marquee,
                                                 E::Custom1, E::Custom2, E::Custom3, E::Custom4, E::Custom0};
    // Unlike kRects, this set lacks INFO, so INFO has no _ALPHA key.
    const std::vector<E> kAlpha = {E::Snap,    E::List,    E::ListTxt, E::Marquee, E::Custom1,
                                                 E::Custom2, E::Custom3, E::Custom4, E::Custom0};
    const std::vector<E> kLists = {E::List, E::ListTxt};
    const std::vector<E> kFonts = {E::Info, E::ListTxt};
    // BACKGROUND appears only here, so it gets _VISIBLE, _SCROLL and _SPEED but no rectangle keys.
    const std::vector<E> kShown = {E::ListTxt,    E::Info,    E::List,    E::Snap,
                                                 E::Background, E::Marquee, E::Custom1, E::Custom2,
                                                 E::Custom3,    E::Custom4, E::Custom0};
    struct Suffix {
        std::string_view text;
        Field field;
        bool isText;
        const std::vector<E>& applies;
    };
    const Suffix suffixes[] = {
        {"_TOP", Field::Top, false, kRects},
        {"_LEFT", Field::Left, false, kRects},
        {"_HEIGHT", Field::Height, false, kRects},
        {"_WIDTH", Field::Width, false, kRects},
        {"_ALPHA", Field::Alpha, false, kAlpha},
        {"_SELECTION_ALPHA", Field::SelectionAlpha, false, kLists},
        {"_NBITEMS", Field::NbItems, false, kLists},
        {"_FONT_SIZEX", Field::FontSizeX, false, kFonts},
        {"_FONT_SIZEY", Field::FontSizeY, false, kFonts},
        {"_FONTNAME", Field::FontName, true, kFonts},
        {"_FONT_COLOR", Field::FontColor, false, kFonts},
        {"_VISIBLE", Field::Visible, true, kShown},
        {"_SCROLL", Field::Scroll, false, kShown},
        {"_SPEED", Field::Speed, false, kShown},
    };
    std::vector<Entry> table;
    for (int i = 0; i < kLegacyElementCount; ++i) {
        const E element = static_cast<E>(i);
        for (const Suffix& suffix : suffixes) {
            // LISTTXT is in every set and gets all fourteen suffixes plus its layer, fifteen keys;
            // LAYOUT is in none and gets only LAYOUT_LAYER.
            if (Among(element, suffix.applies))
                table.push_back({std::string(kElementNames[i]) + std::string(suffix.text), i, suffix.field,
                                 suffix.isText});
        }
        // Every element has a layer, the background's own included (kept, though the background is
        // drawn at LAYOUT_LAYER).
        table.push_back({std::string(kElementNames[i]) + "_LAYER", i, Field::Layer, false});
    }
    table.push_back({"LISTTXT_ALIGNMENT", -1, Field::ListTxtAlignment, false});
    table.push_back({"RESOLUTIONX", -1, Field::ResolutionX, false});
    table.push_back({"RESOLUTIONY", -1, Field::ResolutionY, false});
    table.push_back({"TRANSPARENT_COLOR", -1, Field::TransparentColor, false});
    table.push_back({"ORIENTATION", -1, Field::Orientation, false});
    table.push_back({"LAYOUT_FOREGROUND", -1, Field::LayoutForeground, true});
    table.push_back({"BACKGROUND_MUSIC", -1, Field::BackgroundMusic, true});
    return table;
}

const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = BuildTable();
    return table;
}

const Entry* Find(std::string_view name) {
    // The keys are views of the names held by the static table, which lives until the program
    // ends. Lookup is exact and case-sensitive, and all names are upper case.
    static const std::unordered_map<std::string_view, const Entry*> index = [] {
        std::unordered_map<std::string_view, const Entry*> map;
        for (const Entry& entry : Table())
            map.emplace(entry.name, &entry);
        return map;
    }();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

// The field of an entry in layout; exactly one of the two is non-null.
struct FieldRef {
    int32_t* number = nullptr;
    std::string* text = nullptr;
};

// Every table entry resolves to exactly one non-null pointer, because per-element entries carry
// only the first fifteen fields and layout-wide ones only the rest; the default cases return two
// null pointers.
FieldRef Resolve(LegacyLayout& layout, const Entry& entry) {
    if (entry.element >= 0) {
        LegacyElementValues& v = layout.elements[entry.element];
        switch (entry.field) {
        case Field::Top: return {&v.top};
        case Field::Left: return {&v.left};
        case Field::Height: return {&v.height};
        case Field::Width: return {&v.width};
        case Field::Alpha: return {&v.alpha};
        case Field::SelectionAlpha: return {&v.selectionAlpha};
        case Field::NbItems: return {&v.nbItems};
        case Field::FontSizeX: return {&v.fontSizeX};
        case Field::FontSizeY: return {&v.fontSizeY};
        case Field::FontName: return {nullptr, &v.fontName};
        case Field::FontColor: return {&v.fontColor};
        case Field::Visible: return {nullptr, &v.visible};
        case Field::Scroll: return {&v.scroll};
        case Field::Speed: return {&v.speed};
        case Field::Layer: return {&v.layer};
        default: return {};
        }
    }
    switch (entry.field) {
    case Field::ListTxtAlignment: return {&layout.listTxtAlignment};
    case Field::ResolutionX: return {&layout.resolutionX};
    case Field::ResolutionY: return {&layout.resolutionY};
    case Field::TransparentColor: return {&layout.transparentColor};
    case Field::Orientation: return {&layout.orientation};
    case Field::LayoutForeground: return {nullptr, &layout.layoutForeground};
    case Field::BackgroundMusic: return {nullptr, &layout.backgroundMusic};
    default: return {};
    }
}

void SetNumber(LegacyLayout& layout, const Entry& entry, int32_t value) {
    *Resolve(layout, entry).number = value;
    // Keeps the 16-bit key in step with the colour whichever setter changed it.
    if (entry.field == Field::TransparentColor)
        layout.transparentKey = LegacyColourKey565(value);
}

} // namespace

std::string_view LegacyElementName(LegacyElement element) {
    const int i = static_cast<int>(element);
    // Values outside the element range give "?" rather than reading past the name array.
    return i >= 0 && i < kLegacyElementCount ? kElementNames[i] : std::string_view("?");
}

LegacyLayout::LegacyLayout() {
    // Only these three rectangles and the four visible flags are set here; every other value keeps
    // the default of its member.
    auto rect = [this](E element, int32_t top, int32_t left, int32_t height, int32_t width) {
        LegacyElementValues& v = (*this)[element];
        v.top = top;
        v.left = left;
        v.height = height;
        v.width = width;
    };
    rect(E::Snap, 34, 351, 135, 252);
    rect(E::List, 37, 36, 214, 279);
    rect(E::Info, 266, 42, 42, 235);
    for (E on : {E::Info, E::List, E::Snap, E::Background})
        (*this)[on].visible = "YES";
}

uint16_t LegacyColourKey565(int32_t windowsColour) {
    const auto colour = static_cast<uint32_t>(windowsColour);
    // Packs the top 5 bits of the low byte into bits 11 to 15, the top 6 bits of the third byte
    // into bits 5 to 10 and the top 5 bits of the second byte into bits 0 to 4; 0x00FF00FF gives
    // (31 << 11) | (63 << 5) | 0 = 0xFFE0.
    const uint32_t low = colour & 0xFF, second = (colour >> 8) & 0xFF, third = (colour >> 16) & 0xFF;
    return static_cast<uint16_t>(((low >> 3) << 11) | ((third >> 2) << 5) | (second >> 3));
}

const std::vector<LegacyKey>& LegacyKeys() {
    // Built once, in the table's order, with each key's text flag.
    static const std::vector<LegacyKey> keys = [] {
        std::vector<LegacyKey> out;
        for (const Entry& entry : Table())
            out.push_back({entry.name, entry.isText});
        return out;
    }();
    return keys;
}

std::optional<int32_t> LegacyIntValue(const LegacyLayout& layout, std::string_view name) {
    const Entry* entry = Find(name);
    // An unknown name or one of the other kind gives nullopt, so Resolve is never asked for a
    // pointer of the wrong kind.
    if (!entry || entry->isText)
        return std::nullopt;
    // The cast only lets the shared Resolve be used; the field is read, not written.
    return *Resolve(const_cast<LegacyLayout&>(layout), *entry).number;
}

std::optional<std::string> LegacyTextValue(const LegacyLayout& layout, std::string_view name) {
    const Entry* entry = Find(name);
    if (!entry || !entry->isText)
        return std::nullopt;
    return *Resolve(const_cast<LegacyLayout&>(layout), *entry).text;
}

// An unknown name returns false and changes nothing; numbers go through ParseLeadingInt, text is
// copied whole.
bool SetLegacyValue(LegacyLayout& layout, std::string_view name, std::string_view value) {
    const Entry* entry = Find(name);
    if (!entry)
        return false;
    if (entry->isText)
        *Resolve(layout, *entry).text = std::string(value);
    else
        SetNumber(layout, *entry, ParseLeadingInt(value));
    return true;
}

bool SetLegacyInt(LegacyLayout& layout, std::string_view name, int32_t value) {
    const Entry* entry = Find(name);
    if (!entry || entry->isText)
        return false;
    SetNumber(layout, *entry, value);
    return true;
}

void ApplyLegacyLayoutLines(const std::vector<std::string>& lines, LegacyLayout& layout) {
    for (const std::string& line : lines) {
        // Comment lines and lines without '=' are skipped; a later line for the same key
        // overwrites an earlier one, and unknown keys are ignored.
        if (IsCommentLine(line))
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string_view value(line);
        value.remove_prefix(equals + 1);
        // A file written on Windows and read line by line elsewhere may keep its CR.
        if (!value.empty() && value.back() == '\r')
            value.remove_suffix(1);
        // The key is upper-cased to match the table but not trimmed, so "SNAP_TOP = 5" finds no
        // entry; the value starts after the first '=' and may itself hold '='.
        SetLegacyValue(layout, UpperCase1252(std::string_view(line).substr(0, equals)), value);
    }
}

LegacyLayout ReadLegacyLayoutLines(const std::vector<std::string>& lines) {
    // Keys absent from the lines keep the constructor's defaults.
    LegacyLayout layout;
    ApplyLegacyLayoutLines(lines, layout);
    return layout;
}

std::string DumpLegacyLayout(const LegacyLayout& layout) {
    std::string out;
    for (const Entry& entry : Table()) {
        const FieldRef field = Resolve(const_cast<LegacyLayout&>(layout), entry);
        // One LF-ended line per table entry; text values are converted from code page 1252 to
        // UTF-8, and the transparent colour line also shows its 16-bit key.
        out += entry.name + "=" + (field.text ? Cp1252ToUtf8(*field.text) : std::to_string(*field.number));
        if (entry.field == Field::TransparentColor)
            out += " key565=" + std::to_string(layout.transparentKey);
        out += "\n";
    }
    return out;
}

} // namespace quelix
