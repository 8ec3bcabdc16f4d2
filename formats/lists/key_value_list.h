#pragma once
// Key-value lists: the title list ("FullList.txt"), the clone list ("clonelist.txt") and the rom-name
// translation file. Pairs stay in file order with upper-cased, trimmed keys; a look-up answers with
// the first pair of that key, or "NOT_FOUND", the one text callers compare with for a missing value.
#include "formats/lists/first_match_index.h"
#include "formats/not_found.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

// kNotFound ("NOT_FOUND") comes from formats/not_found.h.

struct KeyValuePair {
    std::string key; // upper-cased and trimmed
    std::string value;
};

// How a list file writes its pairs. The reader chooses the form by the fourth line of the file.
enum class KeyValueForm {
    Quoted, // key, then the value between the first double quote and the next
    Spaced, // key, first space, value
};

class KeyValueList {
public:
    void Clear();
    // Room for this many pairs, so that reading a large file does not grow the list step by step.
    void Reserve(size_t pairs);
    // Appends a pair as given (the key is expected upper-cased already).
    void Append(std::string key, std::string value);

    const std::vector<KeyValuePair>& Pairs() const { return pairs_; }
    size_t Size() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }

    // The value of the first pair whose key equals UpperCase(key) exactly, or "NOT_FOUND".
    std::string_view LookUp(std::string_view key) const;
    // Same, for a key that is already upper-cased (no copy).
    std::string_view LookUpUpper(std::string_view upperKey) const;
    // Positions of the pairs whose value equals this text exactly, in file order.
    std::vector<uint32_t> PositionsWithValue(std::string_view value) const;

private:
    struct KeyOf {
        const std::vector<KeyValuePair>* pairs;
        std::string_view operator()(uint32_t position) const { return (*pairs)[position].key; }
    };
    std::vector<KeyValuePair> pairs_;
    FirstMatchIndex index_;
};

// Parses the text of a list file (Windows-1252 bytes, any line ends) into the list, emptied first.
void ParseKeyValueList(std::string_view text, KeyValueList& list);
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

} // namespace quelix
