// The filter dialog's grid, cursor, text and search.
#include "frontend/app/navigation/filter_dialog.h"

#include <gtest/gtest.h>


namespace quelix {
namespace {

TEST(FilterDialogTest, TheGridHoldsDigitsLettersAndTheCommands) {
    EXPECT_EQ(FilterDialog::CellAt(0, 0).character, '0');
    EXPECT_EQ(FilterDialog::CellAt(0, 9).character, '9');
    EXPECT_EQ(FilterDialog::CellAt(0, 10).character, 'A');
    EXPECT_EQ(FilterDialog::CellAt(0, 11).character, 'B');
    EXPECT_EQ(FilterDialog::CellAt(1, 0).character, 'C');
    EXPECT_EQ(FilterDialog::CellAt(1, 11).character, 'N');
    EXPECT_EQ(FilterDialog::CellAt(2, 0).character, 'O');
    EXPECT_EQ(FilterDialog::CellAt(2, 11).character, 'Z');
    const FilterCommand commands[] = {FilterCommand::Space,    FilterCommand::Delete,   FilterCommand::StartsWith,
                                      FilterCommand::Contains, FilterCommand::FullList, FilterCommand::Close};
    for (int column = 0; column < 6; ++column) {
        const FilterCell cell = FilterDialog::CellAt(3, column);
        EXPECT_TRUE(cell.isCommand);
        EXPECT_EQ(cell.command, commands[column]);
    }
}

TEST(FilterDialogTest, TheCursorMovesAndWrapsRoundTheGrid) {
    struct Case {
        int line, column;
        void (FilterDialog::*move)();
        int toLine, toColumn;
    } cases[] = {
        {0, 8, &FilterDialog::PreviousEntry, 3, 5},  // from line 0: line 3, column - 1, at most 5
        {0, 0, &FilterDialog::PreviousEntry, 3, 5},  // a column below 0 becomes 5
        {0, 3, &FilterDialog::PreviousEntry, 3, 2},
        {2, 8, &FilterDialog::NextEntry, 3, 5},      // arriving at line 3: at most column 5
        {3, 4, &FilterDialog::NextEntry, 0, 5},      // from line 3: line 0, column + 1
        {3, 5, &FilterDialog::NextEntry, 0, 6},
        {1, 4, &FilterDialog::NextEntry, 2, 4},
        {2, 4, &FilterDialog::PreviousEntry, 1, 4},
        {0, 11, &FilterDialog::NextPage, 1, 0},      // past the last column: the next line
        {3, 5, &FilterDialog::NextPage, 0, 0},       // from line 3 to line 0
        {1, 0, &FilterDialog::PreviousPage, 0, 11},  // below column 0: the previous line's last
        {0, 0, &FilterDialog::PreviousPage, 3, 5},   // from line 0 to line 3
        {2, 5, &FilterDialog::NextPage, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line << "," << c.column);
        FilterDialog dialog;
        dialog.MoveTo(c.line, c.column);
        (dialog.*c.move)();
        EXPECT_EQ(dialog.Line(), c.toLine);
        EXPECT_EQ(dialog.Column(), c.toColumn);
    }
    // From line 3 past column 11 wraps to column 0 (only reachable from a column 11 of a line above).
    FilterDialog wrap;
    wrap.MoveTo(0, 11);
    wrap.PreviousEntry();
    EXPECT_EQ(wrap.Column(), 5);
}

TEST(FilterDialogTest, TheTextTakesAtMostTwentyFourCharacters) {
    FilterDialog dialog;
    for (int i = 0; i < 30; ++i)
        dialog.Append('A');
    EXPECT_EQ(dialog.Text().size(), FilterDialog::kMaxText);
    dialog.DeleteLast();
    EXPECT_EQ(dialog.Text().size(), FilterDialog::kMaxText - 1);
    FilterDialog empty;
    empty.DeleteLast();
    EXPECT_EQ(empty.Text(), "");
}

TEST(FilterDialogTest, StartsWithAndContainsSearchTheTitlesWithoutCase) {
    const std::vector<std::string_view> titles = {"Pac-Man", "PACLAND", "Super Pac", "Galaga", "NOT_FOUND",
                                                  "\xe9t\xe9 pac"};
    EXPECT_EQ(FilterSearch(titles, "PAC", false), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(FilterSearch(titles, "pac", true), (std::vector<size_t>{0, 1, 2, 5}));
    EXPECT_EQ(FilterSearch(titles, "NOT", false), (std::vector<size_t>{4})); // a missing title's text
    EXPECT_EQ(FilterSearch(titles, "\xc9T\xc9", false), (std::vector<size_t>{5})); // Windows-1252 letters too
    EXPECT_TRUE(FilterSearch(titles, "ZZ", true).empty());
    EXPECT_EQ(FilterSearch(titles, "", false).size(), titles.size());
    EXPECT_TRUE(FilterSearch(titles, "PAC-MAN AND MORE", true).empty()); // longer than any title
}

} // namespace
} // namespace quelix
