/*
 * Maps a name given by a script to its canonical spelling in one of three constant tables,
 * ignoring leading and trailing spaces and letter case. The three public lookups differ only in
 * which tables they search: the settable lookup tries the readable table first and then the
 * settable-only one. Each returned view points into a table with static storage, so it stays valid
 * after the caller's string is gone.
 */
#include "frontend/scripting/layout_property_names.h"

#include "vbscript/builtin_registry.h"

#include <array>

namespace quelix {

namespace {

constexpr std::string_view kReadable[] = {
    "snap_top", "snap_left", "snap_height", "snap_width", "Snap_alpha",
    "list_top", "list_left", "list_height", "list_width", "list_NbItems", "list_alpha", "list_selection_alpha",
    "info_top", "info_left", "info_height", "info_width", "info_font_sizeX", "info_font_sizeY",
    "listtxt_top", "listtxt_left", "listtxt_height", "listtxt_width", "listtxt_NbItems", "listtxt_alpha",
    "listtxt_selection_alpha",
    "marquee_top", "marquee_left", "marquee_height", "marquee_width", "marquee_alpha",
    "custom1_top", "custom1_left", "custom1_height", "custom1_width", "custom1_alpha",
    "custom2_top", "custom2_left", "custom2_height", "custom2_width", "custom2_alpha",
    "custom3_top", "custom3_left", "custom3_height", "custom3_width", "custom3_alpha",
    "custom4_top", "custom4_left", "custom4_height", "custom4_width", "custom4_alpha",
    "custom0_top", "custom0_left", "custom0_height", "custom0_width", "custom0_alpha",
    "listTxt_scroll", "info_scroll", "list_scroll", "snap_scroll", "backGround_scroll", "marquee_scroll",
    "custom1_scroll", "custom2_scroll", "custom3_scroll", "custom4_scroll", "custom0_scroll",
    "listTxt_speed", "info_speed", "list_speed", "snap_speed", "backGround_speed", "marquee_speed",
    "custom1_speed", "custom2_speed", "custom3_speed", "custom4_speed", "custom0_speed",
    "layout_layer", "listTxt_layer", "info_layer", "list_layer", "snap_layer", "backGround_layer",
    "marquee_layer", "custom1_layer", "custom2_layer", "custom3_layer", "custom4_layer", "custom0_layer",
};

constexpr std::string_view kSettableOnly[] = {
    "Listtxt_font_sizeX", "Listtxt_font_sizeY", "Listtxt_alignment", "Listtxt_font_color",
};

constexpr std::string_view kVisibility[] = {
    "snap_visible", "list_visible", "info_visible", "listtxt_visible", "marquee_visible",
    "custom1_visible", "custom2_visible", "custom3_visible", "custom4_visible", "custom0_visible",
};

// Only space characters are removed, not tabs or other whitespace.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A linear scan in which the first match wins. It returns the table's own spelling, so " LIST_TOP
// " gives "list_top".
template <size_t N> std::optional<std::string_view> Find(const std::string_view (&names)[N], std::string_view name) {
    name = Trimmed(name);
    for (std::string_view candidate : names) {
        if (vbs::EqualsNoCase(candidate, name))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> LayoutPropertyName(std::string_view name) {
    return Find(kReadable, name);
}

std::optional<std::string_view> SettableLayoutPropertyName(std::string_view name) {
    // The readable table is searched first, so every name GetLayoutProperty answers can also be
    // set.
    if (auto found = Find(kReadable, name))
        return found;
    return Find(kSettableOnly, name);
}

std::optional<std::string_view> VisibilityPropertyName(std::string_view name) {
    return Find(kVisibility, name);
}

} // namespace quelix
