#include "platform/file_system.h"

namespace quelix {

std::string DescribeFileError(std::string_view path, FileError error, size_t limit) {
    std::string text(path);
    switch (error) {
    case FileError::None:
        return text;
    case FileError::Missing:
        return text + " does not exist";
    case FileError::NotAFile:
        return text + " is not a regular file";
    case FileError::TooLarge:
        return limit > 0 ? text + " is larger than " + std::to_string(limit) + " bytes"
                         : text + " is too large";
    case FileError::Unreadable:
        return text + " cannot be read";
    }
    return text;
}

bool IsTemporaryFileName(std::string_view name) {
    constexpr size_t kRandomLength = 6;
    if (name.size() < kTemporarySuffix.size() + kRandomLength + 1)
        return false;
    const size_t suffixAt = name.size() - kRandomLength - kTemporarySuffix.size();
    if (name.substr(suffixAt, kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    for (char c : name.substr(name.size() - kRandomLength)) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric)
            return false;
    }
    return true;
}

std::string_view WindowsComponent(std::string_view component) {
    if (component == "." || component == "..")
        return component;
    size_t end = component.size();
    while (end > 0 && (component[end - 1] == ' ' || component[end - 1] == '.'))
        --end;
    return component.substr(0, end);
}

std::vector<std::string_view> SplitPathComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            std::string_view part = WindowsComponent(path.substr(start, i - start));
            if (!part.empty())
                parts.push_back(part);
            start = i + 1;
        }
    }
    return parts;
}

std::string_view FolderOf(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string_view FileNameOf(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '\\' && out.back() != '/')
        out += '\\';
    out += name;
    return out;
}

} // namespace quelix
