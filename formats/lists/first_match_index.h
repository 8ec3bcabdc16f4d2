#pragma once
// A hash index over the positions of a list that answers "the first position whose key equals this",
// exactly as a search from the first entry would. Positions must be inserted in increasing order; a
// key already present keeps its earlier position. The table holds only positions and hash codes and
// asks the owner for the key of a position, so the list's strings are never copied; the stored hash
// code spares reading the list's entries on probes that cannot match.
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

    // Makes room for this many keys without growing again (a hint; never shrinks).
    template <typename KeyOf> void Reserve(size_t keys, const KeyOf& keyOf) {
        size_t wanted = 16;
        while (wanted < keys * 2)
            wanted *= 2;
        if (wanted > slots_.size())
            Rehash(wanted, keyOf);
    }

    // keyOf(position) gives the key stored at a position.
    template <typename KeyOf> void Insert(uint32_t position, const KeyOf& keyOf) {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(slots_.empty() ? 16 : slots_.size() * 2, keyOf);
        std::string_view key = keyOf(position);
        uint32_t hash = Hash(key);
        size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& entry = slots_[slot];
            if (entry.position == 0) {
                entry = {position + 1, hash};
                ++count_;
                return;
            }
            if (entry.hash == hash && keyOf(entry.position - 1) == key)
                return; // an earlier position already answers for this key
        }
    }

    template <typename KeyOf> uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
        if (slots_.empty())
            return kNone;
        uint32_t hash = Hash(key);
        size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& entry = slots_[slot];
            if (entry.position == 0)
                return kNone;
            if (entry.hash == hash && keyOf(entry.position - 1) == key)
                return entry.position - 1;
        }
    }

    size_t Size() const { return count_; }

private:
    struct Slot {
        uint32_t position = 0; // position + 1; 0 is an empty slot
        uint32_t hash = 0;
    };

    static uint32_t Hash(std::string_view key) {
        size_t full = std::hash<std::string_view>{}(key);
        return static_cast<uint32_t>(full ^ (full >> 32));
    }

    template <typename KeyOf> void Rehash(size_t size, const KeyOf&) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        size_t mask = slots_.size() - 1;
        for (const Slot& entry : old) {
            if (entry.position == 0)
                continue;
            size_t slot = entry.hash & mask;
            while (slots_[slot].position != 0)
                slot = (slot + 1) & mask;
            slots_[slot] = entry;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace quelix
