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

PictureCache::~PictureCache() {
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PictureCache::DecodeInBackground() {
    if (!worker_.joinable())
        worker_ = std::thread([this] { Work(); });
}

void PictureCache::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job.picture = decoder_.Decode(job.bytes);
        job.bytes.clear();
        lock.lock();
        done_.push_back(std::move(job));
        busy_ = false;
        idle_.notify_all();
    }
}

bool PictureCache::Finished() const {
    std::lock_guard lock(mutex_);
    return !done_.empty();
}

void PictureCache::WaitForDecoding() {
    if (worker_.joinable()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    Collect();
}

void PictureCache::Collect() {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        if (done_.empty())
            return;
        done.swap(done_);
    }
    for (Job& job : done) {
        inFlight_.erase(job.key);
        std::shared_ptr<const Picture565> picture;
        const std::optional<Picture565>& decoded = job.picture;
        if (decoded && decoded->width > 0 && decoded->height > 0 &&
            decoded->pixels.size() >= static_cast<size_t>(decoded->width) * decoded->height)
            picture = std::make_shared<const Picture565>(std::move(*job.picture));
        else
            Refuse(job.key, texts::kPictureUndecodable);
        Store(job.key, job.modified, std::move(picture));
    }
}

std::shared_ptr<const Picture565> PictureCache::Load(std::string_view path) {
    return Get(path, false, nullptr);
}

std::shared_ptr<const Picture565> PictureCache::LoadSoon(std::string_view path, bool* pending) {
    return Get(path, worker_.joinable(), pending);
}

void PictureCache::Prefetch(std::string_view path) {
    // A missing file is no news to anyone: only the picture asked for says it is missing.
    if (!worker_.joinable() || path.empty() || !files_.ModifiedTime(path))
        return;
    bool pending = false;
    Get(path, true, &pending);
}

std::shared_ptr<const Picture565> PictureCache::Get(std::string_view path, bool background, bool* pending) {
    if (pending)
        *pending = false;
    Collect();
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
    if (background && inFlight_.count(key) != 0) {
        if (pending)
            *pending = true;
        return nullptr;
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
    } else if (background) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({key, modified, std::move(*fileBytes), std::nullopt});
        }
        wake_.notify_one();
        inFlight_.insert(key);
        if (pending)
            *pending = true;
        return nullptr;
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
    Store(key, modified, picture);
    return picture;
}

void PictureCache::Store(const std::string& key, std::optional<int64_t> modified,
                         std::shared_ptr<const Picture565> picture) {
    if (auto found = entries_.find(key); found != entries_.end()) {
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
        entries_.erase(found);
    }
    Entry entry{key, modified, std::move(picture), kEntryOverhead};
    if (entry.picture)
        entry.bytes += entry.picture->pixels.size() * sizeof(uint16_t);
    // A picture larger than the whole cache is handed out but not kept.
    if (entry.bytes > maxBytes_)
        return;
    order_.push_front(std::move(entry));
    entries_[key] = order_.begin();
    bytes_ += order_.front().bytes;
    Evict();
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
