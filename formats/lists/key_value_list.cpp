#include "formats/lists/key_value_list.h"

#include "platform/file_system.h"
#include "platform/text.h"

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

bool IsComment(std::string_view line) {
    return line.size() >= 2 && line[0] == '/' && line[1] == '/';
}

void AppendQuoted(std::string_view line, KeyValueList& list) {
    size_t open = line.find('"');
    if (open == std::string_view::npos) {
        list.Append(UpperCase1252(Trim(line)), std::string(line));
        return;
    }
    size_t close = line.find('"', open + 1);
    std::string_view value =
        close == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
    list.Append(UpperCase1252(Trim(line.substr(0, open))), std::string(value));
}

void AppendSpaced(std::string_view line, KeyValueList& list) {
    size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        std::string_view whole = Trim(line);
        list.Append(UpperCase1252(whole), std::string(whole));
        return;
    }
    list.Append(UpperCase1252(Trim(line.substr(0, space))), std::string(Trim(line.substr(space + 1))));
}

} // namespace

void KeyValueList::Clear() {
    pairs_.clear();
    index_.Clear();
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
    return LookUpUpper(UpperCase1252(key));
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
    bool spaced = false;
    int lineNumber = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (++lineNumber == 4 && line.find('"') == std::string_view::npos)
            spaced = true;
    });
    ForEachLine(text, [&](std::string_view line) {
        // An empty line holds no pair; a pair with an empty key would only answer look-ups of "".
        if (line.empty() || IsComment(line))
            return;
        if (spaced)
            AppendSpaced(line, list);
        else
            AppendQuoted(line, list);
    });
}

bool ReadKeyValueList(FileSystem& fileSystem, std::string_view path, KeyValueList& list) {
    list.Clear();
    auto text = fileSystem.ReadFile(path);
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
