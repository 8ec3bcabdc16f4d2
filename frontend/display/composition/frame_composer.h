#pragma once
// Draws one menu frame from a FrameInput into a back surface: cleared, then the layout's draw list in
// order, each object shown or not by its display event and blink, drawn by its kind (pictures with
// their trajectories, copies and in-place scrolling, the selected game's per-game zones, the text list
// with smart text and its selection bars, the information text, scroll texts and reflections), each
// by the opacity rule. The composer keeps the layout's pictures between frames and loads them again
// when the layout generation changes; it never advances motion (the layout's motion does, before).
#include "frontend/display/bitmap_font.h"
#include "frontend/display/composition/frame_input.h"
#include "frontend/display/layout/object_motion.h"
#include "frontend/display/media/picture_cache.h"
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

// Whether an object with that displayevent shows while the current list event is event: 0 always, 1
// to 4 only during that event, 5 unless the selection moves (1 or 2), 6 unless 3, 7 unless 4, any other
// value only during an event of the same number.
bool ShownByDisplayEvent(int32_t displayEvent, int32_t event);

// The largest rectangle of the picture's proportions that fits inside rect, centred in it (the whole
// rect when the picture has no size).
Rect KeepRatioRect(const Rect& rect, int pictureWidth, int pictureHeight);

class FrameComposer {
public:
    explicit FrameComposer(const SpriteContext& context);
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    FrameResult Compose(const FrameInput& input, Surface& back);

    // How long from now until a frame drawn from this layout would look different through the
    // layout's own motion (blinking, trajectory steps, in-place scrolling, scroll texts) of what this
    // composer draws: 0 when a step is due (or the pictures are not loaded for this generation yet),
    // UINT32_MAX when nothing moves on its own. Changes of the input (selection, list) are the
    // caller's to notice.
    uint32_t MsUntilNextChange(const LayoutState* layout, uint32_t layoutGeneration, uint32_t now) const;

    // Lets the pictures go (the configuration is left); the next frame loads them again.
    void Forget();

    // Pictures are taken through the cache when there is one (decoded once per file and change);
    // without one each is decoded when it is loaded.
    void SetPictureCache(PictureCache* cache) { cache_ = cache; }

private:
    void LoadPictures(const LayoutState& layout);
    std::unique_ptr<Sprite> LoadSprite(const LayoutState& layout, std::string_view fileName);
    struct Zone {
        std::unique_ptr<Sprite> sprite; // null: the object's own picture stands in
        std::string path;
        bool chosen = false;
        bool pending = false; // path's picture is being decoded in the background
        std::unique_ptr<Sprite> video; // the video's frame, at the video's size
        uint64_t videoTaken = 0;       // the generation of the frame in it
    };
    // A video frame on its way into a picture, with its generation (FrameInput::videoGenerations).
    struct VideoFrame {
        const Picture565& pixels;
        uint64_t generation = 0;
    };
    // The video frame into the zone's video sprite; the sprite to draw.
    Sprite* ZoneVideo(Zone& zone, const LayoutObject& object, VideoFrame frame);
    // The video frame stretched into the object's own picture (made at the frame's size when the
    // object has none).
    void TakeVideoFrame(int kind, const LayoutObject& object, VideoFrame frame);
    // The frame into the sprite's picture, stretched to it (the sprite made at the frame's size when
    // there is none). True when the picture took a new frame; false when the frame has no pixels or
    // is the one `taken` says the picture already holds.
    bool TakeFrameInto(std::unique_ptr<Sprite>& sprite, VideoFrame frame, uint64_t& taken);
    void UpdateZone(Zone& zone, const LayoutObject& object, std::string_view path);
    void DrawZone(Sprite& sprite, const LayoutObject& object, Surface& back);
    void DrawInfo(const LayoutObject& object, std::string_view text, Surface& back);
    // Whether the object is the background drawn opaque over the whole frame.
    bool CoversFrame(const LayoutObject& object, const Surface& back) const;
    // Whether the object leaves a mark on the frame (it has something to draw).
    bool Draws(const LayoutObject& object) const;
    void DrawSprite(Sprite& sprite, const LayoutObject& object, const Rect& rect, int opacity,
                    Surface& back);
    void DrawPicture(Sprite& sprite, const LayoutObject& object, Surface& back);
    void DrawTextList(const LayoutObject& object, const FrameInput& input, Surface& back);
    void DrawPictureList(const LayoutObject& object, const FrameInput& input, Surface& back);
    // The row picture of an entry from the row cache, loading the window around it when it is not
    // there.
    Sprite* RowPicture(const LayoutObject& object, const FramePictureRow& row);
    // Loads the row cache's window again when the frame's rows are not all inside it.
    void FillRowWindow(const LayoutObject& object, std::span<const FramePictureRow> rows);
    void DrawRowText(const LayoutObject& object, const FrameInput& input, const Rect& rect,
                     std::string_view text, const FontSpec& font, uint32_t colour, Surface& back);
    void DrawReflection(Sprite& sprite, const LayoutObject& object, Surface& back);
    void DrawScrollText(Sprite& font, const LayoutObject& object, Surface& back);

    // A sprite of the picture file; false (and the engine's placeholder) when it gives no picture.
    bool CreateSprite(Sprite& sprite, std::string_view path);

    const SpriteContext& context_;
    PictureCache* cache_ = nullptr;
    const LayoutState* layout_ = nullptr; // during Compose
    bool loaded_ = false;
    uint32_t loadedGeneration_ = 0;
    // The object's own picture by kind index, and the selection bar of the text list.
    std::array<std::unique_ptr<Sprite>, kLayoutObjectCount> pictures_;
    std::unique_ptr<Sprite> selectionBar_;
    // The generation of the video frame each picture holds (0: none taken), by kind index, and the
    // selection bars'.
    std::array<uint64_t, kLayoutObjectCount> pictureVideoTaken_{};
    uint64_t selectionBarTaken_ = 0;
    uint64_t listBarTaken_ = 0;
    // The running texts of the scroll-text objects, by kind index.
    std::array<BitmapFontText, kLayoutObjectCount> scrollTexts_;
    // The selected game's pictures, by FrameZone.
    std::array<Zone, kFrameZoneCount> zones_;
    bool keepRatio_ = false; // during Compose
    // The picture list's row cache: the pictures of a window of consecutive entries.
    struct RowCache {
        size_t first = 0;
        std::vector<std::unique_ptr<Sprite>> pictures; // by entry - first
        bool loaded = false;
    };
    RowCache rowCache_;
    std::unique_ptr<Sprite> missingMarquee_;
    std::unique_ptr<Sprite> listBar_;
    Surface videoFrame_;     // a frame on its way into a picture of another size
};

} // namespace quelix
