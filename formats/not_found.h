#pragma once
// The front end's one text for a missing value: look-ups return it and callers compare with it exactly.
#include <string_view>

namespace quelix {

inline constexpr std::string_view kNotFound = "NOT_FOUND";

} // namespace quelix
