#pragma once
// Draws one menu frame from a FrameInput into a back surface: cleared, then the layout's draw list in
// order (pictures with their trajectories, copies and in-place scrolling, the selected game's
// snapshot, the text list with its selection bar, scroll texts and reflections), each object by the
// opacity rule. The composer keeps the layout's pictures between frames and loads them again when
// the layout generation changes; it never advances motion (the layout's motion does, before).
#include "frontend/display/bitmap_font.h"
#include "frontend/display/composition/frame_input.h"
#include "frontend/display/layout/object_motion.h"
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class FrameComposer {
public:
    explicit FrameComposer(const SpriteContext& context);
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    void Compose(const FrameInput& input, Surface& back);

    // How long from now until a frame drawn from this layout would look different through the
    // layout's own motion (blinking, trajectory steps, in-place scrolling, scroll texts) of what this
    // composer draws: 0 when a step is due (or the pictures are not loaded for this generation yet),
    // UINT32_MAX when nothing moves on its own. Changes of the input (selection, list) are the
    // caller's to notice.
    uint32_t MsUntilNextChange(const LayoutState* layout, uint32_t layoutGeneration, uint32_t now) const;

    // Lets the pictures go (the configuration is left); the next frame loads them again.
    void Forget();

private:
    void LoadPictures(const LayoutState& layout);
    std::unique_ptr<Sprite> LoadSprite(const LayoutState& layout, std::string_view fileName);
    void UpdateSnapshot(const LayoutObject& object, std::string_view path);
    // Whether the object leaves a mark on the frame (it has something to draw).
    bool Draws(const LayoutObject& object) const;
    void DrawSprite(Sprite& sprite, const LayoutObject& object, const LayoutRect& rect, int opacity,
                    Surface& back);
    void DrawPicture(Sprite& sprite, const LayoutObject& object, Surface& back);
    void DrawTextList(const LayoutObject& object, const FrameInput& input, Surface& back);
    void DrawReflection(Sprite& sprite, const LayoutObject& object, Surface& back);
    void DrawScrollText(Sprite& font, const LayoutObject& object, Surface& back);

    const SpriteContext& context_;
    const LayoutState* layout_ = nullptr; // during Compose
    bool loaded_ = false;
    uint32_t loadedGeneration_ = 0;
    // The object's own picture by kind index, and the selection bar of the text list.
    std::array<std::unique_ptr<Sprite>, kLayoutObjectCount> pictures_;
    std::unique_ptr<Sprite> selectionBar_;
    // The running texts of the scroll-text objects, by kind index.
    std::array<BitmapFontText, kLayoutObjectCount> scrollTexts_;
    // The snapshot loaded from snapshotPath_ (null: the snap object's own picture stands in).
    std::unique_ptr<Sprite> snapshot_;
    std::string snapshotPath_;
    bool snapshotChosen_ = false;
};

} // namespace quelix
