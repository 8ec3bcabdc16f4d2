#pragma once
// One drawable picture of the sprite engine: a 16-bit surface loaded from a picture file, with a
// colour key, a mask (stamped on the picture, or a per-pixel opacity in gradual mode), a position and
// drawn size, and the blended and in-place scrolling operations that layout objects use.
#include "frontend/display/surface.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/picture_decoder.h"
#include "platform/text_renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// What sprites need from outside; one per program, living as long as its sprites.
struct SpriteContext {
    FileSystem& files;
    PictureDecoder& decoder;
    TextRenderer& text;
    DebugOutput& debug;
};

// Straight-line motion towards a target point, driven by the script object.
struct SpriteMotion {
    int targetX = 0;
    int targetY = 0;
    int stepX = 0;
    int stepY = 0;
    bool moving = false;
};

enum class ScrollDirection { Right = 0, Left = 1, Down = 2, Up = 3 };

class Sprite {
public:
    explicit Sprite(const SpriteContext& context) : context_(&context) {}

    // Loads the picture file (a path as the system's files give it). When it does not load the sprite
    // becomes a 320 by 50 white placeholder with the file name in red, LoadFailed() is true and the
    // result is false. Position (0, 0), drawn at the picture's size, colour key 0 enabled.
    bool CreateFromFile(std::string_view path);
    // The same, drawn scaled into a picture of width by height.
    bool CreateFromFile(std::string_view path, int width, int height);
    // From pixels already decoded (video frames, tests).
    bool CreateFromPicture(const Picture565& picture, std::string_view name = {});
    // An empty picture of that size (filled with 0).
    bool CreateBlank(int width, int height);
    void Release();

    // The transparent pixel; colour-keyed draws and blends skip it.
    void SetColourKey(uint16_t key);
    void EnableColourKey(bool on) { colourKeyEnabled_ = on; }
    // Loads the mask picture. False (and no mask) when it does not load.
    bool SetMask(std::string_view path);
    bool SetMask(const Picture565& mask);
    // Gradual mode: the mask's blue channel is a per-pixel opacity instead of being stamped on the
    // picture. Set before or after SetMask.
    void SetGradualMode(bool on);

    // Mirror (left to right) or flip (upside down) the picture once, in place, before the next draw.
    void RequestMirror() { mirrorPending_ = true; }
    void RequestFlip() { flipPending_ = true; }

    void Place(int x, int y);
    void PlaceResized(int x, int y, int width, int height);
    void SetSourceRect(const Rect& rect) { sourceRect_ = rect; }

    // Opaque copy of the source rectangle to (x, y, x + drawWidth, y + drawHeight), stretched,
    // colour-keyed when the key is enabled, mirrored left to right when asked for this draw, clipped
    // to the target.
    void Draw(Surface& target, bool mirrorThisDraw = false);
    // Uniform opacity t (limited to 256; 0 leaves the target, 256 is the plain picture), or in gradual
    // mode the mask's per-pixel opacity (t is then ignored).
    void DrawBlended(Surface& target, int opacity);
    // Shifts the picture inside its own surface by pixels, wrapping around (0 right, 1 left, 2 down,
    // 3 up).
    void Scroll(ScrollDirection direction, int pixels);

    const std::string& Name() const { return name_; }
    // The picture; changing it through Picture() re-stamps the mask before the next draw.
    Surface& Picture();
    const Surface& Picture() const { return surface_; }
    int PictureWidth() const { return surface_.Width(); }
    int PictureHeight() const { return surface_.Height(); }
    const Rect& SourceRect() const { return sourceRect_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    int PreviousX() const { return previousX_; }
    int PreviousY() const { return previousY_; }
    int DrawWidth() const { return drawWidth_; }
    int DrawHeight() const { return drawHeight_; }
    uint16_t ColourKey() const { return colourKey_; }
    bool ColourKeyEnabled() const { return colourKeyEnabled_; }
    bool MaskLoaded() const { return maskLoaded_; }
    bool GradualMode() const { return gradualMode_; }
    const std::vector<uint8_t>& AlphaMask() const { return alphaMask_; }
    bool LoadFailed() const { return loadFailed_; }
    bool IsEmpty() const { return surface_.IsEmpty(); }

    SpriteMotion motion;

private:
    void AfterLoad(std::string_view name);
    void MakePlaceholder(std::string_view name);
    void BuildAlphaMask();
    void PrepareForDraw();
    // The picture changed: a stretched copy made from it is stale.
    void PictureChanged() { ++pictureVersion_; }
    // The source rectangle stretched to the drawn size, made again only when the picture, the source
    // rectangle or the size changed (a layout draws the same stretched background every frame). Null
    // when the sprite is drawn at its own size or the rectangle reaches outside the picture.
    const Surface* Stretched();
    bool ReadPicture(std::string_view path, Picture565& out);

    const SpriteContext* context_;
    std::string name_;
    Surface surface_;
    Surface stretched_;
    struct StretchedFrom {
        uint64_t version = 0;
        Rect source;
    };
    std::optional<StretchedFrom> stretchedFrom_;
    uint64_t pictureVersion_ = 0;
    Surface maskSurface_;
    bool maskLoaded_ = false;
    bool maskStampDue_ = false;
    bool gradualMode_ = false;
    Rect sourceRect_;
    int x_ = 0;
    int y_ = 0;
    int previousX_ = 0;
    int previousY_ = 0;
    int drawWidth_ = 0;
    int drawHeight_ = 0;
    uint16_t colourKey_ = 0;
    bool keySet_ = false; // no pixel is transparent until a key is set
    bool colourKeyEnabled_ = false;
    std::vector<uint8_t> alphaMask_;
    bool mirrorPending_ = false;
    bool flipPending_ = false;
    bool loadFailed_ = false;
};

} // namespace quelix
