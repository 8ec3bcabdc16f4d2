#include "tools/layouteditor/document/canvas_painter.h"

#include <algorithm>

namespace quelix {

void SimulateOpacity(uint32_t* pixels, int width, int height, int stride, int opacity, uint32_t key) {
    if (opacity >= 255 || width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        if (opacity <= 0) {
            std::fill(row, row + width, key);
            continue;
        }
        // (x * y) modulo the opacity, stepped along the row instead of divided at every pixel.
        const int step = y % opacity;
        int product = 0;
        for (int x = 0; x < width; ++x) {
            if (product < 50)
                row[x] = key;
            product += step;
            if (product >= opacity)
                product -= opacity;
        }
    }
}

} // namespace quelix
