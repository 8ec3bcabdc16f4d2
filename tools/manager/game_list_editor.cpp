#include "tools/manager/game_list_editor.h"

#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

std::string Key(std::string_view name) {
    return LowerCase1252(name);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Walks the section of a category: calls visit(rom) for each line inside it.
template <typename Visit>
int WalkCategory(const std::vector<std::string>& lines, std::string_view category, ProgressSteps& steps,
                 Visit&& visit) {
    const std::string header = "[" + std::string(category) + "]";
    bool inside = false;
    int total = 0;
    for (const std::string& line : lines) {
        steps.Step();
        if (!line.empty() && line.front() == '[') {
            inside = line == header;
            continue;
        }
        if (!inside)
            continue;
        ++total;
        visit(line);
    }
    return total;
}

// Drops the rows marked as moved, keeping the others in order.
void KeepUnmoved(std::vector<std::string>& names, const std::vector<bool>& moved) {
    size_t kept = 0;
    for (size_t row = 0; row < names.size(); ++row) {
        if (moved[row])
            continue;
        if (kept != row)
            names[kept] = std::move(names[row]);
        ++kept;
    }
    names.resize(kept);
}

} // namespace

bool NameLess(const std::string& a, const std::string& b) {
    return CompareIgnoreCase1252(a, b) < 0;
}

void GameListEditor::RebuildGameListSet() {
    gameListSet_.clear();
    gameListSet_.reserve(gameList_.size());
    for (const std::string& name : gameList_)
        gameListSet_.insert(Key(name));
}

void GameListEditor::SetGameList(std::vector<std::string> names) {
    gameList_ = std::move(names);
    RebuildGameListSet();
}

void GameListEditor::SetFolderListing(std::vector<std::string> files) {
    folder_ = std::move(files);
}

bool GameListEditor::InGameList(std::string_view name) const {
    return gameListSet_.count(Key(name)) != 0;
}

void GameListEditor::InsertNotSelected(const std::string& name) {
    notSelected_.insert(std::upper_bound(notSelected_.begin(), notSelected_.end(), name, NameLess), name);
}

void GameListEditor::RefreshNotSelected() {
    std::unordered_set<std::string> present;
    present.reserve(notSelected_.size() + folder_.size());
    std::vector<std::string> kept;
    kept.reserve(notSelected_.size() + folder_.size());
    for (const std::string& name : notSelected_) {
        if (!InGameList(name) && present.insert(Key(name)).second)
            kept.push_back(name);
    }
    ProgressSteps steps(progress, folder_.size());
    for (const std::string& file : folder_) {
        if (!InGameList(file) && present.insert(Key(file)).second)
            kept.push_back(file);
        steps.Step();
    }
    std::stable_sort(kept.begin(), kept.end(), NameLess);
    notSelected_ = std::move(kept);
}

void GameListEditor::Add(std::vector<size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<bool> moved(notSelected_.size(), false);
    for (size_t row : rows) {
        if (row >= notSelected_.size())
            continue;
        gameList_.push_back(notSelected_[row]);
        gameListSet_.insert(Key(notSelected_[row]));
        moved[row] = true;
    }
    KeepUnmoved(notSelected_, moved);
}

void GameListEditor::Remove(std::vector<size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<bool> moved(gameList_.size(), false);
    std::vector<std::string> leaving;
    for (size_t row : rows) {
        if (row >= gameList_.size())
            continue;
        leaving.push_back(gameList_[row]);
        moved[row] = true;
    }
    KeepUnmoved(gameList_, moved);
    RebuildGameListSet();
    for (std::string& name : leaving)
        notSelected_.push_back(std::move(name));
    std::stable_sort(notSelected_.begin(), notSelected_.end(), NameLess);
}

void GameListEditor::AddAll() {
    for (std::string& name : notSelected_) {
        gameListSet_.insert(Key(name));
        gameList_.push_back(std::move(name));
    }
    notSelected_.clear();
}

void GameListEditor::RemoveAll() {
    for (std::string& name : gameList_)
        notSelected_.push_back(std::move(name));
    gameList_.clear();
    gameListSet_.clear();
    std::stable_sort(notSelected_.begin(), notSelected_.end(), NameLess);
}

void GameListEditor::SortGameList() {
    std::vector<size_t> slots;
    std::vector<std::string> names;
    for (size_t i = 0; i < gameList_.size(); ++i) {
        if (IsCommentLine(gameList_[i]))
            continue;
        slots.push_back(i);
        names.push_back(std::move(gameList_[i]));
    }
    std::stable_sort(names.begin(), names.end(), NameLess);
    for (size_t i = 0; i < slots.size(); ++i)
        gameList_[slots[i]] = std::move(names[i]);
}

std::vector<std::string> GameListEditor::CategoryLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) {
        line = Trim(line);
        if (line.empty() || line == "[FOLDER_SETTINGS]" || line == "[ROOT_FOLDER]")
            return;
        lines.emplace_back(line);
    });
    return lines;
}

std::vector<std::string> GameListEditor::Categories(const std::vector<std::string>& lines) {
    std::vector<std::string> categories;
    for (const std::string& line : lines) {
        if (line.size() >= 2 && line.front() == '[')
            categories.push_back(line.substr(1, line.size() - 2));
    }
    return categories;
}

CategoryCount GameListEditor::TransferCategory(const std::vector<std::string>& lines, std::string_view category,
                                               std::string_view romExtension, bool onlyPresent) {
    CategoryCount count;
    std::unordered_set<std::string> inFolder;
    if (onlyPresent) {
        inFolder.reserve(folder_.size());
        for (const std::string& file : folder_)
            inFolder.insert(Key(file));
    }
    const std::string extension = "." + LowerCase1252(romExtension);
    ProgressSteps steps(progress, lines.size());
    count.total = WalkCategory(lines, category, steps, [&](const std::string& rom) {
        const std::string entry = rom + extension;
        if (onlyPresent) {
            const std::string key = Key(entry);
            if (!inFolder.count(key) || gameListSet_.count(key))
                return;
            ++count.found;
        }
        gameList_.push_back(entry);
        gameListSet_.insert(Key(entry));
    });
    steps.Finish();
    RefreshNotSelected();
    return count;
}

CategoryCount GameListEditor::RemoveCategory(const std::vector<std::string>& lines, std::string_view category,
                                             std::string_view romExtension) {
    CategoryCount count;
    const std::string extension = "." + LowerCase1252(romExtension);
    std::unordered_set<std::string> leaving;
    ProgressSteps steps(progress, lines.size());
    count.total = WalkCategory(lines, category, steps, [&](const std::string& rom) {
        const std::string key = Key(rom + extension);
        if (gameListSet_.count(key))
            leaving.insert(key);
    });
    std::vector<std::string> kept;
    for (std::string& name : gameList_) {
        if (leaving.count(Key(name))) {
            ++count.found;
            notSelected_.push_back(std::move(name));
        } else {
            kept.push_back(std::move(name));
        }
    }
    gameList_ = std::move(kept);
    RebuildGameListSet();
    std::stable_sort(notSelected_.begin(), notSelected_.end(), NameLess);
    return count;
}

} // namespace quelix
