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

std::vector<std::string_view> SplitPathComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            if (i > start)
                parts.push_back(path.substr(start, i - start));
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
