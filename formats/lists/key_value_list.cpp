#include "formats/lists/key_value_list.h"

#include "platform/file_system.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// Upper-casing through a table: the title list is upper-cased key by key when it is read and every
// look-up upper-cases its key, so this is on the hot path of list building.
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

bool IsUpper(std::string_view text) {
    const auto& table = UpperTable();
    for (char c : text) {
        if (table[static_cast<unsigned char>(c)] != c)
            return false;
    }
    return true;
}

// Upper-cases a key where it stands in the list's own buffer.
std::string_view UpperInPlace(char* start, size_t size) {
    const auto& table = UpperTable();
    for (size_t i = 0; i < size; ++i)
        start[i] = table[static_cast<unsigned char>(start[i])];
    return {start, size};
}

// The lines of a text as ForEachLine cuts them (CR LF, LF or a lone CR; a last line without its end
// is kept), found with memchr so that a title list of megabytes is cut at memory speed. The next LF
// is looked for once and kept, so a file of lone CRs stays linear.
template <typename Visit> void ForEachLineFast(char* text, size_t size, Visit&& visit) {
    char* const end = text + size;
    char* start = text;
    char* lf = nullptr; // the next LF at or after start, or end
    while (start < end) {
        if (lf < start) {
            lf = static_cast<char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
            if (!lf)
                lf = end;
        }
        char* cr = static_cast<char*>(std::memchr(start, '\r', static_cast<size_t>(lf - start)));
        if (!cr) {
            visit(start, static_cast<size_t>(lf - start));
            start = lf + 1;
        } else if (cr + 1 == lf) {
            visit(start, static_cast<size_t>(cr - start));
            start = lf + 1;
        } else {
            visit(start, static_cast<size_t>(cr - start));
            start = cr + 1;
        }
    }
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

} // namespace

KeyValueList::KeyValueList(const KeyValueList& other) {
    *this = other;
}

KeyValueList& KeyValueList::operator=(const KeyValueList& other) {
    if (this == &other)
        return *this;
    Clear();
    Reserve(other.Size());
    for (const auto& pair : other.pairs_)
        Append(pair.key, pair.value);
    return *this;
}

KeyValueList::KeyValueList(KeyValueList&& other) {
    *this = std::move(other);
}

KeyValueList& KeyValueList::operator=(KeyValueList&& other) {
    if (this == &other)
        return *this;
    // A short text lives inside the string object itself and moves with it: the pairs that pointed
    // into it are moved over with their offsets.
    const char* oldText = other.text_.data();
    const size_t oldSize = other.text_.size();
    text_ = std::move(other.text_);
    extra_ = std::move(other.extra_);
    pairs_ = std::move(other.pairs_);
    index_ = std::move(other.index_);
    generation_ = other.generation_ + 1;
    if (text_.data() != oldText) {
        auto rebase = [&](std::string_view& view) {
            if (!view.empty() && view.data() >= oldText && view.data() < oldText + oldSize)
                view = {text_.data() + (view.data() - oldText), view.size()};
        };
        for (auto& pair : pairs_) {
            rebase(pair.key);
            rebase(pair.value);
        }
    }
    other.Clear();
    return *this;
}

void KeyValueList::Clear() {
    text_.clear();
    extra_.clear();
    pairs_.clear();
    index_.Clear();
    ++generation_;
}

void KeyValueList::Reserve(size_t pairs) {
    pairs_.reserve(pairs);
    index_.Reserve(pairs, KeyOf{&pairs_});
}

std::string_view KeyValueList::Keep(std::string_view text) {
    if (text.empty())
        return {};
    return extra_.emplace_back(text);
}

void KeyValueList::AppendView(std::string_view key, std::string_view value) {
    pairs_.push_back({key, value});
    index_.Insert(static_cast<uint32_t>(pairs_.size() - 1), KeyOf{&pairs_});
}

void KeyValueList::Append(std::string_view key, std::string_view value) {
    std::string_view keptKey = Keep(key);
    AppendView(keptKey, Keep(value));
    ++generation_;
}

std::string_view KeyValueList::LookUpUpper(std::string_view upperKey) const {
    uint32_t position = index_.Find(upperKey, KeyOf{&pairs_});
    return position == FirstMatchIndex::kNone ? kNotFound : pairs_[position].value;
}

std::string_view KeyValueList::LookUp(std::string_view key) const {
    if (key.size() <= 64) {
        // Rom names are short: upper-case them on the stack rather than in a new string.
        char buffer[64];
        const auto& table = UpperTable();
        for (size_t i = 0; i < key.size(); ++i)
            buffer[i] = table[static_cast<unsigned char>(key[i])];
        return LookUpUpper({buffer, key.size()});
    }
    return LookUpUpper(Upper(key));
}

void KeyValueList::LookUpMany(const std::vector<std::string>& keys, std::vector<std::string_view>& values) const {
    // The keys upper-cased side by side in one buffer.
    const auto& table = UpperTable();
    size_t total = 0;
    for (const auto& key : keys)
        total += key.size();
    std::string upper(total, '\0');
    std::vector<uint32_t> ends(keys.size());
    size_t at = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        for (char c : keys[i])
            upper[at++] = table[static_cast<unsigned char>(c)];
        ends[i] = static_cast<uint32_t>(at);
    }
    auto keyAt = [&](size_t i) {
        size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(upper).substr(start, ends[i] - start);
    };
    values.resize(keys.size());
    index_.FindMany(keys.size(), keyAt, KeyOf{&pairs_}, [&](size_t i, uint32_t position) {
        values[i] = position == FirstMatchIndex::kNone ? kNotFound : pairs_[position].value;
    });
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
    TakeKeyValueList(std::string(text), list);
}

void TakeKeyValueList(std::string text, KeyValueList& list) {
    list.Clear();
    list.text_ = std::move(text);
    std::string& bytes = list.text_;
    // A hint only, capped, so that a file of nothing but line ends does not reserve gigabytes.
    size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    list.Reserve(std::min<size_t>(lines, 1 << 20));
    // The fourth line, comments and empty lines counted, decides the form of the whole file.
    auto fourth = FourthLine(bytes);
    const bool spaced = fourth && fourth->find('"') == std::string_view::npos;

    // The pairs first, then their index in one go (it fetches the slots of the keys ahead).
    auto append = [&](std::string_view key, std::string_view value) { list.pairs_.push_back({key, value}); };
    // A key that shares its bytes with its value (a line without separator) cannot be upper-cased
    // in place; it is kept apart unless it is upper case already.
    auto keyOfWhole = [&](std::string_view whole) {
        std::string_view key = Trim(whole);
        return IsUpper(key) ? key : list.Keep(Upper(key));
    };
    ForEachLineFast(bytes.data(), bytes.size(), [&](char* start, size_t size) {
        std::string_view line(start, size);
        // An empty line holds no pair; a pair with an empty key would only answer look-ups of "".
        if (line.empty() || IsCommentLine(line))
            return;
        if (spaced) {
            size_t space = line.find(' ');
            if (space == std::string_view::npos) {
                std::string_view whole = Trim(line);
                append(keyOfWhole(whole), whole);
                return;
            }
            std::string_view key = Trim(line.substr(0, space));
            append(UpperInPlace(const_cast<char*>(key.data()), key.size()),
                            Trim(line.substr(space + 1)));
            return;
        }
        const char* quote = static_cast<const char*>(std::memchr(start, '"', size));
        if (!quote) {
            append(keyOfWhole(line), line);
            return;
        }
        size_t open = static_cast<size_t>(quote - start);
        size_t close = line.find('"', open + 1);
        std::string_view value =
            close == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
        std::string_view key = Trim(line.substr(0, open));
        append(UpperInPlace(const_cast<char*>(key.data()), key.size()), value);
    });
    list.index_.InsertRange(0, static_cast<uint32_t>(list.pairs_.size()), KeyValueList::KeyOf{&list.pairs_});
    ++list.generation_;
}

bool ReadKeyValueList(FileSystem& fileSystem, std::string_view path, KeyValueList& list) {
    list.Clear();
    auto text = fileSystem.ReadFile(path, ReadLimit::kList);
    if (!text)
        return false;
    TakeKeyValueList(std::move(*text), list);
    return true;
}

namespace {

template <typename Pairs> std::string Format(const Pairs& pairs, KeyValueForm form) {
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

} // namespace

std::string FormatKeyValueList(const std::vector<KeyValuePair>& pairs, KeyValueForm form) {
    return Format(pairs, form);
}

std::string FormatKeyValueList(const std::vector<KeyValueView>& pairs, KeyValueForm form) {
    return Format(pairs, form);
}

} // namespace quelix
