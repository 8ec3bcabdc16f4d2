#include "frontend/display/layout/layout_motion.h"

#include "frontend/display/layout/object_motion.h"

namespace quelix {

void LayoutMotion::Start(std::vector<LayoutObject>& drawList, uint32_t now) {
    for (LayoutObject& object : drawList) {
        StartMotion(object, now);
        object.scrollTextChosen = false;
    }
}

void LayoutMotion::Advance(std::vector<LayoutObject>& drawList, uint32_t now,
                           const std::string* selectedEntry) {
    static const std::string kNoEntry;
    const std::string& entry = selectedEntry ? *selectedEntry : kNoEntry;
    for (LayoutObject& object : drawList) {
        if (!object.motionStarted)
            StartMotion(object, now);
        UpdateBlink(object, now);
        AdvanceTrajectory(object, now);
        if (ScrollsInPlace(object.kindIndex))
            AdvanceScroll(object, now);
        if (IsScrollText(object.kindIndex)) {
            object.scrollTextChanged = false;
            if (!object.scrollTextChosen || object.scrollTextEntry != entry) {
                static const std::optional<std::string> kNoInfo;
                SetScrollText(object,
                              ChooseScrollText(selectedEntry ? infoTexts_.Lookup(entry) : kNoInfo, object));
                object.scrollTextEntry = entry;
                object.scrollTextChosen = true;
            }
            AdvanceTextScroll(object, now);
        }
    }
}

} // namespace quelix
