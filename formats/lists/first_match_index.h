#pragma once
// A hash index over the positions of a list that answers "the first position whose key equals this",
// exactly as a search from the first entry would. Positions must be inserted in increasing order; a
// key already present keeps its earlier position. The table holds only positions and hash codes and
// asks the owner for the key of a position, so the list's strings are never copied; the stored hash
// code spares reading the list's entries on probes that cannot match.
#include <algorithm>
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
        InsertHashed(position, key, Hash(key), keyOf);
    }

    // Inserts the positions first .. first + count - 1 in order, each as Insert would. The slot of a
    // key a few places ahead is fetched from memory while the current one goes in.
    template <typename KeyOf> void InsertRange(uint32_t first, uint32_t count, const KeyOf& keyOf) {
        Reserve(count_ + count, keyOf);
        constexpr uint32_t kAhead = 8;
        uint32_t hashes[kAhead];
        const size_t mask = slots_.size() - 1;
        for (uint32_t i = 0; i < count + kAhead; ++i) {
            // The hash of key i takes the place of key i - kAhead's, so that one goes in first.
            if (i >= kAhead) {
                uint32_t position = first + i - kAhead;
                InsertHashed(position, keyOf(position), hashes[i % kAhead], keyOf);
            }
            if (i < count) {
                hashes[i % kAhead] = Hash(keyOf(first + i));
                __builtin_prefetch(&slots_[hashes[i % kAhead] & mask]);
            }
        }
    }

private:
    template <typename KeyOf>
    void InsertHashed(uint32_t position, std::string_view key, uint32_t hash, const KeyOf& keyOf) {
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

public:

    template <typename KeyOf> uint32_t Find(std::string_view key, const KeyOf& keyOf) const {
        return FindHashed(key, Hash(key), keyOf);
    }

    // Look-ups of many keys at once (keyCount of them, key(i) gives the i-th): each answer as Find
    // gives it, to answer(i, position). The keys go through in groups whose table slots and stored
    // keys are fetched from memory together, rather than one miss after the other: a title list is
    // megabytes, and each look-up of a whole game list would otherwise wait on memory in turn.
    template <typename KeyOf, typename Key, typename Answer>
    void FindMany(size_t keyCount, const Key& key, const KeyOf& keyOf, const Answer& answer) const {
        constexpr size_t kGroup = 16;
        uint32_t hashes[kGroup];
        uint32_t candidates[kGroup];
        for (size_t first = 0; first < keyCount; first += kGroup) {
            const size_t count = std::min(kGroup, keyCount - first);
            for (size_t i = 0; i < count; ++i) {
                hashes[i] = Hash(key(first + i));
                if (!slots_.empty())
                    __builtin_prefetch(&slots_[hashes[i] & (slots_.size() - 1)]);
            }
            for (size_t i = 0; i < count; ++i) {
                candidates[i] = FirstWithHash(hashes[i]);
                if (candidates[i] != kNone)
                    keyOf.PrefetchEntry(candidates[i]);
            }
            for (size_t i = 0; i < count; ++i) {
                if (candidates[i] != kNone)
                    keyOf.PrefetchKey(candidates[i]);
            }
            for (size_t i = 0; i < count; ++i) {
                std::string_view wanted = key(first + i);
                uint32_t position = candidates[i];
                if (position == kNone || keyOf(position) != wanted)
                    position = position == kNone ? kNone : FindHashed(wanted, hashes[i], keyOf);
                answer(first + i, position);
            }
        }
    }

    template <typename KeyOf> uint32_t FindHashed(std::string_view key, uint32_t hash, const KeyOf& keyOf) const {
        if (slots_.empty())
            return kNone;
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

    static uint32_t Hash(std::string_view key) {
        size_t full = std::hash<std::string_view>{}(key);
        return static_cast<uint32_t>(full ^ (full >> 32));
    }

private:
    struct Slot {
        uint32_t position = 0; // position + 1; 0 is an empty slot
        uint32_t hash = 0;
    };

    // The position of the first slot on the probe path of hash whose stored hash is hash, or kNone.
    uint32_t FirstWithHash(uint32_t hash) const {
        if (slots_.empty())
            return kNone;
        size_t mask = slots_.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& entry = slots_[slot];
            if (entry.position == 0)
                return kNone;
            if (entry.hash == hash)
                return entry.position - 1;
        }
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
