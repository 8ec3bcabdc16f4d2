#pragma once
// Draws one menu frame of a layout of the old fixed-element kind: the back buffer cleared, the
// background under everything (or in its layer), the free pictures scrolled in place, then layers 0 to
// 9, each with the selected game's zones, the picture list, the text list, the information text, the
// free pictures and the background, in that order. Pictures are loaded once per layout read; zone
// pictures when the selected game changes; the picture list keeps a window of row pictures; texts are
// written once per title, font and angle and kept.
#include "formats/layout/legacy_layout.h"
#include "frontend/display/composition/frame_input.h"
#include "frontend/display/legacy/legacy_view.h"
#include "frontend/display/media/picture_cache.h"
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelix {

struct LegacyFrameInput {
    const LegacyLayout* layout = nullptr; // null: the frame is only cleared
    const LegacyView* view = nullptr;
    std::string_view folder;   // the layout folder, ending in "\"
    uint32_t generation = 0;   // changes with every layout read: the layout's pictures load again

    // The text list's rows that show an entry, and the picture list's (row numbers from 0).
    std::span<const FrameRow> rows;
    std::span<const FramePictureRow> pictureRows;
    // The picture list's marquee of any entry of the current list, for the rows cache's window
    // (entries beyond the visible rows); without it only the visible rows are loaded.
    std::function<std::string(size_t entry)> pictureOf;
    size_t entryCount = 0;

    // The selected game's pictures for the snapshot, marquee, custom 1 and custom 2 zones (empty: the
    // layout's missing picture), and its title for the information text (nothing without a selection).
    std::array<std::string_view, kFrameZoneCount> zonePaths{};
    bool hasSelection = false;
    std::string_view selectedTitle;

    // From the configuration: TEXTALIGN as 0 left, 1 centre, 2 right; the text list's font divisors
    // (0 or less counts as 1); the picture list's row spacing.
    int32_t textAlign = 0;
    int32_t fontHeightDivisor = 1;
    int32_t fontRatio = 4;
    int32_t rowSpace = 0;

    // The background video's newest frame ("Layout.avi"), when one plays, and which frame it is: a
    // number that changes with each new frame, so a frame already taken is not copied again (0: not
    // known, taken every time).
    const Picture565* backgroundVideo = nullptr;
    uint64_t backgroundVideoGeneration = 0;
    // The layout script's layer event, run at the start of each layer (when the script asks for it).
    std::function<void(int layer)> layerEvent;
};

class LegacyFrame {
public:
    LegacyFrame(const SpriteContext& context, PictureCache* cache = nullptr);
    ~LegacyFrame();
    LegacyFrame(const LegacyFrame&) = delete;
    LegacyFrame& operator=(const LegacyFrame&) = delete;

    void Compose(const LegacyFrameInput& input, Surface& back);
    // Lets the pictures go; the next frame loads them again.
    void Forget();

    // How often the picture list's window was loaded, and how many turned texts were made (benches
    // and tests watch the caches with them).
    size_t RowWindowLoads() const { return rowWindowLoads_; }
    size_t TurnedTextsMade() const { return turnedTextsMade_; }
    size_t RowWindowSize() const { return rowCache_.pictures.size(); }
    // Information texts drawn so far (once per list view that is on, each frame).
    size_t InfoTextsDrawn() const { return infoTextsDrawn_; }

private:
    void LoadPictures(const LegacyFrameInput& input);
    std::unique_ptr<Sprite> Load(std::string_view path, bool turn);
    // Whether the element's rectangle can be drawn; an absurd one is said once per layout read.
    bool Drawable(LegacyElement element, const Rect& rect);
    void Skip(LegacyElement element, std::string_view why);

    void DrawBackground(Surface& back, bool on);
    void ScrollFreePictures();
    void DrawFreePicture(LegacyElement element, Surface& back);
    void DrawZone(int zone, Surface& back);
    void DrawPictureList(Surface& back);
    void DrawTextList(Surface& back);
    void DrawInfo(Surface& back);
    // A text's coverage: written once in white on black, kept as one opacity (0 to 256) a pixel, turned
    // for the angles -900 and 900; drawn in any colour with its edges smooth on whatever lies under it.
    struct TextMask {
        int width = 0;
        int height = 0;
        int advance = 0; // the written text's whole width, before it is cut to the length kept
        std::vector<uint16_t> opacity;
        // Per row, the first and one past the last column with any ink (most of a text's box is empty).
        std::vector<std::pair<int, int>> ink;
    };
    // From the cache; at most maxLength pixels of the text's length are kept.
    const TextMask& Text(std::string_view text, const FontSpec& font, int angle, int maxLength);
    void DrawText(Surface& back, const Rect& clip, int x, int y, const TextMask& mask, uint32_t colour);
    Sprite* RowPicture(size_t entry, std::string_view path);
    void FillRowWindow(size_t entry);

    const SpriteContext& context_;
    PictureCache* cache_;
    const LegacyFrameInput* input_ = nullptr; // during Compose
    bool loaded_ = false;
    uint32_t loadedGeneration_ = 0;
    int loadedOrientation_ = 1;
    std::bitset<kLegacyElementCount> skipped_;

    // The layout's own pictures, each loaded the first time an element that is on needs it (a skin
    // need not have the pictures of elements it leaves off).
    enum Fixed { kBackground, kCustom3, kCustom4, kCustom0, kPictureListBar, kTextListBar, kTextListBackground,
                 kMissingMarquee, kFixedCount };
    Sprite& FixedPicture(Fixed which);
    std::array<std::unique_ptr<Sprite>, kFixedCount> fixed_;
    uint16_t colourKey_ = 0;

    struct Zone {
        std::string path;
        bool chosen = false;
        std::unique_ptr<Sprite> sprite;
    };
    std::array<Zone, kFrameZoneCount> zones_;

    struct RowCache {
        size_t first = 0;
        std::vector<std::unique_ptr<Sprite>> pictures; // null: the missing marquee stands in
        bool loaded = false;
    };
    RowCache rowCache_;
    size_t rowWindowLoads_ = 0;

    std::unordered_map<std::string, TextMask> texts_;
    size_t turnedTextsMade_ = 0;
    size_t infoTextsDrawn_ = 0;
    // The background video frame the background picture holds (0: none), and the frame on its way in.
    uint64_t backgroundVideoTaken_ = 0;
    Surface videoFrame_;
};

// The TEXTALIGN setting as the legacy text list takes it: "CENTER" 1, "RIGHT" 2, anything else 0.
int32_t LegacyTextAlign(std::string_view textAlign);

} // namespace quelix
