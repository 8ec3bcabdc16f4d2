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
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quelix {

inline constexpr size_t kDefaultPictureCacheBytes = size_t{48} << 20;

class PictureCache {
public:
    PictureCache(FileSystem& files, PictureDecoder& decoder, DebugOutput& log,
                 size_t maxBytes = kDefaultPictureCacheBytes)
        : files_(files), decoder_(decoder), log_(log), maxBytes_(maxBytes) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture, or null when the file is missing, empty, too large or no picture. The picture
    // stays valid for as long as the caller holds it, even once the cache has dropped it.
    std::shared_ptr<const Picture565> Load(std::string_view path);

    // From now on LoadSoon and Prefetch decode on a worker thread (the file is still read on the
    // caller's), so that a new picture never holds a frame up. The decoder must allow decoding on
    // another thread than the caller's.
    void DecodeInBackground();
    bool InBackground() const { return worker_.joinable(); }
    // As Load, but with the background decoder a picture not in the cache is sent to it: null comes
    // back at once with *pending set, and a later call (once Finished() says so) has the picture.
    std::shared_ptr<const Picture565> LoadSoon(std::string_view path, bool* pending);
    // Starts decoding a picture the caller will probably ask for soon (the neighbours' snapshots);
    // nothing without the background decoder, or when it is cached or on its way already.
    void Prefetch(std::string_view path);
    // Whether a picture sent to the background decoder is ready to be taken (by the next LoadSoon).
    bool Finished() const;
    // Pictures sent to the background decoder and not taken yet.
    size_t InFlight() const { return inFlight_.size(); }
    // Waits until the background decoder has nothing left, and takes what it made (tests, benches).
    void WaitForDecoding();

    void Clear();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    // Files decoded (or tried) so far: a picture served from the cache adds nothing.
    size_t Decodes() const { return decodes_; }

private:
    std::shared_ptr<const Picture565> Get(std::string_view path, bool background, bool* pending);
    void Store(const std::string& key, std::optional<int64_t> modified, std::shared_ptr<const Picture565> picture);
    // Takes the background decoder's finished pictures into the cache.
    void Collect();
    void Work();
    struct Job {
        std::string key;
        std::optional<int64_t> modified;
        std::string bytes;
        std::optional<Picture565> picture; // the result
    };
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

    // The background decoder: jobs in, results out, under one lock.
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Job> done_;
    bool busy_ = false;
    bool stop_ = false;
    std::unordered_set<std::string> inFlight_; // the caller's view: sent and not taken yet
};

} // namespace quelix
