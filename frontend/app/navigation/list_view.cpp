#include "frontend/app/navigation/list_view.h"

#include <algorithm>

namespace quelix {

namespace {

// Lists are far below 2^62 entries, so list indexes fit a signed 64-bit top with room to spare.
int64_t Last(size_t count) {
    return static_cast<int64_t>(count) - 1;
}

} // namespace

void ListView::SetShape(int32_t rows, bool fixedSelection, int32_t fixedRow) {
    rows_ = std::max<int32_t>(rows, 1);
    fixed_ = fixedSelection;
    fixedRow_ = std::clamp<int32_t>(fixedRow, 0, rows_ - 1);
    Fit();
}

void ListView::SetCount(size_t count) {
    count_ = count;
    Fit();
}

void ListView::Reset() {
    cursor_ = fixed_ ? fixedRow_ : 0;
    top_ = -int64_t{cursor_};
    Fit();
}

void ListView::Restore(int64_t top, int64_t cursor) {
    // Far beyond any list and far from overflow, whatever a stored file says.
    constexpr int64_t kLimit = INT64_C(1) << 40;
    top = std::clamp(top, -kLimit, kLimit);
    cursor = std::clamp(cursor, -kLimit, kLimit);
    cursor_ = static_cast<int32_t>(std::clamp<int64_t>(cursor, 0, rows_ - 1));
    // The selection stays where the stored position puts it.
    top_ = top + (cursor - cursor_);
    Fit();
}

void ListView::Fit() {
    if (count_ == 0) {
        cursor_ = fixed_ ? fixedRow_ : 0;
        top_ = -int64_t{cursor_};
        return;
    }
    const int64_t selected = std::clamp<int64_t>(top_ + cursor_, 0, Last(count_));
    if (fixed_) {
        cursor_ = fixedRow_;
    } else {
        cursor_ = std::clamp<int32_t>(cursor_, 0, rows_ - 1);
        if (selected < cursor_)
            cursor_ = static_cast<int32_t>(selected);
    }
    top_ = selected - cursor_;
}

size_t ListView::Selected() const {
    return count_ == 0 ? 0 : static_cast<size_t>(top_ + cursor_);
}

std::optional<size_t> ListView::EntryAt(int32_t row) const {
    if (row < 0 || row >= rows_)
        return std::nullopt;
    const int64_t index = top_ + row;
    if (index < 0 || index > Last(count_))
        return std::nullopt;
    return static_cast<size_t>(index);
}

bool ListView::Next() {
    if (count_ == 0)
        return false;
    const int64_t before = top_ + cursor_;
    if (cursor_ == rows_ - 1 || fixed_) {
        ++top_;
        // Past the last entry the selection stays on it.
        if (top_ + cursor_ > Last(count_))
            top_ = Last(count_) - cursor_;
    } else if (top_ + cursor_ < Last(count_)) {
        ++cursor_;
    }
    return top_ + cursor_ != before;
}

bool ListView::Previous() {
    if (count_ == 0)
        return false;
    if (cursor_ > 0 && !fixed_) {
        --cursor_;
        return true;
    }
    if (top_ + cursor_ > 0) {
        --top_;
        return true;
    }
    return false;
}

bool ListView::Advance(int64_t moves) {
    if (count_ == 0 || moves <= 0)
        return false;
    const int64_t selected = top_ + cursor_;
    const int64_t target = std::min(selected + moves, Last(count_));
    if (target == selected)
        return false;
    // Moves take the cursor down to the last row first, then move the entries.
    if (!fixed_)
        cursor_ = static_cast<int32_t>(std::min<int64_t>(cursor_ + (target - selected), rows_ - 1));
    top_ = target - cursor_;
    return true;
}

bool ListView::Retreat(int64_t moves) {
    if (count_ == 0 || moves <= 0)
        return false;
    const int64_t selected = top_ + cursor_;
    const int64_t target = std::max<int64_t>(selected - moves, 0);
    if (target == selected)
        return false;
    // Moves take the cursor up to row 0 first, then move the entries.
    if (!fixed_)
        cursor_ = static_cast<int32_t>(std::max<int64_t>(cursor_ - (selected - target), 0));
    top_ = target - cursor_;
    return true;
}

bool ListView::NextPage(int32_t jump) {
    if (jump <= 0 || int64_t{jump} >= Last(count_))
        return false;
    return Advance(jump);
}

bool ListView::PreviousPage(int32_t jump) {
    return Retreat(jump);
}

} // namespace quelix
