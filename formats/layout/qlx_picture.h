#pragma once
// Scrambled pictures (".qlx"): the bytes of a picture file, each lowered by a fixed 8-bit offset.
// Reading adds the offset back. Files made elsewhere with another offset are recognised by the
// picture signature (PNG, JPEG, BMP) they decode to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

inline constexpr uint8_t kQlxOffset = 0x5A;

// plain = stored + offset, byte by byte.
std::string DescrambleQlx(std::string_view stored, uint8_t offset = kQlxOffset);
// stored = plain - offset.
std::string ScrambleQlx(std::string_view plain, uint8_t offset = kQlxOffset);

// Whether the bytes begin with a PNG, JPEG or BMP signature.
bool HasPictureSignature(std::string_view plain);

// The offset to read a ".qlx" with: ours when it gives a picture signature, else the one that gives a
// PNG, JPEG or BMP signature (in that order), else nothing.
std::optional<uint8_t> InferQlxOffset(std::string_view stored);

} // namespace quelix
