#include "formats/config/config_pointer_writer.h"

namespace quelix {

std::string FormatConfigPointer(std::string_view configurationPath) {
    std::string text = "ConfigName=";
    text += configurationPath;
    text += "\r\n";
    return text;
}

} // namespace quelix
