#include "frontend/app/game_information_text.h"

#include "formats/lists/game_information.h"
#include "platform/text.h"

namespace quelix {

void GameInformationText::Load(std::string_view datPath, std::optional<int64_t> modified) {
    path_ = std::string(datPath);
    modified_ = modified;
    loaded_ = true;
    ++reads_;
    starts_.clear();
    text_ = files_.ReadFile(datPath, ReadLimit::kList).value_or(std::string());
    size_t at = 0;
    while (at < text_.size()) {
        size_t end = text_.find('\n', at);
        if (end == std::string::npos)
            end = text_.size();
        std::string_view line(text_.data() + at, end - at);
        // Only lines with the marker can start an entry; most lines are cheaper to skip unconverted.
        if (line.find('$') != std::string_view::npos) {
            std::string upper = UpperCase1252(line);
            if (upper.find("$INFO") != std::string::npos)
                starts_.push_back({at, std::move(upper)});
        }
        at = end + 1;
    }
}

std::string GameInformationText::For(std::string_view datPath, std::string_view romName) {
    const std::optional<int64_t> modified = files_.ModifiedTime(datPath);
    if (!loaded_ || datPath != path_ || modified != modified_)
        Load(datPath, modified);
    const std::string upperRom = UpperCase1252(romName);
    std::string_view from;
    for (const Start& start : starts_) {
        if (start.upperLine.find(upperRom) != std::string::npos) {
            from = std::string_view(text_).substr(start.offset);
            break;
        }
    }
    std::string joined;
    for (const std::string& line : ParseGameInformation(from, romName)) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

} // namespace quelix
