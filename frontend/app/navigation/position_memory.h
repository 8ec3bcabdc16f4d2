#pragma once
// The position memory file: the configuration path + ".mem", ten bytes, little-endian: the list
// view's top (signed, 4 bytes), its cursor (unsigned, 4 bytes) and LAYOUTORIENTATION (signed,
// 2 bytes). It brings the selection back after a game or a restart.
#include "platform/file_system.h"
#include "platform/log.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

struct StoredPosition {
    int32_t top = 0;
    uint32_t cursor = 0;
    int16_t orientation = 1;
    bool operator==(const StoredPosition&) const = default;
};

inline constexpr size_t kPositionMemorySize = 10;

std::string PositionMemoryPath(std::string_view configPath);

// The values a file holds; those it is too short for keep their defaults (top 0, cursor 0,
// orientation 1). Bytes past the tenth are ignored.
StoredPosition DecodePositionMemory(std::string_view bytes);
std::string EncodePositionMemory(const StoredPosition& position);

// Reads configPath + ".mem". Missing: the defaults. Present but unreadable (or not a plain file, or
// absurdly large): the defaults, and kPositionMemoryProblem goes to the log.
StoredPosition ReadPositionMemory(FileSystem& files, DebugOutput& log, std::string_view configPath);
// Writes configPath + ".mem" whole (through a temporary file); false, with a log line, when it fails.
bool WritePositionMemory(FileSystem& files, DebugOutput& log, std::string_view configPath,
                         const StoredPosition& position);

} // namespace quelix
