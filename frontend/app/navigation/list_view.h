#pragma once
// What the player sees of a list: the entry in the first row (top), the row of the selection
// (cursor), how many rows there are and whether the selection bar stays on one row while the entries
// move under it (fixed selection). The selected entry is top + cursor. No move wraps round the list.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quelix {

class ListView {
public:
    // The view's rows (below 1 counts as 1) and, with a fixed selection, the row the bar stays on
    // (limited to the rows). The selected entry stays selected.
    void SetShape(int32_t rows, bool fixedSelection, int32_t fixedRow);
    // The number of entries of the list shown; the selection is kept within them.
    void SetCount(size_t count);
    // Back to the first entry, on the fixed row with a fixed selection.
    void Reset();
    // Places the view as a stored position gives it (top may be negative with a fixed selection),
    // fitted to the rows and entries.
    void Restore(int64_t top, int64_t cursor);

    // Next entry: the cursor moves down a row, or the entries move up one when the cursor is on the
    // last row or fixed. False when nothing moved (the last entry, an empty list).
    bool Next();
    // Previous entry: the cursor moves up a row, or the entries move down one when it is on row 0 or
    // fixed. False when nothing moved.
    bool Previous();
    // The same as `moves` next-entry (previous-entry) moves, in one step: a jump over thousands of
    // entries costs no more than one move. False when nothing moved.
    bool Advance(int64_t moves);
    bool Retreat(int64_t moves);
    // jump next-entry moves, only when jump is below count - 1 (a short list does not page).
    bool NextPage(int32_t jump);
    // jump previous-entry moves.
    bool PreviousPage(int32_t jump);

    int64_t Top() const { return top_; }
    int32_t Cursor() const { return cursor_; }
    int32_t Rows() const { return rows_; }
    bool FixedSelection() const { return fixed_; }
    size_t Count() const { return count_; }
    bool HasSelection() const { return count_ > 0; }
    // top + cursor; 0 when the list is empty.
    size_t Selected() const;
    // The list index shown in a row, or nothing (before the first entry, past the last, no such row).
    std::optional<size_t> EntryAt(int32_t row) const;

private:
    void Fit();

    int64_t top_ = 0;
    int32_t cursor_ = 0;
    int32_t rows_ = 1;
    bool fixed_ = false;
    int32_t fixedRow_ = 0;
    size_t count_ = 0;
};

} // namespace quelix
