#pragma once
// Decoded pictures kept by path and the file's modification time, so that a picture shown again (the
// snapshot of a game the player comes back to, a zone's replacement picture) is not decoded again;
// a file written since is. The cache holds at most maxBytes of pixels, dropping the pictures used
// longest ago. A file that does not give a picture is said once in the log, with why, and remembered
// as such until it changes.
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelix {

inline constexpr size_t kDefaultPictureCacheBytes = size_t{48} << 20;

class PictureCache {
public:
    PictureCache(FileSystem& files, PictureDecoder& decoder, DebugOutput& log,
                 size_t maxBytes = kDefaultPictureCacheBytes)
        : files_(files), decoder_(decoder), log_(log), maxBytes_(maxBytes) {}

    // The picture, or null when the file is missing, empty, too large or no picture. The picture
    // stays valid for as long as the caller holds it, even once the cache has dropped it.
    std::shared_ptr<const Picture565> Load(std::string_view path);

    void Clear();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    // Files decoded (or tried) so far: a picture served from the cache adds nothing.
    size_t Decodes() const { return decodes_; }

private:
    struct Entry {
        std::string path;
        std::optional<int64_t> modified;
        std::shared_ptr<const Picture565> picture; // null: the file gives no picture
        size_t bytes = 0;
    };
    void Evict();
    void Refuse(std::string_view path, std::string_view why);

    FileSystem& files_;
    PictureDecoder& decoder_;
    DebugOutput& log_;
    size_t maxBytes_;
    size_t bytes_ = 0;
    size_t decodes_ = 0;
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

} // namespace quelix
