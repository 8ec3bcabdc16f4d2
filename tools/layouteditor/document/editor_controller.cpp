#include "tools/layouteditor/document/editor_controller.h"

#include "formats/layout/layout_sub_formats.h"
#include "platform/text.h"
#include "tools/layouteditor/document/editor_texts.h"
#include "tools/layouteditor/document/media_copy.h"

#include <algorithm>
#include <cstdint>

namespace quelix {

namespace texts = layouteditor_texts;

const std::array<LayoutSound, 8> kLayoutSounds = {{
    {"Add To List", "Select sound for the \"add to list\" event", "(wav file)|*.wav", "addtolist.wav"},
    {"Remove From List", "Select sound for the \"Remove From List\" event", "(wav file)|*.wav", "RemoveFromList.wav"},
    {"Game Launch", "Select sound for the \"game launch\" event", "(wav file)|*.wav", "gamelaunch.wav"},
    {"Intro", "Select sound for the \"intro\" event", "(wav file)|*.wav", "intro.wav"},
    {"Navigate", "Select sound for the \"navigate\" event", "(wav file)|*.wav", "navigate.wav"},
    {"Navigate Page", "Select sound for the \"navigate page\" event", "(wav file)|*.wav", "navigatepage.wav"},
    {"Game Exit", "Select sound for the \"Game Exit\" event", "(wav file)|*.wav", "gameexit.wav"},
    {"Background Music", "Select music for the \"Background\" music", "(mp3 file)|*.mp3", "bkmusic.mp3"},
}};

void EditorController::Replace(EditorDocument document) {
    document_ = std::move(document);
    selected_ = -1;
    lastRow_ = -1; // a row of the old document means nothing in the new one
    dragAllowed_ = false;
    drag_ = DragMode::None;
    rows_ = RebuildObjectRows(*document_);
}

bool EditorController::NewLayout(const std::string& folder, int32_t resolutionX, int32_t resolutionY) {
    if (folder.size() < 2) {
        prompts_.Inform(std::string(texts::kInvalidFolder));
        return false;
    }
    Replace(NewEditorDocument(folder, resolutionX, resolutionY));
    return true;
}

bool EditorController::Load(const std::string& path) {
    LoadOutcome outcome = LoadEditorDocument(files_, path);
    if (!outcome.document) {
        prompts_.Inform(outcome.error);
        return false;
    }
    if (outcome.oldGeneration)
        prompts_.Inform(std::string(texts::kOldGeneration));
    Replace(std::move(*outcome.document));
    return true;
}

bool EditorController::Save() {
    if (!document_)
        return false;
    const std::string path = document_->LayoutPath();
    if (!prompts_.Ask(std::string(texts::kSaveQuestionStart) + path + std::string(texts::kQuestionEnd)))
        return false;
    if (!SaveTo(path, false))
        return false;
    prompts_.Inform(std::string(texts::kDone));
    return true;
}

bool EditorController::CleanAndSave() {
    if (!document_)
        return false;
    const std::string path = document_->LayoutPath();
    if (!prompts_.Ask(std::string(texts::kCleanQuestionStart) + path + std::string(texts::kQuestionEnd)))
        return false;
    return SaveTo(path, true);
}

bool EditorController::SaveTo(const std::string& path, bool clean) {
    if (!document_)
        return false;
    // Formatting first: a value the file cannot hold stops the save before anything is deleted.
    FormatOutcome formatted = FormatEditorDocument(*document_);
    if (!formatted.ok) {
        prompts_.Inform(std::string(texts::kSaveFailed) + formatted.error);
        return false;
    }
    for (std::string& name : UsedFileNames(*document_))
        usedFiles_.push_back(std::move(name));
    if (clean) {
        for (const std::string& name : CleaningCandidates(files_, document_->folder, usedFiles_)) {
            const std::string full = JoinPath(document_->folder, name);
            if (prompts_.Ask(std::string(texts::kDeleteStart) + full + std::string(texts::kDeleteEnd)))
                files_.Remove(full);
        }
    }
    if (!files_.WriteFile(path, formatted.bytes)) {
        prompts_.Inform(std::string(texts::kSaveFailed) + "cannot write " + path + ".");
        return false;
    }
    return true;
}

void EditorController::SelectRow(int row) {
    if (!document_ || row == lastRow_)
        return;
    lastRow_ = row;
    dragAllowed_ = false;
    selected_ = -1;
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        EditorObject& object = document_->Object(i);
        const bool chosen = IsShown(object.record) && row >= 0 && row < kLayoutObjectCount &&
                            rows_[static_cast<size_t>(row)] == i;
        object.selectedMarker = chosen;
        if (chosen) {
            selected_ = i;
            dragAllowed_ = true;
        }
    }
}

void EditorController::SelectObject(int index) {
    if (!document_ || index < 0 || index >= kLayoutObjectCount)
        return;
    const int row = RowOfObject(rows_, index);
    lastRow_ = -2; // select again even when the row is the last one clicked
    SelectRow(row);
}

void EditorController::ToggleObject(int index) {
    if (!document_ || index < 0 || index >= kLayoutObjectCount)
        return;
    LayoutRecord& record = document_->Object(index).record;
    const bool nowShown = !IsShown(record);
    record.visible = FlagValue(nowShown);
    if (index == kKindListTxt || index == kKindList) {
        const int other = index == kKindListTxt ? kKindList : kKindListTxt;
        document_->Object(other).record.visible = FlagValue(!nowShown);
    }
    SelectObject(index);
}

void EditorController::IncreaseLayer() {
    if (!document_ || lastRow_ < 0)
        return;
    lastRow_ = MoveRow(*document_, rows_, lastRow_, 1);
}

void EditorController::DecreaseLayer() {
    if (!document_ || lastRow_ < 0)
        return;
    lastRow_ = MoveRow(*document_, rows_, lastRow_, -1);
}

PointerShape EditorController::ShapeAt(int x, int y) const {
    if (!document_ || selected_ < 0 || !dragAllowed_)
        return PointerShape::Arrow;
    const CanvasRect rect = ObjectRect(document_->Object(selected_).record);
    if (!rect.Contains(x, y))
        return PointerShape::Arrow;
    const CanvasRect inner{rect.left + 5, rect.top + 5, rect.right - 5, rect.bottom - 5};
    return inner.Contains(x, y) ? PointerShape::Hand : PointerShape::SizeDiagonal;
}

void EditorController::MouseDown(int x, int y) {
    const PointerShape shape = ShapeAt(x, y);
    if (shape == PointerShape::Arrow)
        return;
    // The rectangle as drawn (held to the pixel range), so that a hand-edited position cannot
    // overflow the grab offset.
    const CanvasRect rect = ObjectRect(document_->Object(selected_).record);
    drag_ = shape == PointerShape::Hand ? DragMode::Move : DragMode::Resize;
    grabX_ = x - rect.left;
    grabY_ = y - rect.top;
}

bool EditorController::MouseMove(int x, int y) {
    if (drag_ == DragMode::None || !document_ || selected_ < 0)
        return false;
    LayoutRecord& record = document_->Object(selected_).record;
    if (drag_ == DragMode::Move) {
        record.left = BoundLayoutPixels(x - grabX_);
        record.top = BoundLayoutPixels(y - grabY_);
    } else {
        auto bound = [](int64_t value) {
            return BoundLayoutPixels(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
        };
        record.width = std::max<int32_t>(5, bound(int64_t{x} - record.left));
        record.height = std::max<int32_t>(5, bound(int64_t{y} - record.top));
    }
    return true;
}

void EditorController::MouseUp() {
    drag_ = DragMode::None;
}

int EditorController::ChooserRows() const {
    if (!document_ || selected_ < 0)
        return 0;
    return std::clamp<int32_t>(document_->Object(selected_).record.nbitems + 1, 1, static_cast<int32_t>(kMaxListEntries));
}

void EditorController::Apply(const ApplyValues& v) {
    if (!document_ || selected_ < 0)
        return;
    LayoutRecord& r = document_->Object(selected_).record;
    r.nbitems = v.nbitems;
    r.left = v.left;
    r.top = v.top;
    r.width = v.width;
    r.height = v.height;
    r.text = v.text;
    r.selectionpos = v.selectionpos;
    r.fixselection = FlagValue(v.fixselection);
    r.offset = v.offset;
    r.includeoffset = FlagValue(v.includeoffset);
    r.includehorizontaloffset = FlagValue(v.includehorizontaloffset);
    r.selectionforeground = FlagValue(v.selectionforeground);
    r.dynamicoffset = v.dynamicoffset;
    r.useimagemask = FlagValue(v.useimagemask);
    r.gradualmask = FlagValue(v.gradualmask);
    r.useselectionmask = FlagValue(v.useselectionmask);
    std::string joined;
    for (const std::string& line : v.positionLines)
        joined += line;
    r.listitemspositions = joined;
    r.listfreemode = FlagValue(v.freeMode);
    r.speed = v.speed;
    r.scroll = v.scroll;
    if (IsOn(r.listalphadef) && v.alphaRow >= 0) {
        std::vector<int32_t> rows(kMaxListEntries, 255);
        const std::vector<int32_t> parsed = ParseListAlphaDefinitions(r.listalphadefinitions);
        std::copy(parsed.begin(), parsed.end(), rows.begin());
        if (static_cast<size_t>(v.alphaRow) < rows.size())
            rows[static_cast<size_t>(v.alphaRow)] = v.alpha;
        std::string text;
        for (int i = 0; i < ChooserRows(); ++i)
            text += std::to_string(rows[static_cast<size_t>(i)]) + ",0;";
        r.listalphadefinitions = text;
    } else {
        r.alpha = v.alpha;
    }
    r.alphaselection = v.alphaselection;
    r.textalign = v.textalign;
}

bool EditorController::CopyNamed(const std::string& source, std::string& property) {
    const std::string name(FileNameOf(source));
    CopyOutcome outcome = CopyIntoFolder(files_, source, document_->folder, name);
    if (outcome.result == CopyResult::Failed) {
        prompts_.Inform(std::string(texts::kCopyFailed) + outcome.error);
        return false;
    }
    property = name;
    return true;
}

bool EditorController::SetPicture(PictureSlot slot, const std::string& source) {
    if (!document_ || selected_ < 0)
        return false;
    LayoutRecord& r = document_->Object(selected_).record;
    return CopyNamed(source, slot == PictureSlot::Selection ? r.selectionfilename : r.imagefilename);
}

bool EditorController::SetMask(bool selection, const std::string& source) {
    if (!document_ || selected_ < 0)
        return false;
    LayoutRecord& r = document_->Object(selected_).record;
    return CopyNamed(source, selection ? r.selectionmaskfilename : r.imagemaskfilename);
}

bool EditorController::SetTrajectoryFile(const std::string& source) {
    if (!document_ || selected_ < 0)
        return false;
    return CopyNamed(source, document_->Object(selected_).record.trajectoryfile);
}

bool EditorController::SetSound(size_t sound, const std::string& source) {
    if (!document_ || sound >= kLayoutSounds.size())
        return false;
    const std::string name(kLayoutSounds[sound].fileName);
    const std::string destination = JoinPath(document_->folder, name);
    bool replace = true;
    if (files_.IsFile(destination) && !SameFile(files_, source, destination))
        replace = prompts_.Ask(std::string(texts::kReplaceSoundStart) + destination + std::string(texts::kReplaceSoundEnd));
    CopyOutcome outcome = CopyIntoFolder(files_, source, document_->folder, name, replace);
    if (outcome.result == CopyResult::Failed) {
        prompts_.Inform(std::string(texts::kCopyFailed) + outcome.error);
        return false;
    }
    if (outcome.result != CopyResult::Copied)
        return false;
    prompts_.Inform(std::string(texts::kDone));
    return true;
}

std::optional<std::string> EditorController::WritePreviewFile() {
    if (!document_)
        return std::nullopt;
    const std::string path = JoinPath(document_->folder, texts::kPreviewFileName);
    if (!SaveTo(path, false))
        return std::nullopt;
    return path;
}

void EditorController::RemovePreviewFile() {
    if (document_)
        files_.Remove(JoinPath(document_->folder, texts::kPreviewFileName));
}

} // namespace quelix
