#include "frontend/display/media/picture_cache.h"

#include "frontend/display/media/media_texts.h"

namespace quelix {

namespace {
// Remembered failures cost a path each; a folder of thousands of broken files stays bounded.
constexpr size_t kMaxEntries = 4096;
// What an entry costs beyond its pixels.
constexpr size_t kEntryOverhead = 256;
} // namespace

void PictureCache::Refuse(std::string_view path, std::string_view why) {
    log_.Write(std::string(texts::kPictureFailedPrefix) + std::string(path) + ": " + std::string(why) + "\r\n");
}

std::shared_ptr<const Picture565> PictureCache::Load(std::string_view path) {
    const std::optional<int64_t> modified = files_.ModifiedTime(path);
    const std::string key(path);
    if (auto found = entries_.find(key); found != entries_.end()) {
        if (found->second->modified == modified) {
            order_.splice(order_.begin(), order_, found->second);
            return found->second->picture;
        }
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
        entries_.erase(found);
    }

    ++decodes_;
    std::shared_ptr<const Picture565> picture;
    std::optional<std::string> fileBytes = modified ? files_.ReadFile(path, ReadLimit::kPicture) : std::nullopt;
    if (!fileBytes) {
        Refuse(path, texts::kPictureMissing);
    } else if (fileBytes->empty()) {
        Refuse(path, texts::kPictureEmpty);
    } else if (auto size = AnnouncedPictureSize(*fileBytes);
               size && !WithinPictureBudget(size->width, size->height)) {
        Refuse(path, std::string(texts::kPictureTooLarge) + " (" + std::to_string(size->width) + " by " +
                         std::to_string(size->height) + " pixels)");
    } else {
        std::optional<Picture565> decoded = decoder_.Decode(*fileBytes);
        if (decoded && decoded->width > 0 && decoded->height > 0 &&
            decoded->pixels.size() >= static_cast<size_t>(decoded->width) * decoded->height)
            picture = std::make_shared<const Picture565>(std::move(*decoded));
        else
            Refuse(path, texts::kPictureUndecodable);
    }
    // A missing file is not remembered: it may be written at any time and costs no decoding.
    if (!modified)
        return picture;
    Entry entry{key, modified, picture, kEntryOverhead};
    if (picture)
        entry.bytes += picture->pixels.size() * sizeof(uint16_t);
    // A picture larger than the whole cache is handed out but not kept.
    if (entry.bytes > maxBytes_)
        return picture;
    order_.push_front(std::move(entry));
    entries_[key] = order_.begin();
    bytes_ += order_.front().bytes;
    Evict();
    return picture;
}

void PictureCache::Evict() {
    while ((bytes_ > maxBytes_ || entries_.size() > kMaxEntries) && order_.size() > 1) {
        Entry& last = order_.back();
        bytes_ -= last.bytes;
        entries_.erase(last.path);
        order_.pop_back();
    }
}

void PictureCache::Clear() {
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

} // namespace quelix
