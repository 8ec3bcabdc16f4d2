#pragma once
// The layout editor's commands without widgets: the open document, selecting, dragging and sizing
// with the mouse, the layer rows, the "Objects" toggles, Apply, saving, cleaning and the copies into
// the layout folder. The window maps its menus and mouse events onto these and redraws.
#include "platform/file_system.h"
#include "tools/layouteditor/document/canvas_renderer.h"
#include "tools/layouteditor/document/editor_prompts.h"
#include "tools/layouteditor/document/layout_document.h"
#include "tools/layouteditor/document/object_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace quelix {

enum class PointerShape { Arrow, Hand, SizeDiagonal };
enum class DragMode { None, Move, Resize };
enum class PictureSlot { Image, Selection, Missing };

// The fields that the palette's Apply takes, in the order it takes them.
struct ApplyValues {
    int32_t nbitems = 0, left = 0, top = 0, width = 0, height = 0;
    std::string text;
    int32_t selectionpos = 0;
    bool fixselection = false;
    int32_t offset = 0;
    bool includeoffset = false, includehorizontaloffset = false, selectionforeground = false;
    std::string dynamicoffset;
    bool useimagemask = false, gradualmask = false, useselectionmask = false;
    std::vector<std::string> positionLines; // joined with nothing between
    bool freeMode = false;
    int32_t speed = 0, scroll = 0;
    int32_t alpha = 255;
    int alphaRow = -1; // with per-row opacity: the chosen row
    int32_t alphaselection = 255;
    std::string textalign = "LEFT";
};

// The eight layout sounds of the layout properties.
struct LayoutSound {
    std::string_view button;
    std::string_view title;
    std::string_view filter;
    std::string_view fileName;
};
extern const std::array<LayoutSound, 8> kLayoutSounds;

class EditorController {
public:
    EditorController(FileSystem& files, EditorPrompts& prompts) : files_(files), prompts_(prompts) {}

    bool HasDocument() const { return document_.has_value(); }
    EditorDocument& Document() { return *document_; }
    const EditorDocument& Document() const { return *document_; }

    // "New": folder and size come from the dialog, which has been confirmed; the document is
    // replaced only for a usable folder.
    bool NewLayout(const std::string& folder, int32_t resolutionX, int32_t resolutionY);
    // "Load...": the new document replaces the open one only when the whole file was read.
    bool Load(const std::string& path);
    // "Save..." and "Clean and Save...": ask, then save to the layout file.
    bool Save();
    bool CleanAndSave();
    // Writes the document to a path (optionally cleaning the folder first). False with a message
    // when nothing was written.
    bool SaveTo(const std::string& path, bool clean);
    const std::vector<std::string>& UsedFiles() const { return usedFiles_; }

    // Selection.
    int Selected() const { return selected_; }
    const ObjectRows& Rows() const { return rows_; }
    int LastRow() const { return lastRow_; }
    void SelectRow(int row);
    void SelectObject(int index);
    // The "Objects" menu, a double click on a row, "Show/Hide".
    void ToggleObject(int index);
    void IncreaseLayer();
    void DecreaseLayer();

    // Mouse on the canvas (layout pixels). Move returns whether the selected object changed.
    PointerShape ShapeAt(int x, int y) const;
    void MouseDown(int x, int y);
    bool MouseMove(int x, int y);
    void MouseUp();
    DragMode Dragging() const { return drag_; }

    // Palette.
    void Apply(const ApplyValues& values);
    // The rows the per-row choosers list: nbitems + 1 (at most 255).
    int ChooserRows() const;
    // Picture, mask and trajectory commands: the chosen file is copied into the layout folder (unless
    // it is already there) and its bare name stored. False with a message when it could not be copied.
    bool SetPicture(PictureSlot slot, const std::string& source);
    bool SetMask(bool selection, const std::string& source);
    bool SetTrajectoryFile(const std::string& source);
    // A layout sound: an existing file of that name is replaced only when the owner agrees; "Done!"
    // only when a copy happened.
    bool SetSound(size_t sound, const std::string& source);

    // Preview: the document saved to "tmplayout.cfg" in the layout folder; its path, or nothing.
    std::optional<std::string> WritePreviewFile();
    void RemovePreviewFile();

private:
    void Replace(EditorDocument document);
    bool CopyNamed(const std::string& source, std::string& property);

    FileSystem& files_;
    EditorPrompts& prompts_;
    std::optional<EditorDocument> document_;
    std::vector<std::string> usedFiles_;
    ObjectRows rows_{};
    int selected_ = -1;
    int lastRow_ = -1;
    bool dragAllowed_ = false;
    DragMode drag_ = DragMode::None;
    int grabX_ = 0, grabY_ = 0;
};

} // namespace quelix
