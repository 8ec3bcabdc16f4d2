#pragma once
// The legacy layout setting names that scripts read and write by name (trimmed, without regard to
// case), in the spelling the front end keeps them under.
#include <optional>
#include <string_view>

namespace quelix {

// The canonical spelling of a setting GetLayoutProperty answers, or nothing.
std::optional<std::string_view> LayoutPropertyName(std::string_view name);
// The same for SetLayoutProperty, which also takes the text list's font and alignment settings.
std::optional<std::string_view> SettableLayoutPropertyName(std::string_view name);
// The visibility settings SetLayoutPropertyText takes.
std::optional<std::string_view> VisibilityPropertyName(std::string_view name);

} // namespace quelix
