#include "tools/layouteditor/document/layout_document.h"

#include "formats/layout/layout_reader.h"
#include "platform/text.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <algorithm>
#include <charconv>

namespace quelix {

namespace texts = layouteditor_texts;

const std::array<std::string_view, kScriptSectionCount> kScriptSectionStarts = {
    "sub QuelixDef GlobalVariables",  "sub QuelixDef CommonFunctions", "sub QuelixEvent OnInitConfig",
    "sub QuelixEvent OnFrameDisplay", "sub QuelixEvent OnInputTest",   "sub QuelixEvent OnControlAction",
    "sub QuelixEvent OnLayerDisplay",
};

std::string EditorDocument::LayoutPath() const {
    return JoinPath(folder, texts::kLayoutFileName);
}

void EditorDocument::SpreadTransparentColour() {
    for (EditorObject& object : objects)
        object.transparentColour = transparentColour;
}

EditorDocument NewEditorDocument(std::string folder, int32_t resolutionX, int32_t resolutionY) {
    EditorDocument document;
    document.folder = std::move(folder);
    document.resolutionX = resolutionX;
    document.resolutionY = resolutionY;
    for (int i = 0; i < kLayoutObjectCount; ++i)
        document.objects[static_cast<size_t>(i)] = NewLayoutObject(i);
    return document;
}

CanvasSize CanvasSizeFor(const EditorDocument& document) {
    constexpr int kMargin = 30;
    // A hand-edited resolution may be anything; the canvas stays a picture that memory can hold.
    auto side = [](int32_t resolution, int32_t least) {
        return std::clamp(resolution, least, kLargestCanvasSide) + kMargin;
    };
    return {side(document.resolutionX, 1600), side(document.resolutionY, 1200)};
}

namespace {

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Flags keep the number the file gives (the front end tests them by sign or by zero); the words
// "true", "yes", "false" and "no" give -1 and 0.
std::optional<int32_t> ParseFlag(std::string_view text) {
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoreCase1252(word, "true") || EqualsIgnoreCase1252(word, "yes"))
        return -1;
    if (EqualsIgnoreCase1252(word, "false") || EqualsIgnoreCase1252(word, "no"))
        return 0;
    return ParseDecimal(word);
}

class LineInterpreter {
public:
    LineInterpreter(EditorDocument& document, bool legacy) : document_(document), legacy_(legacy) {}

    // False (with error_ set) when a value that must be a number is none.
    bool Apply(std::string_view line, size_t lineNumber) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return true;
        const std::string key = LowerCase1252(line.substr(0, equals));
        const std::string_view value = line.substr(equals + 1);
        const size_t underscore = key.find('_');
        const std::string name = underscore == std::string::npos ? std::string() : key.substr(0, underscore);
        const std::string property = underscore == std::string::npos ? key : key.substr(underscore + 1);
        line_ = lineNumber;
        key_ = std::string(line.substr(0, equals));

        const int index = LayoutObjectIndex(name);
        if (index >= 0 && index != kKindLayout) {
            if (!Set(document_.Object(index), index, property, value))
                return false;
        }
        if (name == "layout" || name == "background" || property == "resolutionx" || property == "resolutiony") {
            if (!Set(document_.Object(kKindLayout), kKindLayout, property, value))
                return false;
        }
        if (property == "resolutionx" || property == "resolutiony") {
            auto number = Number(value);
            if (!number)
                return false;
            (property == "resolutionx" ? document_.resolutionX : document_.resolutionY) = *number;
        } else if (property == "color") {
            auto number = Number(value);
            if (!number)
                return false;
            document_.transparentColour = *number;
        }
        if (name == "control") {
            auto number = Number(value);
            if (!number)
                return false;
            document_.controlType = *number;
        }
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    std::optional<int32_t> Number(std::string_view value, bool flag = false) {
        auto number = flag ? ParseFlag(value) : ParseDecimal(value);
        if (!number)
            error_ = std::string(texts::kNotANumberStart) + std::to_string(line_) +
                     std::string(texts::kNotANumberMiddle) + key_ + std::string(texts::kNotANumberEnd);
        return number;
    }

    bool Set(EditorObject& object, int index, const std::string& property, std::string_view value) {
        LayoutRecord& record = object.record;
        record.kindIndex = index;
        if (legacy_)
            record.imagefilename = std::string(ObjectInfo(index).legacyPicture);
        if (index == kKindLayout) {
            if (property == "foreground") {
                record.layer = EqualsIgnoreCase1252(Trimmed(value), "yes") ? kKindLayout : 0;
                return true;
            }
            if (property == "resolutionx" || property == "resolutiony") {
                auto number = Number(value);
                if (!number)
                    return false;
                (property == "resolutionx" ? record.width : record.height) = *number;
                return true;
            }
        }
        if (property == "videosound") {
            auto number = Number(value, true);
            if (!number)
                return false;
            object.videosound = *number;
            return true;
        }
        const LayoutProperty* found = FindLayoutProperty(property == "selection_alpha" ? "alphaselection" : property);
        if (!found)
            return true;
        if (found->type == PropertyType::String) {
            record.*found->stringField = std::string(value);
            return true;
        }
        auto number = Number(value, found->type == PropertyType::Flag);
        if (!number)
            return false;
        record.*found->intField = *number;
        if (found->intField == &LayoutRecord::trajectorystartindex)
            record.trajectoryIndex = *number;
        return true;
    }

    EditorDocument& document_;
    bool legacy_;
    size_t line_ = 0;
    std::string key_;
    std::string error_;
};

} // namespace

std::array<std::vector<std::string>, kScriptSectionCount> SplitScriptSections(std::string_view text) {
    std::array<std::vector<std::string>, kScriptSectionCount> sections;
    int current = -1;
    for (std::string_view line : LineViews(text)) {
        bool starts = false;
        for (int s = 0; s < kScriptSectionCount; ++s) {
            if (line.find(kScriptSectionStarts[static_cast<size_t>(s)]) != std::string_view::npos) {
                current = s;
                starts = true;
                break;
            }
        }
        if (starts)
            continue;
        if (line.find("end QuelixEvent") != std::string_view::npos ||
            line.find("end QuelixDef") != std::string_view::npos) {
            current = -1;
            continue;
        }
        if (current >= 0)
            sections[static_cast<size_t>(current)].emplace_back(line);
    }
    return sections;
}

LoadOutcome ReadEditorDocument(std::string_view bytes, FileSystem* files, const std::string& folder) {
    LoadOutcome outcome;
    LayoutText text = DescrambleLayoutText(bytes);
    if (text.kind == LayoutFileKind::NotALayout) {
        outcome.error = std::string(texts::kLoadFailed) + "the file is no layout file" +
                        std::string(NotALayoutReason(bytes)) + ".";
        return outcome;
    }
    EditorDocument document;
    document.folder = folder;
    document.generation = text.kind == LayoutFileKind::ObjectFormat ? 2 : 1;
    outcome.oldGeneration = document.generation == 1;
    outcome.inferredScrambling = text.inferredScrambling;
    for (int i = 0; i < kLayoutObjectCount; ++i)
        document.objects[static_cast<size_t>(i)] = FreshEditorObject(i);
    if (files) {
        if (auto script = files->ReadFile(JoinPath(folder, texts::kScriptFileName), ReadLimit::kScript))
            document.scriptSections = SplitScriptSections(*script);
    }
    LineInterpreter interpreter(document, document.generation == 1);
    const size_t first = text.kind == LayoutFileKind::LegacyPlain ? 0 : 1;
    // A marker over lines that read as nothing (another file, another scrambling we could not find):
    // opening it would give a layout of defaults that Save would write over the original.
    if (text.kind == LayoutFileKind::ObjectFormat &&
        std::none_of(text.lines.begin() + 1, text.lines.end(),
                     [](const std::string& line) { return IsKnownObjectFormatLine(line); })) {
        outcome.error = std::string(texts::kLoadFailed) + std::string(texts::kNoReadableLine);
        return outcome;
    }
    for (size_t i = first; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        if (IsCommentLine(line))
            continue;
        if (!interpreter.Apply(line, i + 1)) {
            outcome.error = std::string(texts::kLoadFailed) + interpreter.Error();
            return outcome;
        }
    }
    document.rawLines = std::move(text.lines);
    document.SpreadTransparentColour();
    outcome.document = std::move(document);
    return outcome;
}

LoadOutcome LoadEditorDocument(FileSystem& files, const std::string& path) {
    FileRead read = files.Read(path, ReadLimit::kLayout);
    if (!read.bytes) {
        LoadOutcome outcome;
        outcome.error = std::string(texts::kLoadFailed) + DescribeFileError(path, read.error, ReadLimit::kLayout);
        return outcome;
    }
    std::string folder(FolderOf(path));
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return ReadEditorDocument(*read.bytes, &files, folder);
}

LayoutSource ToLayoutSource(const EditorDocument& document) {
    LayoutSource source;
    source.globals.resolutionx = document.resolutionX;
    source.globals.resolutiony = document.resolutionY;
    source.globals.transparent = document.transparentColour;
    source.globals.control = document.controlType;
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        source.objects[static_cast<size_t>(i)] = document.Object(i).record;
        source.objects[static_cast<size_t>(i)].kindIndex = i;
        source.videosound[static_cast<size_t>(i)] = document.Object(i).videosound;
    }
    return source;
}

FormatOutcome FormatEditorDocument(const EditorDocument& document) {
    LayoutWriteResult written = FormatLayout(ToLayoutSource(document));
    return {written.ok, std::move(written.bytes), std::move(written.error)};
}

std::vector<std::string> UsedFileNames(const EditorDocument& document) {
    std::vector<std::string> names;
    for (const EditorObject& object : document.objects) {
        const LayoutRecord& r = object.record;
        for (const std::string* name :
             {&r.imagefilename, &r.selectionfilename, &r.imagemaskfilename, &r.selectionmaskfilename, &r.trajectoryfile})
            if (!name->empty())
                names.push_back(LowerCase1252(*name));
    }
    names.push_back(LowerCase1252(texts::kUsedLayoutName));
    return names;
}

std::vector<std::string> CleaningCandidates(FileSystem& files, const std::string& folder,
                                            const std::vector<std::string>& usedFiles) {
    static constexpr std::string_view kKept[] = {
        "bkmusic.mp3", "gameexit.wav", "navigatepage.wav", "navigate.wav", "intro.wav",  "gamelaunch.wav",
        "removefromlist.wav", "addtolist.wav", "layout.avi", "image1.avi", "image2.avi", "image3.avi",
        "image4.avi", "image5.avi", "image6.avi", "image7.avi", "selection.avi",
        // The front end runs the layout script from the layout folder; no layout line names it.
        "quelix.vbs",
    };
    std::vector<std::string> candidates;
    for (const FolderEntry& entry : files.ListFolder(folder)) {
        if (entry.isFolder || IsTemporaryFileName(entry.name))
            continue;
        const std::string lower = LowerCase1252(entry.name);
        if (lower.find(".qlx") != std::string::npos)
            continue;
        if (std::find(std::begin(kKept), std::end(kKept), lower) != std::end(kKept))
            continue;
        if (std::find(usedFiles.begin(), usedFiles.end(), lower) != usedFiles.end())
            continue;
        candidates.push_back(entry.name);
    }
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

} // namespace quelix
