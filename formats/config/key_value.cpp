/*
 * Converts between key=value text and KeyValue pairs: splitting upper-cases the key and copies the
 * value, formatting ends each pair with CR LF, and WriteKeyValueFile passes that text to
 * FileSystem::WriteFile.
 */
#include "formats/config/key_value.h"

#include "platform/file_system.h"

namespace quelix {

KeyValue SplitKeyValueLine(std::string_view line) {
    const size_t equals = line.find('=');
    // Without "=", the whole line serves as both the upper-cased key and the verbatim value, so
    // "Abc" gives key "ABC" and value "Abc".
    if (equals == std::string_view::npos)
        return {UpperCase1252(line), std::string(line)};
    return {UpperCase1252(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

std::vector<KeyValue> ParseKeyValueLines(std::string_view text) {
    std::vector<KeyValue> pairs;
    ForEachKeyValue(text, [&](std::string key, std::string_view value) {
        pairs.push_back({std::move(key), std::string(value)});
    });
    return pairs;
}

std::string FormatKeyValueLines(const std::vector<KeyValue>& pairs) {
    std::string text;
    for (const KeyValue& pair : pairs) {
        text += pair.key;
        text += '=';
        text += pair.value;
        text += "\r\n";
    }
    return text;
}

bool WriteKeyValueFile(FileSystem& files, std::string_view path, const std::vector<KeyValue>& pairs) {
    return files.WriteFile(path, FormatKeyValueLines(pairs));
}

} // namespace quelix
