#pragma once
// Key-value lists: the title list ("FullList.txt"), the clone list ("clonelist.txt") and the rom-name
// translation file. Pairs stay in file order with upper-cased, trimmed keys; a look-up answers with
// the first pair of that key, or "NOT_FOUND", the one text callers compare with for a missing value.
#include "formats/lists/first_match_index.h"
#include "formats/not_found.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

// kNotFound ("NOT_FOUND") comes from formats/not_found.h.

// A pair to write (FormatKeyValueList) or to compare with.
struct KeyValuePair {
    std::string key; // upper-cased and trimmed
    std::string value;
};

// A pair as a list holds it; the texts live as long as the list is not changed.
struct KeyValueView {
    std::string_view key; // upper-cased and trimmed
    std::string_view value;
};

// How a list file writes its pairs. The reader chooses the form by the fourth line of the file.
enum class KeyValueForm {
    Quoted, // key, then the value between the first double quote and the next
    Spaced, // key, first space, value
};

class KeyValueList {
public:
    KeyValueList() = default;
    // The pairs point into the list's own storage, so a copy re-reads its source text.
    KeyValueList(const KeyValueList& other);
    KeyValueList& operator=(const KeyValueList& other);
    KeyValueList(KeyValueList&& other);
    KeyValueList& operator=(KeyValueList&& other);

    void Clear();
    // Room for this many pairs, so that reading a large file does not grow the list step by step.
    void Reserve(size_t pairs);
    // Appends a pair as given (the key is expected upper-cased already).
    void Append(std::string_view key, std::string_view value);

    const std::vector<KeyValueView>& Pairs() const { return pairs_; }
    size_t Size() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }
    // Moves on at every change, so a holder can tell that the list is still the one it filled.
    uint64_t Generation() const { return generation_; }

    // The value of the first pair whose key equals UpperCase(key) exactly, or "NOT_FOUND".
    std::string_view LookUp(std::string_view key) const;
    // Same, for a key that is already upper-cased (no copy).
    std::string_view LookUpUpper(std::string_view upperKey) const;
    // LookUp of every key, in order, into values (resized to keys.size()). Many keys at once are
    // looked up several times faster than one by one (the list's memory is fetched for a group).
    void LookUpMany(const std::vector<std::string>& keys, std::vector<std::string_view>& values) const;
    // Positions of the pairs whose value equals this text exactly, in file order.
    std::vector<uint32_t> PositionsWithValue(std::string_view value) const;

private:
    friend void TakeKeyValueList(std::string text, KeyValueList& list);

    struct KeyOf {
        const std::vector<KeyValueView>* pairs;
        std::string_view operator()(uint32_t position) const { return (*pairs)[position].key; }
        void PrefetchEntry(uint32_t position) const { __builtin_prefetch(&(*pairs)[position]); }
        void PrefetchKey(uint32_t position) const { __builtin_prefetch((*pairs)[position].key.data()); }
    };
    void AppendView(std::string_view key, std::string_view value);
    // Keeps a text that is not in the file's bytes; the view stays valid until the list changes.
    std::string_view Keep(std::string_view text);

    // The file's bytes, keys upper-cased in place: most pairs point straight into it, so reading a
    // list copies no text. Texts that are not in it (appended pairs, keys that overlap their value)
    // are kept one by one in extra_, whose strings never move.
    std::string text_;
    std::deque<std::string> extra_;
    std::vector<KeyValueView> pairs_;
    FirstMatchIndex index_;
    uint64_t generation_ = 0;
};

// Parses the text of a list file (Windows-1252 bytes, any line ends) into the list, emptied first.
void ParseKeyValueList(std::string_view text, KeyValueList& list);
// Same, taking over the text's storage (no copy of the file's bytes).
void TakeKeyValueList(std::string text, KeyValueList& list);
// Reads the file into the list, emptied first; false (list empty) when the file cannot be read.
bool ReadKeyValueList(FileSystem& fileSystem, std::string_view path, KeyValueList& list);
// `LookUpKey` as the rest of the system names it.
inline std::string_view LookUpKey(const KeyValueList& list, std::string_view key) {
    return list.LookUp(key);
}

// The text of a list file in the given form, one pair per line, CR LF line ends. The quoted form
// writes key, a space and the value in double quotes; a value holding a double quote cannot be
// written in it and is cut there. Files of fewer than four lines are read in the quoted form, so a
// spaced file that short is written with a leading comment line per missing line.
std::string FormatKeyValueList(const std::vector<KeyValuePair>& pairs, KeyValueForm form);
std::string FormatKeyValueList(const std::vector<KeyValueView>& pairs, KeyValueForm form);

} // namespace quelix
