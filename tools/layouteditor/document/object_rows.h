#pragma once
// The object list panel: 39 rows in drawing order, row r holding the object on layer r.
#include "tools/layouteditor/document/layout_document.h"

#include <array>

namespace quelix {

using ObjectRows = std::array<int, kLayoutObjectCount>; // object index per row, -1 for "[UNDEF]"

// Puts every object in a row and gives it that row's number as its layer. Layer by layer, each
// object goes into the first free row at or after its layer; an object whose layer is outside 0..38,
// or that finds no free row after its layer, takes the nearest free row before it (and then any
// free row), so every object has a row and no index leaves the table.
ObjectRows RebuildObjectRows(EditorDocument& document);

// The row that holds an object, or -1.
int RowOfObject(const ObjectRows& rows, int index);

// Swaps rows r and r + delta (delta 1 or -1) when both exist, then every object takes its row's
// number as its layer. Returns the row the moved object ends on (r when nothing moved).
int MoveRow(EditorDocument& document, ObjectRows& rows, int row, int delta);

} // namespace quelix
