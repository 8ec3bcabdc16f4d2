#include "tools/keys/keys_document.h"

#include "tools/common/tool_folder.h"
#include "tools/keys/keys_texts.h"

namespace quelix {

void KeysDocument::Load(ToolFolder& folder) {
    lines_.clear();
    notes_.clear();
    const FileRead read = folder.Read(keys_texts::kKeysFile, ReadLimit::kSettings);
    if (!read.bytes) {
        state_ = read.error == FileError::Missing ? KeysLoad::Missing : KeysLoad::Unreadable;
        loadMessage_ = DescribeFileError(keys_texts::kKeysFile, read.error, ReadLimit::kSettings);
        return;
    }
    state_ = KeysLoad::Loaded;
    loadMessage_.clear();
    lines_ = ParseKeysFileLines(*read.bytes);
    notes_ = CheckKeysFileLines(lines_);
}

std::vector<std::string> KeysDocument::Assign(size_t line, int32_t code) {
    std::vector<std::string> others;
    if (line >= lines_.size() || !lines_[line].editable)
        return others;
    const std::string text = std::to_string(code);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i != line && lines_[i].editable && lines_[i].value == text)
            others.push_back(lines_[i].name);
    }
    lines_[line].value = text;
    return others;
}

} // namespace quelix
