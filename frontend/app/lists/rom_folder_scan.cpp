#include "frontend/app/lists/rom_folder_scan.h"

#include "formats/lists/rom_name.h"
#include "platform/log.h"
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
    std::vector<std::string> lower;
    std::vector<uint32_t> order;
    lower.reserve(entries.size());
    order.reserve(entries.size());
    for (uint32_t i = 0; i < entries.size(); ++i) {
        lower.push_back(entries[i].isFolder ? std::string() : LowerCase1252(entries[i].name));
        if (!entries[i].isFolder)
            order.push_back(i);
    }
    // Sorting positions rather than the names themselves moves four bytes per swap.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        int byLower = lower[a].compare(lower[b]);
        return byLower != 0 ? byLower < 0 : entries[a].name < entries[b].name;
    });
    std::vector<std::string> names;
    names.reserve(order.size());
    for (uint32_t i : order)
        names.push_back(std::move(entries[i].name));
    return names;
}

FolderFiles ListFolderFiles(FileSystem& fileSystem, DebugOutput& log, std::string_view folder,
                            std::string_view errorLog) {
    FolderFiles files;
    FileError error = FileError::None;
    auto entries = fileSystem.TryListFolder(folder, &error);
    if (error != FileError::None && error != FileError::Missing) {
        files.browsingFailed = true;
        std::string line(errorLog);
        line += "\r\n";
        line += DescribeFileError(folder.empty() ? std::string_view(".") : folder, error);
        line += "\r\n";
        log.Write(line);
    }
    if (entries)
        files.names = SortedFileNames(std::move(*entries));
    return files;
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
