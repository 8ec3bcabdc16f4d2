#include "tools/layouteditor/document/canvas_painter.h"

namespace quelix {

void SimulateOpacity(uint32_t* pixels, int width, int height, int stride, int opacity, uint32_t key) {
    if (opacity >= 255 || width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x)
            if (opacity <= 0 || (static_cast<int64_t>(x) * y) % opacity < 50)
                row[x] = key;
    }
}

} // namespace quelix
