#include "frontend/settings/settings.h"

namespace quelix {

bool Settings::ReadKeys(FileSystem& files, std::string_view path) {
    const bool read = ReadKeysFile(keys, files, path);
    actionKeys = BuildActionKeyTable(keys);
    return read;
}

} // namespace quelix
