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

std::vector<size_t> FilterSearch(const StringList& roms, const std::function<std::string_view(std::string_view)>& titleOf,
                                 std::string_view query, bool contains) {
    const std::string wanted = UpperCase1252(query);
    std::vector<size_t> found;
    std::string title;
    for (size_t i = 0; i < roms.size(); ++i) {
        title = UpperCase1252(titleOf ? titleOf(roms[i]) : std::string_view(roms[i]));
        const bool match = contains ? title.find(wanted) != std::string::npos : title.rfind(wanted, 0) == 0;
        if (match)
            found.push_back(i);
    }
    return found;
}

} // namespace quelix
