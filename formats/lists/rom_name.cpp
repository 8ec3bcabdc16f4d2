#include "formats/lists/rom_name.h"

namespace quelix {

std::string_view RomNameOf(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

std::string_view ExtensionOf(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
}

} // namespace quelix
