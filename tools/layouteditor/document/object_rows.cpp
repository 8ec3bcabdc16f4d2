#include "tools/layouteditor/document/object_rows.h"

#include <algorithm>
#include <vector>

namespace quelix {

namespace {

void LayersFromRows(EditorDocument& document, const ObjectRows& rows) {
    for (int row = 0; row < kLayoutObjectCount; ++row)
        if (rows[static_cast<size_t>(row)] >= 0)
            document.Object(rows[static_cast<size_t>(row)]).record.layer = row;
}

} // namespace

ObjectRows RebuildObjectRows(EditorDocument& document) {
    ObjectRows rows;
    rows.fill(-1);
    std::vector<int> homeless;
    for (int layer = 0; layer < kLayoutLayerCount; ++layer) {
        for (int i = 0; i < kLayoutObjectCount; ++i) {
            if (document.Object(i).record.layer != layer)
                continue;
            int row = layer;
            while (row < kLayoutObjectCount && rows[static_cast<size_t>(row)] >= 0)
                ++row;
            if (row < kLayoutObjectCount)
                rows[static_cast<size_t>(row)] = i;
            else
                homeless.push_back(i);
        }
    }
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        const int32_t layer = document.Object(i).record.layer;
        if (layer < 0 || layer >= kLayoutLayerCount)
            homeless.push_back(i);
    }
    // Objects below layer 0 go first, those above 38 or crowded out last, each into the free row
    // nearest to where it wanted to be.
    std::stable_sort(homeless.begin(), homeless.end(), [&](int a, int b) {
        return document.Object(a).record.layer < document.Object(b).record.layer;
    });
    for (int i : homeless) {
        const int32_t wanted = std::clamp<int32_t>(document.Object(i).record.layer, 0, kLayoutObjectCount - 1);
        int best = -1;
        for (int row = 0; row < kLayoutObjectCount; ++row)
            if (rows[static_cast<size_t>(row)] < 0 && (best < 0 || std::abs(row - wanted) < std::abs(best - wanted)))
                best = row;
        if (best >= 0) // 39 objects and 39 rows: there is always one
            rows[static_cast<size_t>(best)] = i;
    }
    LayersFromRows(document, rows);
    return rows;
}

int RowOfObject(const ObjectRows& rows, int index) {
    for (int row = 0; row < kLayoutObjectCount; ++row)
        if (rows[static_cast<size_t>(row)] == index)
            return row;
    return -1;
}

int MoveRow(EditorDocument& document, ObjectRows& rows, int row, int delta) {
    const int other = row + delta;
    if (row < 0 || row >= kLayoutObjectCount || other < 0 || other >= kLayoutObjectCount)
        return row;
    std::swap(rows[static_cast<size_t>(row)], rows[static_cast<size_t>(other)]);
    LayersFromRows(document, rows);
    return other;
}

} // namespace quelix
