#include "tools/manager/multi_emu_editor.h"

#include "formats/lists/game_list_files.h"
#include "formats/lists/rom_name.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string WithoutListSeparators(std::string_view text) {
    std::string out(text);
    // Repeated until none is left: removing one may join the halves of another ("[[:]:]").
    for (bool again = true; again;) {
        again = false;
        for (std::string_view separator :
             {kEnhancedTitleSeparator, kEnhancedConfigurationSeparator, kEnhancedReservedSeparator}) {
            for (size_t at = out.find(separator); at != std::string::npos; at = out.find(separator)) {
                out.erase(at, separator.size());
                again = true;
            }
        }
    }
    return out;
}

void MultiEmuEditor::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    lowerLines_.clear();
    for (const std::string& line : lines_)
        lowerLines_.insert(LowerCase1252(line));
}

void MultiEmuEditor::SetOrigin(std::string path, std::vector<std::string> romFiles, std::string_view titleListText) {
    originPath_ = std::move(path);
    available_ = std::move(romFiles);
    std::sort(available_.begin(), available_.end(),
              [](const std::string& a, const std::string& b) { return CompareIgnoreCase1252(a, b) < 0; });
    titles_.clear();
    ForEachLine(titleListText, [&](std::string_view line) {
        const size_t quote = line.find('"');
        if (quote == std::string_view::npos)
            return;
        std::string_view title = Trim(line.substr(quote + 1));
        if (!title.empty())
            title.remove_suffix(1); // the closing quote
        titles_.try_emplace(std::string(Trim(line.substr(0, quote))), title);
    });
}

std::string MultiEmuEditor::TitleOf(std::string_view romName) const {
    const auto found = titles_.find(std::string(romName));
    return found == titles_.end() ? std::string(romName) : found->second;
}

void MultiEmuEditor::Append(const std::string& file, bool addText, std::string_view text) {
    // Names are cut at the last "." as the front end cuts them.
    const std::string romName(Trim(RomNameOf(file)));
    std::string title = WithoutListSeparators(TitleOf(romName));
    if (addText)
        title += "(" + WithoutListSeparators(text) + ")";
    EnhancedListEntry entry{title, WithoutListSeparators(originPath_), std::string(kReservedFieldText), file};
    std::string line = FormatEnhancedListLine(entry);
    if (lowerLines_.insert(LowerCase1252(line)).second)
        lines_.push_back(std::move(line));
}

void MultiEmuEditor::Add(const std::vector<size_t>& availableRows, bool addText, std::string_view text) {
    std::vector<size_t> rows = availableRows;
    std::sort(rows.begin(), rows.end());
    for (size_t row : rows) {
        if (row < available_.size())
            Append(available_[row], addText, text);
    }
}

void MultiEmuEditor::AddAll(bool addText, std::string_view text) {
    for (const std::string& file : available_)
        Append(file, addText, text);
}

void MultiEmuEditor::Remove(std::vector<size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < lines_.size())
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*row));
    }
    SetLines(std::move(lines_));
}

void MultiEmuEditor::Clear() {
    SetLines({});
}

void MultiEmuEditor::Sort() {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const std::string& a, const std::string& b) { return CompareIgnoreCase1252(a, b) < 0; });
}

std::string MultiEmuEditor::ShownTitle(std::string_view line) {
    return std::string(line.substr(0, line.find(kEnhancedTitleSeparator)));
}

void MultiEmuEditor::SetTitle(size_t row, std::string_view title) {
    if (row >= lines_.size())
        return;
    EnhancedListEntry entry = ParseEnhancedListLine(lines_[row]);
    entry.title = WithoutListSeparators(Trim(title));
    lines_[row] = FormatEnhancedListLine(entry);
    SetLines(std::move(lines_));
}

} // namespace quelix
