#include "frontend/app/navigation/position_memory.h"

#include "frontend/app/navigation/navigation_texts.h"

namespace quelix {

namespace {

uint32_t ReadLittleEndian(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void AppendLittleEndian(std::string& bytes, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string PositionMemoryPath(std::string_view configPath) {
    return std::string(configPath) + ".mem";
}

StoredPosition DecodePositionMemory(std::string_view bytes) {
    StoredPosition position;
    if (bytes.size() >= 4)
        position.top = static_cast<int32_t>(ReadLittleEndian(bytes, 0, 4));
    if (bytes.size() >= 8)
        position.cursor = ReadLittleEndian(bytes, 4, 4);
    if (bytes.size() >= kPositionMemorySize)
        position.orientation = static_cast<int16_t>(ReadLittleEndian(bytes, 8, 2));
    return position;
}

std::string EncodePositionMemory(const StoredPosition& position) {
    std::string bytes;
    bytes.reserve(kPositionMemorySize);
    AppendLittleEndian(bytes, static_cast<uint32_t>(position.top), 4);
    AppendLittleEndian(bytes, position.cursor, 4);
    AppendLittleEndian(bytes, static_cast<uint16_t>(position.orientation), 2);
    return bytes;
}

StoredPosition ReadPositionMemory(FileSystem& files, DebugOutput& log, std::string_view configPath) {
    FileRead read = files.Read(PositionMemoryPath(configPath), ReadLimit::kSettings);
    if (read.error == FileError::Missing)
        return {};
    if (!read.bytes) {
        log.Write(kPositionMemoryProblem);
        return {};
    }
    return DecodePositionMemory(*read.bytes);
}

bool WritePositionMemory(FileSystem& files, DebugOutput& log, std::string_view configPath,
                         const StoredPosition& position) {
    const std::string path = PositionMemoryPath(configPath);
    if (files.WriteFile(path, EncodePositionMemory(position)))
        return true;
    log.Write(std::string(kPositionMemoryNotWritten) + path + "\r\n");
    return false;
}

} // namespace quelix
