#include "frontend/display/layout/scroll_text_source.h"

#include "platform/text.h"

namespace quelix {

std::string BuildInfoText(std::string_view fileBytes) {
    std::string text;
    ForEachLine(fileBytes, [&](std::string_view line) {
        if (IsCommentLine(line))
            return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        text += ' ';
        text += line.substr(0, equals);
        text += ':';
        text += line.substr(equals + 1);
    });
    if (text.size() < 3)
        text.clear();
    return text;
}

std::string ChooseScrollText(const std::optional<std::string>& infoText, const LayoutRecord& object) {
    if (infoText)
        return *infoText;
    return object.defaultext.size() >= 3 ? object.defaultext : std::string();
}

void GameInfoTexts::SetFolder(std::string folder) {
    if (folder == folder_)
        return;
    folder_ = std::move(folder);
    cache_.clear();
}

const std::optional<std::string>& GameInfoTexts::Lookup(std::string_view entryName) {
    auto found = cache_.find(std::string(entryName));
    if (found != cache_.end())
        return found->second;
    const std::string_view stem = entryName.substr(0, entryName.find('.'));
    std::optional<std::string> text;
    if (auto bytes = files_.ReadFile(JoinPath(folder_, std::string(stem) + ".info"), ReadLimit::kList)) {
        ++filesRead_;
        text = BuildInfoText(*bytes);
    }
    return cache_.emplace(std::string(entryName), std::move(text)).first->second;
}

} // namespace quelix
