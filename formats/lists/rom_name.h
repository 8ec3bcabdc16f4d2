#pragma once
// A rom file name is a rom name, ".", and an extension. Only the last "." separates them, so a.b.zip
// is the rom a.b; every list file and every scan cuts names through these two functions.
#include <string_view>

namespace quelix {

// The name without its last "." and what follows; the whole name when it has no ".".
std::string_view RomNameOf(std::string_view fileName);
// What follows the last "."; empty when the name has no ".".
std::string_view ExtensionOf(std::string_view fileName);

} // namespace quelix
