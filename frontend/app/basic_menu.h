#pragma once
// The menu as it stands: a selection over the game list moved by the direction keys and click zones,
// run by the start button, and a frame drawn from the layout's draw list (pictures, the selected
// game's snapshot, the text list with its selection bar, reflections). Display events, videos, the
// picture list, smart text and the selectors are not drawn here yet.
#include "formats/layout/layout_record.h"
#include "frontend/app/hooks.h"
#include "frontend/display/bitmap_font.h"
#include "frontend/display/layout/click_zones.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class DisplayDevice;
class PictureDecoder;
class Sprite;
struct SpriteContext;
class FrontEnd;
class LayoutSubsystem;
class ListSubsystem;
struct LayoutObject;
class Rect;

class BasicMenu final : public FrameHooks, public NavigationHooks, private ClickActionHandler {
public:
    BasicMenu(ListSubsystem& lists, LayoutSubsystem& layout);
    ~BasicMenu() override;
    // Attach before start-up: the menu reads the front end's settings and draws on its display.
    void Attach(FrontEnd& frontEnd);

    // Navigation.
    Position ReadPositionMemory(std::string_view configPath) override;
    void SavePositionMemory() override;
    void RestorePosition(const Position& position) override;
    size_t SelectedIndex() const override;
    void KeyToAction(uint32_t virtualKey) override;
    void HandleClick(int x, int y) override;

    // Frame composition.
    void ComposeMenuFrame() override;

    // The menu's moves; none wraps round the list.
    void NextEntry();
    void PreviousEntry();
    void NextPage();
    void PreviousPage();
    void Run();

    // The list view: the entry in the first row and the number of rows (at least 1).
    size_t Top() const;
    int Rows() const;

private:
    void RunClickAction(ClickAction action) override;
    void Scroll();
    DisplayDevice* Device();
    const SpriteContext* Context();
    void LoadPictures();
    Sprite* LoadSprite(std::string_view fileName);
    void UpdateSnapshot(const LayoutObject& object, const std::string& rom);
    void DrawSprite(Sprite& sprite, const LayoutObject& object, const Rect& rect, int opacity);
    void DrawPicture(Sprite& sprite, const LayoutObject& object);
    void DrawTextList(const LayoutObject& object);
    void DrawReflection(Sprite& sprite, const LayoutObject& object);
    void DrawScrollText(Sprite& font, const LayoutObject& object);

    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    FrontEnd* frontEnd_ = nullptr;

    size_t selected_ = 0;
    size_t top_ = 0;

    std::unique_ptr<PictureDecoder> ownDecoder_;
    std::unique_ptr<SpriteContext> context_;
    uint32_t loadedGeneration_ = 0;
    bool picturesLoaded_ = false;
    // The object's own picture by kind index, and the selection bars of the text list.
    std::array<std::unique_ptr<Sprite>, kLayoutObjectCount> pictures_;
    std::unique_ptr<Sprite> selectionBar_;
    // The running texts of the scroll-text objects, by kind index.
    std::array<BitmapFontText, kLayoutObjectCount> scrollTexts_;
    // The snapshot shown for snapshotRom_ (null: the snap object's own picture stands in).
    std::unique_ptr<Sprite> snapshot_;
    std::string snapshotRom_;
    bool snapshotChosen_ = false;
};

} // namespace quelix
