#pragma once
// The start-up pointer "config.quelix" as the configuration manager writes it: the single line
// "ConfigName=" + the configuration's path, unchanged (ReadConfigPointer reads it back).
#include <string>
#include <string_view>

namespace quelix {

std::string FormatConfigPointer(std::string_view configurationPath);

} // namespace quelix
