#pragma once
// Drawing the canvas of a document: the screen area on money green with its shadow, the visible
// objects layer by layer, the click zones again on top, the selection marker and the yellow border.
#include "tools/layouteditor/document/canvas_painter.h"
#include "tools/layouteditor/document/layout_document.h"

#include <vector>

namespace quelix {

// The rectangle of an object on the canvas (values held to the layout pixel range).
CanvasRect ObjectRect(const LayoutRecord& record);

// Where the rows and the selection bar of a list object are drawn. At most 255 rows; a list with no
// rows has none (and its bar has no height).
struct ListGeometry {
    std::vector<CanvasRect> rows;
    CanvasRect bar;
};
ListGeometry ListGeometryOf(const LayoutRecord& record, bool textList);

// The text alignment of `textalign` ("CENTER" and "RIGHT" compared without case; anything else left).
TextAlign AlignmentOf(const std::string& textalign);

// Draws the whole canvas. selected: the object whose marker is drawn, or -1.
void DrawCanvas(const EditorDocument& document, int selected, CanvasPainter& painter, PictureCatalogue& pictures);
// Draws one object (nothing when it is hidden).
void DrawObject(const EditorDocument& document, int index, CanvasPainter& painter, PictureCatalogue& pictures);
// The selection marker: a 4-pixel exclusive-or frame with a small square at each corner.
void DrawSelectionMarker(const CanvasRect& rect, CanvasPainter& painter);

} // namespace quelix
