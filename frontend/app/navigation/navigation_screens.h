#pragma once
// Navigation's pictures on the screen: the configuration and .dat selectors over the menu, the
// game-information overlay, the filter dialog over the composed menu frame and the please-wait
// picture before another configuration is activated. Navigation holds the data; this draws it with
// the pictures of the front end's "systemlayout" folder.
#include "frontend/app/navigation/navigation.h"
#include "frontend/display/composition/overlays.h"

#include <cstdint>
#include <functional>

namespace quelix {

class DisplayDevice;
class Screen;
struct FrontEndState;

// Where and how the played file's path is written.
inline constexpr int kPlayedPathX = 10;
inline constexpr int kPlayedPathY = 10;
inline constexpr int kPlayedPathHeight = 16;
inline constexpr uint32_t kPlayedPathColour = 0x00FFFFFF;

class NavigationScreens final : public NavigationDrawing {
public:
    // transparentKey: the layout's transparent pixel (0 without an object layout).
    NavigationScreens(const Navigation& navigation, DisplayDevice& display, Screen& screen,
                      const FrontEndState& state, const SpriteContext& context,
                      std::function<uint16_t()> transparentKey);

    void DrawSelector() override;
    void DrawInformation() override;
    void ShowPleaseWait() override;
    void ShowPlayedPath(std::string_view path) override;
    // The filter dialog, while it is open, over a frame the menu composed.
    void DrawFilter(Surface& back);

    // What the selector and the information overlay draw, for a frame of that size.
    ListOverlay SelectorOverlay(int frameWidth, int frameHeight) const;
    ListOverlay InformationOverlay(int frameWidth, int frameHeight) const;
    FilterOverlay FilterDialogOverlay(int frameWidth, int frameHeight, std::string& status) const;

private:
    uint16_t Key() const { return transparentKey_ ? transparentKey_() : 0; }

    const Navigation& navigation_;
    DisplayDevice& display_;
    Screen& screen_;
    const FrontEndState& state_;
    std::function<uint16_t()> transparentKey_;
    OverlayPainter painter_;
};

} // namespace quelix
