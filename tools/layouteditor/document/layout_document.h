#pragma once
// The layout editor's document: the layout folder, the layout-wide values and the 39 objects, read
// from a layout file of either generation and written through the shared layout writer (the same
// scrambling constants and rules as the front end's reader).
#include "formats/layout/layout_writer.h"
#include "platform/file_system.h"
#include "tools/layouteditor/document/editor_object.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quelix {

// The seven sections of the layout script "Quelix.vbs" (read, never written back).
inline constexpr int kScriptSectionCount = 7;
extern const std::array<std::string_view, kScriptSectionCount> kScriptSectionStarts;

struct EditorDocument {
    std::string folder; // the layout folder, without a trailing separator
    int32_t resolutionX = 640;
    int32_t resolutionY = 480;
    int32_t transparentColour = 0;
    int32_t controlType = 1;
    int generation = 2;
    std::vector<std::string> rawLines; // the lines of the file loaded, descrambled
    std::array<EditorObject, kLayoutObjectCount> objects;
    std::array<std::vector<std::string>, kScriptSectionCount> scriptSections;

    EditorObject& Object(int index) { return objects[static_cast<size_t>(index)]; }
    const EditorObject& Object(int index) const { return objects[static_cast<size_t>(index)]; }
    // The layout file's path in the folder.
    std::string LayoutPath() const;
    // Every object's canvas colour key becomes the layout's.
    void SpreadTransparentColour();
};

// A new layout for a folder and a design resolution; nothing is written.
EditorDocument NewEditorDocument(std::string folder, int32_t resolutionX, int32_t resolutionY);

// The canvas: at least 1600 by 1200 plus a 30-pixel margin, wider or taller for larger layouts up to
// 8192 pixels a side (what lies beyond is not shown).
inline constexpr int32_t kLargestCanvasSide = 8192;
struct CanvasSize {
    int width = 0;
    int height = 0;
};
CanvasSize CanvasSizeFor(const EditorDocument& document);

struct LoadOutcome {
    std::optional<EditorDocument> document; // set only when the whole file was read
    std::string error;                      // why nothing was loaded
    bool oldGeneration = false;             // show the old-generation warning
    bool inferredScrambling = false;        // written with constants other than ours
};
// Reads a layout file into a new document; the caller swaps it in only when it is set, so a failed
// read never leaves a half-read document that Save could write over the original.
LoadOutcome LoadEditorDocument(FileSystem& files, const std::string& path);
// The same from the file's bytes (folder: the layout folder for the script file).
LoadOutcome ReadEditorDocument(std::string_view bytes, FileSystem* files, const std::string& folder);

// Splits "Quelix.vbs" into its seven sections.
std::array<std::vector<std::string>, kScriptSectionCount> SplitScriptSections(std::string_view text);

// What the shared writer writes for the document.
LayoutSource ToLayoutSource(const EditorDocument& document);

struct FormatOutcome {
    bool ok = false;
    std::string bytes;
    std::string error;
};
FormatOutcome FormatEditorDocument(const EditorDocument& document);

// The lower-cased names of the files the document uses ("layout.cfg" included), in save order.
std::vector<std::string> UsedFileNames(const EditorDocument& document);

// Files of the layout folder that "Clean and Save" offers for deletion: neither scrambled pictures,
// nor the fixed sounds and videos, nor the layout script, nor a used name (compared lower-cased).
std::vector<std::string> CleaningCandidates(FileSystem& files, const std::string& folder,
                                            const std::vector<std::string>& usedFiles);

} // namespace quelix
