#include "frontend/display/composition/frame_composer.h"

#include "frontend/display/display_device.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

constexpr int kDefaultFontHeight = 16;
// Layout numbers can be anything a file holds; geometry is worked out in 64 bits and handed on within
// this bound, far outside any frame, so that no later sum overflows.
constexpr int64_t kCoordinateLimit = int64_t{1} << 29;
// A row's text longer than this cannot be seen whole in any frame; measuring and drawing a title of
// megabytes would cost a frame's time for nothing.
constexpr size_t kMaxRowTextBytes = 1024;
// Taller than any screen; fonts are asked for no larger, whatever the row spacing says.
constexpr int64_t kMaxFontHeight = 1024;

int32_t Bound(int64_t value) {
    return static_cast<int32_t>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

LayoutRect Bounded(const LayoutRect& rect) {
    return {Bound(rect.left), Bound(rect.top), Bound(rect.width), Bound(rect.height)};
}

Rect RectFromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {Bound(left), Bound(top), Bound(right), Bound(bottom)};
}

TextAlign AlignOf(const std::string& textalign) {
    if (EqualsIgnoreCase1252(textalign, "CENTER"))
        return TextAlign::Center;
    if (EqualsIgnoreCase1252(textalign, "RIGHT"))
        return TextAlign::Right;
    return TextAlign::Left;
}

// Text from the top of the rectangle, aligned across it, kept inside it.
void DrawTextInRect(TextRenderer& renderer, Surface& target, const Rect& rect, std::string_view text,
                    const FontSpec& font, uint32_t colour, TextAlign align) {
    if (target.IsEmpty() || text.empty() || rect.IsEmpty())
        return;
    const Rect clip = IntersectRects(target.Clip(), rect);
    if (clip.IsEmpty())
        return;
    const TextExtent extent = renderer.Measure(text, font);
    int64_t x = rect.left;
    if (align == TextAlign::Center)
        x = rect.left + (int64_t{rect.Width()} - extent.width) / 2;
    else if (align == TextAlign::Right)
        x = int64_t{rect.right} - extent.width;
    PixelTarget pixels = target.Target();
    pixels.clipLeft = clip.left;
    pixels.clipTop = clip.top;
    pixels.clipRight = clip.right;
    pixels.clipBottom = clip.bottom;
    renderer.Draw(pixels, Bound(x), rect.top, text, font, colour);
}

// The objects whose own picture is loaded once per layout.
bool HasOwnPicture(int kind) {
    return kind == kKindSnap || kind == kKindMarquee || (kind >= kKindCustom0 && kind <= kKindCustom4) ||
           kind == kKindLayout || IsImage(kind) || IsReflection(kind) || IsScrollText(kind);
}

// Milliseconds until "more than delay ms since then" holds; 0 when it already does.
uint32_t MsUntilDelayPassed(uint32_t now, uint32_t then, int32_t delay) {
    const uint32_t wait = static_cast<uint32_t>(std::max(delay, 0));
    const uint32_t elapsed = TicksSince(now, then);
    return elapsed > wait ? 0 : wait - elapsed + 1;
}

// Whether the next trajectory step lands on another point.
bool TrajectoryStepMoves(const LayoutObject& object) {
    if (!FollowsTrajectory(object))
        return false;
    const int64_t last = static_cast<int64_t>(object.trajectoryPoints.size()) - 1;
    const int64_t current = CurrentTrajectoryIndex(object);
    int64_t next = current + 1;
    if (object.trajectoryonepass != 0)
        next = std::min(next, last);
    else if (next >= last)
        next = 0;
    return next != current;
}

} // namespace

FrameComposer::FrameComposer(const SpriteContext& context) : context_(context) {}

FrameComposer::~FrameComposer() = default;

void FrameComposer::Forget() {
    for (auto& picture : pictures_)
        picture.reset();
    selectionBar_.reset();
    scrollTexts_ = {};
    snapshot_.reset();
    snapshotPath_.clear();
    snapshotChosen_ = false;
    loaded_ = false;
}

std::unique_ptr<Sprite> FrameComposer::LoadSprite(const LayoutState& layout, std::string_view fileName) {
    if (fileName.empty())
        return nullptr;
    auto sprite = std::make_unique<Sprite>(context_);
    // A picture that does not load leaves the engine's placeholder, which names the missing file.
    sprite->CreateFromFile(JoinPath(layout.Folder(), fileName));
    if (sprite->IsEmpty())
        return nullptr;
    return sprite;
}

void FrameComposer::LoadPictures(const LayoutState& layout) {
    Forget();
    loaded_ = true;
    if (!layout.IsObjectFormat())
        return;
    const auto& objects = layout.Objects();
    for (int kind = 0; kind < kLayoutObjectCount; ++kind) {
        const LayoutObject& object = objects[kind];
        if (object.visible >= 0)
            continue;
        if (HasOwnPicture(kind) || kind == kKindListTxt)
            pictures_[kind] = LoadSprite(layout, object.imagefilename);
        if (kind == kKindListTxt)
            selectionBar_ = LoadSprite(layout, object.selectionfilename);
        // A reflection without a starting picture still needs a surface to copy the frame into.
        if (IsReflection(kind) && !pictures_[kind]) {
            auto blank = std::make_unique<Sprite>(context_);
            const int width = std::clamp(object.srcwidth, 1, 4096);
            const int height = std::clamp(object.srcheight, 1, 4096);
            if (blank->CreateBlank(width, height))
                pictures_[kind] = std::move(blank);
        }
        if (pictures_[kind] && !IsReflection(kind)) { // a reflection turns its content at each frame
            if (object.mirrored != 0)
                pictures_[kind]->RequestMirror();
            if (object.flipped != 0)
                pictures_[kind]->RequestFlip();
        }
    }
}

void FrameComposer::UpdateSnapshot(const LayoutObject& object, std::string_view path) {
    if (snapshotChosen_ && path == snapshotPath_)
        return;
    snapshotChosen_ = true;
    snapshotPath_ = std::string(path);
    snapshot_.reset();
    if (path.empty() || !context_.files.IsFile(path))
        return;
    auto sprite = std::make_unique<Sprite>(context_);
    if (!sprite->CreateFromFile(path))
        return; // a snapshot that does not decode: the object's own picture stands in
    if (object.mirrored != 0)
        sprite->RequestMirror();
    if (object.flipped != 0)
        sprite->RequestFlip();
    snapshot_ = std::move(sprite);
}

void FrameComposer::DrawSprite(Sprite& sprite, const LayoutObject& object, const LayoutRect& rect, int opacity,
                               Surface& back) {
    const LayoutRect placed = Bounded(rect);
    sprite.SetColourKey(layout_->Globals().transparentKey);
    sprite.EnableColourKey(object.usetransparentcolor != 0);
    sprite.PlaceResized(placed.left, placed.top, placed.width, placed.height);
    if (opacity >= 255)
        sprite.Draw(back);
    else if (opacity > 0)
        sprite.DrawBlended(back, opacity);
}

void FrameComposer::DrawPicture(Sprite& sprite, const LayoutObject& object, Surface& back) {
    if (ScrollsInPlace(object.kindIndex)) {
        if (object.scrollStepX > 0)
            sprite.Scroll(ScrollDirection::Right, object.scrollStepX);
        else if (object.scrollStepX < 0)
            sprite.Scroll(ScrollDirection::Left, -object.scrollStepX);
        if (object.scrollStepY > 0)
            sprite.Scroll(ScrollDirection::Down, object.scrollStepY);
        else if (object.scrollStepY < 0)
            sprite.Scroll(ScrollDirection::Up, -object.scrollStepY);
    }
    const int opacity = object.kindIndex == kKindLayout ? 255 : object.alpha;
    ForEachCopyPlacement(object, [&](const LayoutRect& rect) { DrawSprite(sprite, object, rect, opacity, back); });
    DrawSprite(sprite, object, CurrentPlacement(object), opacity, back);
}

void FrameComposer::DrawReflection(Sprite& sprite, const LayoutObject& object, Surface& back) {
    const ReflectionGeometry geometry = GetReflectionGeometry(object, back.Width(), back.Height());
    if (geometry.source.width <= 0 || geometry.source.height <= 0)
        return;
    Surface& picture = sprite.Picture();
    const Rect source{geometry.source.left, geometry.source.top, geometry.source.left + geometry.source.width,
                      geometry.source.top + geometry.source.height};
    Blit(picture, picture.Bounds(), back, source);
    if (geometry.mirrored)
        picture.MirrorInPlace();
    if (geometry.flipped)
        picture.FlipInPlace();
    DrawSprite(sprite, object, geometry.destination, object.alpha, back);
}

void FrameComposer::DrawScrollText(Sprite& font, const LayoutObject& object, Surface& back) {
    if (!ScrollTextDrawable(object))
        return;
    BitmapFontText& text = scrollTexts_[object.kindIndex];
    text.SetFont(object.bitmapfontwitdth, object.bitmapfontheight, object.nbcharbyrow);
    text.SetBoxWidth(object.width);
    if (object.scrollTextChanged || text.Text() != object.scrollText)
        text.SetText(object.scrollText);
    if (object.textStepPixels != 0)
        text.Step(object.textStepPixels);
    Surface& cells = font.Picture();
    if (object.usetransparentcolor != 0)
        cells.SetColourKey(layout_->Globals().transparentKey);
    else
        cells.SetColourKey(std::nullopt);
    text.Draw(cells, back, object.left, object.top);
}

void FrameComposer::DrawTextList(const LayoutObject& object, const FrameInput& input, Surface& back) {
    if (Sprite* background = pictures_[kKindListTxt].get())
        DrawSprite(*background, object, {object.left, object.top, object.width, object.height}, object.alpha, back);
    if (input.rows.empty() || object.nbitems <= 0)
        return;

    const int64_t height = object.font_sizey > 0 ? object.font_sizey : kDefaultFontHeight;
    const FontSpec font{object.fontname.empty() ? std::string("Arial") : object.fontname,
                        static_cast<int>(std::min(height, kMaxFontHeight)), 0};
    const uint32_t colour = static_cast<uint32_t>(object.font_color);
    const TextAlign align = AlignOf(object.textalign);

    for (const FrameRow& row : input.rows) {
        if (row.row < 0 || row.row >= object.nbitems)
            continue;
        const auto k = static_cast<size_t>(row.row);
        const int64_t shift = k < object.rowOffsets.size() ? object.rowOffsets[k] : 0;
        const int64_t rowTop = object.top + int64_t{row.row} * (height + object.offset);
        const int64_t left = int64_t{object.left} + shift;
        const Rect textRect = RectFromEdges(left, rowTop, left + object.width, rowTop + object.height);
        const std::string_view text = row.text.substr(0, kMaxRowTextBytes);
        auto drawText = [&] { DrawTextInRect(context_.text, back, textRect, text, font, colour, align); };
        if (!row.selected || !selectionBar_) {
            drawText();
            continue;
        }
        int64_t barTop = rowTop + object.listvseloffset;
        int64_t barHeight = height + object.listbseloffset;
        if (object.includeoffset != 0) {
            barTop -= object.offset / 2;
            barHeight += object.offset;
        }
        const LayoutRect bar{
            Bound(int64_t{object.left} + object.listhseloffset + (object.includehorizontaloffset == 0 ? shift : 0)),
            Bound(barTop), Bound(int64_t{object.width} + object.listrseloffset), Bound(barHeight)};
        if (object.selectionforeground != 0)
            drawText();
        DrawSprite(*selectionBar_, object, bar, object.alphaselection, back);
        if (object.selectionforeground == 0)
            drawText();
    }
}

bool FrameComposer::Draws(const LayoutObject& object) const {
    const int kind = object.kindIndex;
    if (kind == kKindListTxt)
        return true;
    if (kind == kKindSnap && snapshot_)
        return true;
    return kind >= 0 && kind < kLayoutObjectCount && pictures_[kind] != nullptr;
}

void FrameComposer::Compose(const FrameInput& input, Surface& back) {
    back.Fill(0);
    if (!input.layout)
        return;
    const LayoutState& layout = *input.layout;
    if (!loaded_ || loadedGeneration_ != input.layoutGeneration) {
        LoadPictures(layout);
        loadedGeneration_ = input.layoutGeneration;
    }
    if (!layout.IsObjectFormat())
        return;
    layout_ = &layout;
    for (const LayoutObject& object : layout.DrawList()) {
        if (!object.blinkShown)
            continue;
        const int kind = object.kindIndex;
        if (kind == kKindListTxt) {
            DrawTextList(object, input, back);
            continue;
        }
        if (kind == kKindSnap)
            UpdateSnapshot(object, input.snapshotPath);
        Sprite* sprite = kind == kKindSnap && snapshot_           ? snapshot_.get()
                         : kind >= 0 && kind < kLayoutObjectCount ? pictures_[kind].get()
                                                                  : nullptr;
        if (!sprite)
            continue;
        if (IsReflection(kind))
            DrawReflection(*sprite, object, back);
        else if (IsScrollText(kind))
            DrawScrollText(*sprite, object, back);
        else
            DrawPicture(*sprite, object, back);
    }
    layout_ = nullptr;
}

uint32_t FrameComposer::MsUntilNextChange(const LayoutState* layout, uint32_t layoutGeneration,
                                          uint32_t now) const {
    if (!layout)
        return UINT32_MAX;
    if (!loaded_ || loadedGeneration_ != layoutGeneration)
        return 0;
    if (!layout->IsObjectFormat())
        return UINT32_MAX;
    uint32_t soonest = UINT32_MAX;
    auto consider = [&](uint32_t then, int32_t delay) {
        soonest = std::min(soonest, MsUntilDelayPassed(now, then, delay));
    };
    for (const LayoutObject& object : layout->DrawList()) {
        if (!Draws(object))
            continue;
        if (object.blink != 0 && object.hiddenblink > 0) {
            if (object.blinkShown)
                consider(object.blinkShownSince, object.visibleblink);
            else
                consider(object.blinkHiddenSince, object.hiddenblink);
        }
        // What is hidden by its blink changes nothing until it shows again.
        if (!object.blinkShown)
            continue;
        if (TrajectoryStepMoves(object))
            consider(object.trajectoryStepTime, object.trajectorydelay);
        if (ScrollsInPlace(object.kindIndex) && object.speed > 0 &&
            ScrollVectorOf(object.scroll, object.speed) != ScrollVector{})
            consider(object.scrollStepTime, object.scrolldelay);
        if (IsScrollText(object.kindIndex) && ScrollTextDrawable(object) && object.txtscrollspeed != 0 &&
            !object.scrollText.empty())
            consider(object.textStepTime, object.txtscrolldelay);
    }
    return soonest;
}

} // namespace quelix
