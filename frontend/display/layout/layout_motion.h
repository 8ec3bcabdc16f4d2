#pragma once
// One frame's motion and effect bookkeeping over the draw list: blinking, trajectory steps, in-place
// scrolling and scroll texts. Frame composition calls Advance once per frame before drawing, then
// reads each entry's state: blinkShown, CurrentPlacement / CopyPlacements, scrollStepX/Y,
// scrollTextChanged / scrollText / textStepPixels. Hidden objects advance their timers too.
#include "frontend/display/layout/layout_object.h"
#include "frontend/display/layout/scroll_text_source.h"

#include <string>
#include <vector>

namespace quelix {

class LayoutMotion {
public:
    explicit LayoutMotion(FileSystem& files) : infoTexts_(files) {}

    // GAMEINFODIR of the active configuration (information files for scroll texts).
    void SetGameInfoFolder(std::string folder) { infoTexts_.SetFolder(std::move(folder)); }

    // At activation: every timer starts at now and scroll texts forget their entry.
    void Start(std::vector<LayoutObject>& drawList, uint32_t now);

    // One frame at time now. selectedEntry is the selected entry's name (rom name), or nullptr when
    // the list is empty. A scroll text is chosen again whenever the selected entry differs from the
    // one its text was chosen for.
    void Advance(std::vector<LayoutObject>& drawList, uint32_t now, const std::string* selectedEntry);

    GameInfoTexts& InfoTexts() { return infoTexts_; }

private:
    GameInfoTexts infoTexts_;
};

} // namespace quelix
