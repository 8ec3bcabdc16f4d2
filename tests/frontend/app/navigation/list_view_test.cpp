// The list view's moves, as tables: from a view (top, cursor) over a list, one move, to a view.
#include "frontend/app/navigation/list_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <string>

namespace quelix {
namespace {

enum class Move { Next, Previous, NextPage, PreviousPage };

struct MoveCase {
    const char* name;
    int32_t rows;
    bool fixed;
    int32_t fixedRow;
    size_t count;
    int64_t top, cursor; // before
    Move move;
    int32_t jump;
    int64_t expectedTop, expectedCursor;
    bool moved;
};

ListView Make(int32_t rows, bool fixed, int32_t fixedRow, size_t count, int64_t top, int64_t cursor) {
    ListView view;
    view.SetShape(rows, fixed, fixedRow);
    view.SetCount(count);
    view.Restore(top, cursor);
    return view;
}

TEST(ListViewTest, Moves) {
    const MoveCase cases[] = {
        // A moving bar: the cursor walks down the rows, then the entries move.
        {"next moves the cursor", 5, false, 0, 20, 0, 0, Move::Next, 0, 0, 1, true},
        {"next on the last row moves the entries", 5, false, 0, 20, 3, 4, Move::Next, 0, 4, 4, true},
        {"next on the last entry stays", 5, false, 0, 20, 15, 4, Move::Next, 0, 15, 4, false},
        {"next on the last entry of a short list stays", 5, false, 0, 3, 0, 2, Move::Next, 0, 0, 2, false},
        {"previous moves the cursor", 5, false, 0, 20, 3, 2, Move::Previous, 0, 3, 1, true},
        {"previous on row 0 moves the entries", 5, false, 0, 20, 3, 0, Move::Previous, 0, 2, 0, true},
        {"previous on the first entry stays", 5, false, 0, 20, 0, 0, Move::Previous, 0, 0, 0, false},
        {"a page is that many moves", 14, false, 0, 30, 0, 0, Move::NextPage, 14, 1, 13, true},
        {"a page stops at the last entry", 14, false, 0, 30, 12, 13, Move::NextPage, 14, 16, 13, true},
        {"a page back stops at the first entry", 14, false, 0, 30, 0, 3, Move::PreviousPage, 14, 0, 0, true},
        {"a page back from the middle", 14, false, 0, 30, 7, 13, Move::PreviousPage, 14, 6, 0, true},
        // A short list does not page forward (the jump is not below count - 1), but pages back.
        {"no page forward in a short list", 14, false, 0, 10, 0, 2, Move::NextPage, 14, 0, 2, false},
        {"a page back in a short list", 14, false, 0, 10, 0, 8, Move::PreviousPage, 14, 0, 0, true},
        {"a huge jump back ends at the first entry", 14, false, 0, 30, 16, 13, Move::PreviousPage, INT32_MAX, 0,
         0, true},
        // A fixed selection on row 3 of a 7-row view: the entries move under the bar.
        {"fixed: previous from the first entry stays", 7, true, 3, 20, -3, 3, Move::Previous, 0, -3, 3, false},
        {"fixed: previous from the second entry", 7, true, 3, 20, -2, 3, Move::Previous, 0, -3, 3, true},
        {"fixed: next moves the entries", 7, true, 3, 20, -3, 3, Move::Next, 0, -2, 3, true},
        {"fixed: next on the last entry stays", 7, true, 3, 20, 16, 3, Move::Next, 0, 16, 3, false},
        {"fixed: a page", 7, true, 3, 20, -3, 3, Move::NextPage, 7, 4, 3, true},
        // Nothing to move in an empty list.
        {"empty: next", 5, false, 0, 0, 0, 0, Move::Next, 0, 0, 0, false},
        {"empty: previous page", 5, false, 0, 0, 0, 0, Move::PreviousPage, 5, 0, 0, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListView view = Make(c.rows, c.fixed, c.fixedRow, c.count, c.top, c.cursor);
        ASSERT_EQ(view.Top(), c.top);
        ASSERT_EQ(view.Cursor(), c.cursor);
        bool moved = false;
        switch (c.move) {
        case Move::Next:
            moved = view.Next();
            break;
        case Move::Previous:
            moved = view.Previous();
            break;
        case Move::NextPage:
            moved = view.NextPage(c.jump);
            break;
        case Move::PreviousPage:
            moved = view.PreviousPage(c.jump);
            break;
        }
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(view.Top(), c.expectedTop);
        EXPECT_EQ(view.Cursor(), c.expectedCursor);
        if (c.count > 0) {
            EXPECT_EQ(view.Selected(), static_cast<size_t>(c.expectedTop + c.expectedCursor));
        }
    }
}

TEST(ListViewTest, AWalkThroughTheListNeverWrapsAndKeepsTheSelectionInView) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "moving");
        ListView view = Make(4, fixed, 2, 9, 0, 0);
        view.Reset();
        for (size_t expected = 0; expected < 12; ++expected) {
            EXPECT_EQ(view.Selected(), std::min<size_t>(expected, 8));
            EXPECT_EQ(view.EntryAt(view.Cursor()), view.Selected());
            view.Next();
        }
        for (int i = 0; i < 12; ++i)
            view.Previous();
        EXPECT_EQ(view.Selected(), 0u);
        EXPECT_EQ(view.Cursor(), fixed ? 2 : 0);
    }
}

TEST(ListViewTest, RowsShowTheEntriesFromTop) {
    ListView fixed = Make(7, true, 3, 5, 0, 0);
    fixed.Reset();
    EXPECT_EQ(fixed.Top(), -3);
    EXPECT_EQ(fixed.EntryAt(0), std::nullopt); // before the first entry
    EXPECT_EQ(fixed.EntryAt(3), 0u);
    EXPECT_EQ(fixed.EntryAt(6), 3u);
    EXPECT_EQ(fixed.EntryAt(7), std::nullopt); // no such row
    fixed.Restore(1, 3);
    EXPECT_EQ(fixed.EntryAt(5), std::nullopt); // past the last entry
    EXPECT_EQ(fixed.EntryAt(-1), std::nullopt);
}

TEST(ListViewTest, StoredAndChangedShapesAreFittedKeepingTheSelection) {
    struct Case {
        const char* name;
        int32_t rows;
        bool fixed;
        int32_t fixedRow;
        size_t count;
        int64_t top, cursor;
        int64_t expectedTop, expectedCursor;
    } cases[] = {
        {"a cursor below the rows", 14, false, 0, 30, 0, 25, 12, 13},
        {"a negative top without a fixed selection", 5, false, 0, 30, -2, 3, 0, 1},
        {"a selection past the list", 5, false, 0, 10, 40, 2, 7, 2},
        {"a fixed row keeps the selection on it", 7, true, 3, 30, 10, 0, 7, 3},
        {"a fixed row past the rows is the last row", 4, true, 99, 30, 0, 0, -3, 3},
        {"extreme stored values", 5, false, 0, 30, INT32_MIN, UINT32_MAX, 25, 4},
        {"extreme stored values the other way", 5, false, 0, 30, INT32_MAX, 0, 29, 0},
        {"rows below 1 are one row", -5, false, 0, 30, 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView view = Make(c.rows, c.fixed, c.fixedRow, c.count, c.top, c.cursor);
        EXPECT_EQ(view.Top(), c.expectedTop);
        EXPECT_EQ(view.Cursor(), c.expectedCursor);
    }

    // The list shrinking under the view keeps the selection on the last entry.
    ListView view = Make(5, false, 0, 30, 20, 4);
    view.SetCount(10);
    EXPECT_EQ(view.Selected(), 9u);
    EXPECT_EQ(view.Top() + view.Cursor(), 9);
    view.SetCount(0);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_EQ(view.Selected(), 0u);
    // A new shape keeps the selected entry.
    view = Make(5, false, 0, 30, 10, 2);
    view.SetShape(7, true, 3);
    EXPECT_EQ(view.Selected(), 12u);
    EXPECT_EQ(view.Cursor(), 3);
}

// A jump in one step lands exactly where as many single moves would, for every shape and start.
TEST(ListViewTest, AdvanceAndRetreatEqualThatManySingleMoves) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{5}, size_t{40}}) {
        for (int32_t rows : {1, 3, 7}) {
            for (bool fixed : {false, true}) {
                for (size_t start = 0; start < std::max<size_t>(count, 1); ++start) {
                    for (int64_t moves : {0, 1, 2, 6, 13, 100}) {
                        SCOPED_TRACE(::testing::Message() << count << " entries, " << rows << " rows, fixed "
                                                          << fixed << ", from " << start << ", " << moves);
                        ListView stepped;
                        stepped.SetShape(rows, fixed, rows / 2);
                        stepped.SetCount(count);
                        stepped.Reset();
                        stepped.Advance(static_cast<int64_t>(start));
                        ListView jumped = stepped;
                        ListView back = stepped;
                        ListView backJumped = stepped;
                        for (int64_t i = 0; i < moves; ++i)
                            stepped.Next();
                        jumped.Advance(moves);
                        EXPECT_EQ(jumped.Top(), stepped.Top());
                        EXPECT_EQ(jumped.Cursor(), stepped.Cursor());
                        for (int64_t i = 0; i < moves; ++i)
                            back.Previous();
                        backJumped.Retreat(moves);
                        EXPECT_EQ(backJumped.Top(), back.Top());
                        EXPECT_EQ(backJumped.Cursor(), back.Cursor());
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace quelix
