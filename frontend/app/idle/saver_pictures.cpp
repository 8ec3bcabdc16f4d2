#include "frontend/app/idle/saver_pictures.h"

#include "frontend/app/idle/idle_texts.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

bool HasExtension(std::string_view name, std::string_view extension) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    return EqualsIgnoreCase1252(name.substr(dot + 1), extension);
}

} // namespace

void CollectSaverNames(FileSystem& files, DebugOutput& log, std::string_view folder, std::string_view extension,
                       std::vector<std::string>& names, bool logNothingFound) {
    FileError error = FileError::None;
    auto entries = files.TryListFolder(folder, &error);
    std::vector<std::string> found;
    if (entries) {
        for (const FolderEntry& entry : *entries) {
            if (!entry.isFolder && HasExtension(entry.name, extension))
                found.push_back(entry.name);
        }
    }
    // A folder that could not be opened at all finds nothing; one that broke off keeps its names.
    if (entries && error != FileError::None)
        log.Write(texts::kErrorBrowsing);
    if (found.empty()) {
        if (logNothingFound)
            log.Write(texts::kNoImageFound);
        return;
    }
    names = std::move(found);
}

Rect SaverPictureRect(int pictureWidth, int pictureHeight, int x, int y, int boxWidth, int boxHeight,
                      bool keepRatio) {
    boxWidth = std::max(1, boxWidth);
    boxHeight = std::max(1, boxHeight);
    if (!keepRatio || pictureWidth <= 0 || pictureHeight <= 0)
        return Rect::FromSize(x, y, boxWidth, boxHeight);
    const double ratio = static_cast<double>(pictureWidth) / static_cast<double>(pictureHeight);
    int width = boxWidth;
    int height = boxHeight;
    // The box height, not its width, is divided by the ratio, and the width multiplied by it: what
    // cabinets have always shown, kept as it is.
    if (ratio > 1.0)
        height = static_cast<int>(boxHeight / ratio);
    else
        width = static_cast<int>(boxWidth * ratio);
    width = std::max(1, width);
    height = std::max(1, height);
    const int left = static_cast<int>(boxWidth * 0.5 - static_cast<int>(width * 0.5));
    const int top = static_cast<int>(boxHeight * 0.5 - static_cast<int>(height * 0.5));
    return Rect::FromSize(left, top, width, height);
}

} // namespace quelix
