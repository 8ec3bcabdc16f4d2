#pragma once
// The filter dialog's own state: the text typed so far (up to 24 characters) and the cursor on its
// grid of 12 columns by 3 lines of characters ("0"-"9", "A"-"Z") and a fourth line of six commands.
// The search itself is FilterSearch: titles that start with, or contain, the text.
#include "frontend/app/lists/game_lists.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

enum class FilterCommand { Space, Delete, StartsWith, Contains, FullList, Close };

// One cell of the grid: a character, or (on line 3) a command.
struct FilterCell {
    bool isCommand = false;
    char character = 0;
    FilterCommand command = FilterCommand::Space;
};

class FilterDialog {
public:
    static constexpr size_t kMaxText = 24;
    static constexpr int kColumns = 12;
    static constexpr int kCommandLine = 3;
    static constexpr int kCommands = 6;

    // The cursor moves of the menu's actions: next and previous entry go down and up the lines,
    // next and previous page along the columns; each wraps round the grid.
    void NextEntry();
    void PreviousEntry();
    void NextPage();
    void PreviousPage();

    int Line() const { return line_; }
    int Column() const { return column_; }
    void MoveTo(int line, int column);
    FilterCell Cell() const;
    static FilterCell CellAt(int line, int column);

    const std::string& Text() const { return text_; }
    // Appends while the text is shorter than kMaxText; false when full.
    bool Append(char c);
    void DeleteLast();

private:
    static int LastColumn(int line) { return line == kCommandLine ? kCommands - 1 : kColumns - 1; }

    int line_ = 0;
    int column_ = 0;
    std::string text_;
};

// The positions whose title ("NOT_FOUND" for a game without one), upper-cased, starts with (or,
// with `contains`, holds) the query, upper-cased. An empty query matches every title. Compares in
// place, without a copy of any title.
std::vector<size_t> FilterSearch(const std::vector<std::string_view>& titles, std::string_view query, bool contains);

} // namespace quelix
