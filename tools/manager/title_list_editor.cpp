/*
 * Keeps code/title items ordered by a case-insensitive code comparison. Load sorts the parsed text
 * only when it is out of order. Add and Modify insert at a binary-searched position, Find searches
 * the same order, and Format writes the items back in quoted form.
 */
#include "tools/manager/title_list_editor.h"

#include "formats/lists/key_value_list.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

bool CodeLess(const TitleItem& a, const TitleItem& b) {
    return CompareIgnoreCase1252(a.code, b.code) < 0;
}

// A title cannot hold a double quote in the quoted form, nor a line end.
std::string Clean(std::string_view text) {
    // Keeps every byte except quotes, CRs and LFs, so a"b followed by a line end becomes ab.
    std::string out;
    for (char c : text) {
        if (c != '"' && c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

} // namespace

void TitleListEditor::Load(std::string_view text) {
    KeyValueList list;
    ParseKeyValueList(text, list);
    // Codes stay as read, not upper-cased as in Add, and the stable sort keeps file order among
    // equal codes.
    items_.clear();
    items_.reserve(list.Size());
    for (const KeyValueView& pair : list.Pairs())
        items_.push_back({std::string(pair.key), std::string(pair.value)});
    // Title lists are usually written sorted already.
    if (!std::is_sorted(items_.begin(), items_.end(), CodeLess))
        std::stable_sort(items_.begin(), items_.end(), CodeLess);
}

size_t TitleListEditor::Add(std::string_view code, std::string_view title) {
    TitleItem item{UpperCase1252(Clean(code)), Clean(title)};
    const auto at = std::upper_bound(items_.begin(), items_.end(), item, CodeLess);
    // The row is taken before the insert, which invalidates at; with codes A, B, B, C, adding b
    // lands at row 3.
    const size_t row = static_cast<size_t>(at - items_.begin());
    items_.insert(at, std::move(item));
    return row;
}

void TitleListEditor::Remove(size_t row) {
    if (row < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(row));
}

size_t TitleListEditor::Modify(size_t row, std::string_view code, std::string_view title) {
    // An out-of-range row removes nothing, so only the add happens.
    Remove(row);
    return Add(code, title);
}

std::optional<size_t> TitleListEditor::Find(std::string_view code) const {
    const TitleItem probe{std::string(code), {}};
    // The probe needs no upper-casing because CodeLess ignores case, and lower_bound finds the
    // first equal code.
    const auto at = std::lower_bound(items_.begin(), items_.end(), probe, CodeLess);
    if (at == items_.end() || CompareIgnoreCase1252(at->code, code) != 0)
        return std::nullopt;
    return static_cast<size_t>(at - items_.begin());
}

std::string TitleListEditor::Format() const {
    if (items_.empty())
        return "Metadata\r\n";
    std::vector<KeyValuePair> pairs;
    pairs.reserve(items_.size());
    for (const TitleItem& item : items_)
        pairs.push_back({item.code, item.title});
    return FormatKeyValueList(pairs, KeyValueForm::Quoted);
}

} // namespace quelix
