#pragma once
// A hash index over the positions of a list that answers "the first position whose key equals this",
// exactly as a search from the first entry would. Positions must be inserted in increasing order; a
// key already present keeps its earlier position. The table holds only 32-bit positions and asks
// the owner for the key of a position, so the list's strings are never copied.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quelix {

class FirstMatchIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    void Clear() {
        slots_.clear();
        count_ = 0;
    }

    // keyOf(position) gives the key stored at a position.
    template <typename KeyOf> void Insert(uint32_t position, const KeyOf& keyOf) {
        if ((count_ + 1) * 2 > slots_.size())
            Grow(keyOf);
        std::string_view key = keyOf(position);
        size_t mask = slots_.size() - 1;
        for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = position + 1;
                ++count_;
                return;
            }
            if (keyOf(slots_[slot] - 1) == key)
                return; // an earlier position already answers for this key
        }
    }

    template <typename KeyOf> uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
        if (slots_.empty())
            return kNone;
        size_t mask = slots_.size() - 1;
        for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            uint32_t stored = slots_[slot];
            if (stored == 0)
                return kNone;
            if (keyOf(stored - 1) == key)
                return stored - 1;
        }
    }

    size_t Size() const { return count_; }

private:
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    template <typename KeyOf> void Grow(const KeyOf& keyOf) {
        std::vector<uint32_t> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        size_t mask = slots_.size() - 1;
        for (uint32_t stored : old) {
            if (stored == 0)
                continue;
            size_t slot = Hash(keyOf(stored - 1)) & mask;
            while (slots_[slot] != 0)
                slot = (slot + 1) & mask;
            slots_[slot] = stored;
        }
    }

    std::vector<uint32_t> slots_; // position + 1; 0 is an empty slot
    size_t count_ = 0;
};

} // namespace quelix
