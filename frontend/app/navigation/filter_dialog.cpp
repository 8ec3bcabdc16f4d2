#include "frontend/app/navigation/filter_dialog.h"

#include "platform/text.h"

#include <algorithm>

namespace quelix {

void FilterDialog::NextEntry() {
    if (line_ == kCommandLine) {
        line_ = 0;
        column_ = column_ + 1 > kColumns - 1 ? 0 : column_ + 1;
        return;
    }
    ++line_;
    if (line_ == kCommandLine)
        column_ = std::min(column_, kCommands - 1);
}

void FilterDialog::PreviousEntry() {
    if (line_ == 0) {
        line_ = kCommandLine;
        --column_;
        if (column_ > kCommands - 1 || column_ < 0)
            column_ = kCommands - 1;
        return;
    }
    --line_;
}

void FilterDialog::NextPage() {
    ++column_;
    if (column_ > LastColumn(line_)) {
        column_ = 0;
        line_ = line_ == kCommandLine ? 0 : line_ + 1;
    }
}

void FilterDialog::PreviousPage() {
    --column_;
    if (column_ < 0) {
        line_ = line_ == 0 ? kCommandLine : line_ - 1;
        column_ = LastColumn(line_);
    }
}

void FilterDialog::MoveTo(int line, int column) {
    line_ = std::clamp(line, 0, kCommandLine);
    column_ = std::clamp(column, 0, LastColumn(line_));
}

FilterCell FilterDialog::CellAt(int line, int column) {
    FilterCell cell;
    if (line == kCommandLine) {
        cell.isCommand = true;
        cell.command = static_cast<FilterCommand>(std::clamp(column, 0, kCommands - 1));
        return cell;
    }
    const int n = kColumns * line + column;
    cell.character = static_cast<char>(n < 10 ? '0' + n : 'A' + (n - 10));
    return cell;
}

FilterCell FilterDialog::Cell() const {
    return CellAt(line_, column_);
}

bool FilterDialog::Append(char c) {
    if (text_.size() >= kMaxText)
        return false;
    text_.push_back(c);
    return true;
}

void FilterDialog::DeleteLast() {
    if (!text_.empty())
        text_.pop_back();
}

namespace {

struct UpperBytes {
    UpperBytes() {
        for (int c = 0; c < 256; ++c)
            table[c] = static_cast<unsigned char>(UpperChar1252(static_cast<char>(c)));
    }
    unsigned char table[256];
};

const UpperBytes& Upper() {
    static const UpperBytes upper;
    return upper;
}

bool MatchesAt(std::string_view title, size_t at, std::string_view wanted, const unsigned char* upper) {
    for (size_t k = 0; k < wanted.size(); ++k) {
        if (upper[static_cast<unsigned char>(title[at + k])] != static_cast<unsigned char>(wanted[k]))
            return false;
    }
    return true;
}

} // namespace

std::vector<size_t> FilterSearch(const std::vector<std::string_view>& titles, std::string_view query, bool contains) {
    const std::string wanted = UpperCase1252(query);
    const unsigned char* upper = Upper().table;
    std::vector<size_t> found;
    for (size_t i = 0; i < titles.size(); ++i) {
        const std::string_view title = titles[i];
        if (title.size() < wanted.size())
            continue;
        bool match = false;
        if (!contains) {
            match = MatchesAt(title, 0, wanted, upper);
        } else {
            for (size_t at = 0; at + wanted.size() <= title.size() && !match; ++at)
                match = MatchesAt(title, at, wanted, upper);
        }
        if (match)
            found.push_back(i);
    }
    return found;
}

} // namespace quelix
