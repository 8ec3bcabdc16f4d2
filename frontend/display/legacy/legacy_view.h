#pragma once
// What the drawing of a layout of the old kind takes from its values: which elements are on, their
// layers and the list views' opacities (applied again after every run of the layout script's frame
// event, so script changes show in the same frame), and what is fixed at activation (the info
// rectangle and angle, the rows of each list view).
#include "formats/layout/legacy_layout.h"
#include "frontend/display/rect.h"

#include <array>
#include <cstdint>

namespace quelix {

// More rows than any screen can show: such a list is skipped rather than drawn (one log line).
inline constexpr int32_t kLegacyMaxRows = 1024;

struct LegacyView {
    std::array<bool, kLegacyElementCount> on{};
    std::array<int32_t, kLegacyElementCount> layer{};
    int32_t textListAlpha = 255;
    int32_t textListSelectionAlpha = 255;
    int32_t pictureListAlpha = 255;
    int32_t pictureListSelectionAlpha = 255;

    // Fixed at activation.
    Rect info;
    int32_t infoAngle = 0; // tenths of a degree: 0, -900 or 900
    int32_t textListRows = 0;
    int32_t pictureListRows = 0;

    bool On(LegacyElement element) const { return on[static_cast<int>(element)]; }
    int32_t Layer(LegacyElement element) const { return layer[static_cast<int>(element)]; }
};

// Element flags, layers and list opacities from the values (the background takes LAYOUT_LAYER).
void ApplyLegacyValues(const LegacyLayout& layout, LegacyView& view);
// At activation: ApplyLegacyValues, then the info rectangle and angle and the rows of each list view
// (pageJump when it is above 0, else the view's own NBITEMS; the same number is the page jump).
void SetUpLegacyView(const LegacyLayout& layout, int32_t pageJump, LegacyView& view);

} // namespace quelix
