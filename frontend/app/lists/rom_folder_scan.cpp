#include "frontend/app/lists/rom_folder_scan.h"

#include "formats/lists/rom_name.h"
#include "platform/text.h"

#include <algorithm>
#include <numeric>

namespace quelix {

bool MatchesExtension(std::string_view fileName, std::string_view extension) {
    if (extension.find_first_of("*?") != std::string_view::npos)
        return MatchWildcard(std::string("*.") + std::string(extension), fileName);
    if (extension.empty())
        return fileName.find('.') == std::string_view::npos;
    size_t dot = fileName.rfind('.');
    return dot != std::string_view::npos && EqualsIgnoreCase1252(fileName.substr(dot + 1), extension);
}

std::vector<std::string> SortedFileNames(std::vector<FolderEntry> entries) {
    struct Item {
        std::string lower;
        std::string name;
    };
    std::vector<Item> items;
    items.reserve(entries.size());
    for (auto& entry : entries) {
        if (!entry.isFolder)
            items.push_back({LowerCase1252(entry.name), std::move(entry.name)});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        int byLower = a.lower.compare(b.lower);
        return byLower != 0 ? byLower < 0 : a.name < b.name;
    });
    std::vector<std::string> names;
    names.reserve(items.size());
    for (auto& item : items)
        names.push_back(std::move(item.name));
    return names;
}

namespace {

template <typename Keys> std::vector<uint32_t> InsertionSortOrder(const Keys& keys) {
    std::vector<uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    // std::string_view::compare is memcmp-based: unsigned bytes, shorter prefix first.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        int c = std::string_view(keys[a]).compare(std::string_view(keys[b]));
        return c != 0 ? c < 0 : a > b;
    });
    return order;
}

} // namespace

std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string_view>& keys) {
    return InsertionSortOrder(keys);
}

std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string>& keys) {
    return InsertionSortOrder(keys);
}

} // namespace quelix
