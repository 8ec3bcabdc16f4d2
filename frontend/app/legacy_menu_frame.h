#pragma once
// The menu frame of a layout of the old fixed-element kind: gathers the rows of both list views, the
// selected game's pictures and title and the configuration's text-list settings, and hands them to
// the legacy drawing. The menu frame hands over to it when such a layout is active.
#include "frontend/display/legacy/legacy_frame.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quelix {

class LayoutSubsystem;
class ListSubsystem;
class MenuFrame;
struct FrontEndState;
struct MenuListView;
struct Services;

class LegacyMenuFrame {
public:
    LegacyMenuFrame(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
                    MenuFrame& frame, const SpriteContext& context, PictureCache& pictures);

    // One frame into the display's back buffer, for the list view as navigation holds it.
    void Compose(const MenuListView& view);
    // 0 when the layout moves by itself (free pictures scrolling in place), else UINT32_MAX.
    uint32_t MsUntilNextChange() const;
    LegacyFrame& Drawing() { return frame_; }

private:
    Services& services_;
    FrontEndState& state_;
    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    MenuFrame& menu_;
    LegacyFrame frame_;
    std::vector<FrameRow> rows_;
    std::vector<FramePictureRow> pictureRows_;
    // The selected game's zone pictures, found again when the selection or the layout changes.
    size_t zonesFor_ = SIZE_MAX;
    uint32_t zonesGeneration_ = UINT32_MAX;
    std::array<std::string, kFrameZoneCount> zonePaths_;
    std::string title_;
};

} // namespace quelix
