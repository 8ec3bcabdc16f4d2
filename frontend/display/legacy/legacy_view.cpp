#include "frontend/display/legacy/legacy_view.h"

namespace quelix {

void ApplyLegacyValues(const LegacyLayout& layout, LegacyView& view) {
    for (int i = 0; i < kLegacyElementCount; ++i) {
        view.on[i] = layout.elements[i].On();
        view.layer[i] = layout.elements[i].layer;
    }
    // BACKGROUND_LAYER is kept but the background is drawn at the layout's layer.
    view.layer[static_cast<int>(LegacyElement::Background)] = layout[LegacyElement::Layout].layer;
    view.textListAlpha = layout[LegacyElement::ListTxt].alpha;
    view.textListSelectionAlpha = layout[LegacyElement::ListTxt].selectionAlpha;
    view.pictureListAlpha = layout[LegacyElement::List].alpha;
    view.pictureListSelectionAlpha = layout[LegacyElement::List].selectionAlpha;
}

void SetUpLegacyView(const LegacyLayout& layout, int32_t pageJump, LegacyView& view) {
    ApplyLegacyValues(layout, view);
    const LegacyElementValues& info = layout[LegacyElement::Info];
    view.info = Rect::FromSize(info.left, info.top, info.width, info.height);
    view.infoAngle = layout.orientation == 2 ? -900 : layout.orientation == 3 ? 900 : 0;
    view.textListRows = pageJump > 0 ? pageJump : layout[LegacyElement::ListTxt].nbItems;
    view.pictureListRows = pageJump > 0 ? pageJump : layout[LegacyElement::List].nbItems;
}

} // namespace quelix
