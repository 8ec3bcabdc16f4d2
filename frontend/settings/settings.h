#pragma once
// The process-wide settings: the active configuration record, and beside it the key map of the keys
// file with the action key table built from it. The key map is read once at start-up and is not part
// of the configuration record, so no configuration reset can clear it.
#include "formats/config/front_end_config.h"
#include "formats/config/keys_file.h"

#include <string_view>

namespace quelix {

class FileSystem;

struct Settings {
    FrontEndConfig config;
    KeyCodes keys;
    ActionKeyTable actionKeys = BuildActionKeyTable(KeyCodes{});

    // Reads the keys file and rebuilds the action key table from it. A missing file keeps the
    // defaults (no message) and returns false.
    bool ReadKeys(FileSystem& files, std::string_view path = kKeysFileName);
};

} // namespace quelix
