#include "formats/lists/key_value_list.h"

#include "platform/file_system.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quelix {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    size_t end = text.size();
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// Upper-casing through a table: the title list is upper-cased key by key at every activation and
// every look-up upper-cases its key, so this is on the hot path of list building.
const std::array<char, 256>& UpperTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = UpperChar1252(static_cast<char>(i));
        return t;
    }();
    return table;
}

std::string Upper(std::string_view text) {
    const auto& table = UpperTable();
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = table[static_cast<unsigned char>(text[i])];
    return out;
}

// The fourth line of the text (comments and empty lines counted), or nothing when it has fewer.
std::optional<std::string_view> FourthLine(std::string_view text) {
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (line == 4)
            return text.substr(start, end - start);
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    return std::nullopt;
}

void AppendQuoted(std::string_view line, KeyValueList& list) {
    size_t open = line.find('"');
    if (open == std::string_view::npos) {
        list.Append(Upper(Trim(line)), std::string(line));
        return;
    }
    size_t close = line.find('"', open + 1);
    std::string_view value =
        close == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
    list.Append(Upper(Trim(line.substr(0, open))), std::string(value));
}

void AppendSpaced(std::string_view line, KeyValueList& list) {
    size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        std::string_view whole = Trim(line);
        list.Append(Upper(whole), std::string(whole));
        return;
    }
    list.Append(Upper(Trim(line.substr(0, space))), std::string(Trim(line.substr(space + 1))));
}

} // namespace

void KeyValueList::Clear() {
    pairs_.clear();
    index_.Clear();
}

void KeyValueList::Reserve(size_t pairs) {
    pairs_.reserve(pairs);
    index_.Reserve(pairs, KeyOf{&pairs_});
}

void KeyValueList::Append(std::string key, std::string value) {
    pairs_.push_back({std::move(key), std::move(value)});
    index_.Insert(static_cast<uint32_t>(pairs_.size() - 1), KeyOf{&pairs_});
}

std::string_view KeyValueList::LookUpUpper(std::string_view upperKey) const {
    uint32_t position = index_.Find(upperKey, KeyOf{&pairs_});
    return position == FirstMatchIndex::kNone ? kNotFound : std::string_view(pairs_[position].value);
}

std::string_view KeyValueList::LookUp(std::string_view key) const {
    return LookUpUpper(Upper(key));
}

std::vector<uint32_t> KeyValueList::PositionsWithValue(std::string_view value) const {
    std::vector<uint32_t> positions;
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].value == value)
            positions.push_back(i);
    }
    return positions;
}

void ParseKeyValueList(std::string_view text, KeyValueList& list) {
    list.Clear();
    // The fourth line, comments and empty lines counted, decides the form of the whole file.
    // A hint only, capped, so that a file of nothing but line ends does not reserve gigabytes.
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    list.Reserve(std::min<size_t>(lines, 1 << 20));
    auto fourth = FourthLine(text);
    const bool spaced = fourth && fourth->find('"') == std::string_view::npos;
    ForEachLine(text, [&](std::string_view line) {
        // An empty line holds no pair; a pair with an empty key would only answer look-ups of "".
        if (line.empty() || IsCommentLine(line))
            return;
        if (spaced)
            AppendSpaced(line, list);
        else
            AppendQuoted(line, list);
    });
}

bool ReadKeyValueList(FileSystem& fileSystem, std::string_view path, KeyValueList& list) {
    list.Clear();
    auto text = fileSystem.ReadFile(path, ReadLimit::kList);
    if (!text)
        return false;
    ParseKeyValueList(*text, list);
    return true;
}

std::string FormatKeyValueList(const std::vector<KeyValuePair>& pairs, KeyValueForm form) {
    std::string out;
    if (form == KeyValueForm::Spaced) {
        for (size_t i = pairs.size(); i < 4; ++i)
            out += "//\r\n";
        for (const auto& pair : pairs) {
            out += pair.key;
            out += ' ';
            out += pair.value;
            out += "\r\n";
        }
        return out;
    }
    for (const auto& pair : pairs) {
        std::string_view value = pair.value;
        value = value.substr(0, value.find('"'));
        out += pair.key;
        out += " \"";
        out += value;
        out += "\"\r\n";
    }
    return out;
}

} // namespace quelix
