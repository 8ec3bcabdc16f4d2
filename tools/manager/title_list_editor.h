#pragma once
// The "Meta Data" page without its widgets: the title list ("FullList.txt") as code and title pairs,
// always sorted by code (without regard to case, the first of equal codes first), read as the front
// end reads the file and written in the quoted form.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct TitleItem {
    std::string code;  // the rom name, upper-cased as the front end keys it
    std::string title;
    bool operator==(const TitleItem&) const = default;
};

class TitleListEditor {
public:
    void Load(std::string_view text);
    const std::vector<TitleItem>& Items() const { return items_; }
    // Inserts at the sorted place (after equal codes); returns the row.
    size_t Add(std::string_view code, std::string_view title);
    void Remove(size_t row);
    // Replaces a row and keeps the list sorted; returns the new row.
    size_t Modify(size_t row, std::string_view code, std::string_view title);
    // The row of the first item of a code (binary search), if any.
    std::optional<size_t> Find(std::string_view code) const;
    // The file's text: one quoted line per item; an empty list is the single line "Metadata".
    std::string Format() const;

private:
    std::vector<TitleItem> items_;
};

} // namespace quelix
