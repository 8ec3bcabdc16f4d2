#pragma once
// The key "=" value line syntax shared by the configuration files, the pointer files, the keys file and
// the credits settings: a line whose first two characters are "//" is a comment; any other line is
// split at its first "=", the key upper-cased (Windows-1252), the value kept exactly as written. A line
// without "=" (an empty one too) is both key and value. Nothing is trimmed: 'ROMDIR = x' has the key
// "ROMDIR " and matches nothing.
#include "platform/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

struct KeyValue {
    std::string key; // upper-cased when read
    std::string value;
    bool operator==(const KeyValue&) const = default;
};

// Splits one line that is not a comment. The key is upper-cased.
KeyValue SplitKeyValueLine(std::string_view line);

// Calls visit(key, value) for every line of text that is not a comment, in file order. The key is
// upper-cased (std::string), the value a view into text.
template <typename Visit> void ForEachKeyValue(std::string_view text, Visit&& visit) {
    ForEachLine(text, [&](std::string_view line) {
        if (IsCommentLine(line))
            return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            visit(UpperCase1252(line), line);
            return;
        }
        visit(UpperCase1252(line.substr(0, equals)), line.substr(equals + 1));
    });
}

// Every non-comment line of text as a pair, in file order.
std::vector<KeyValue> ParseKeyValueLines(std::string_view text);

// 'key=value' for each pair, each line ended by CR LF.
std::string FormatKeyValueLines(const std::vector<KeyValue>& pairs);

// Writes the pairs as a whole new file (temporary file and rename). False when the write failed; the
// old file is then untouched.
bool WriteKeyValueFile(FileSystem& files, std::string_view path, const std::vector<KeyValue>& pairs);

} // namespace quelix
