#include "frontend/display/composition/frame_composer.h"

#include "frontend/display/display_device.h"
#include "frontend/display/media/media_texts.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cstring>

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

Rect Bounded(const Rect& rect) {
    return Rect::FromSize(Bound(rect.Left()), Bound(rect.Top()), Bound(rect.Width()), Bound(rect.Height()));
}

Rect RectFromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return Rect::FromEdges(Bound(left), Bound(top), Bound(right), Bound(bottom));
}

// The alignment words are compared exactly: "center" or "Right" align left, as the list has always
// drawn them.
TextAlign AlignOf(const std::string& textalign) {
    if (textalign == "CENTER")
        return TextAlign::Center;
    if (textalign == "RIGHT")
        return TextAlign::Right;
    return TextAlign::Left;
}

// Text with the top of its cell at y, kept inside clipRect.
void DrawTextClipped(TextRenderer& renderer, Surface& target, const Rect& clipRect, int64_t x, int64_t y,
                     std::string_view text, const FontSpec& font, uint32_t colour) {
    if (target.IsEmpty() || text.empty() || clipRect.IsEmpty())
        return;
    const Rect clip = target.Clip().Intersected(clipRect);
    if (clip.IsEmpty())
        return;
    PixelTarget pixels = target.Target();
    pixels.clipLeft = clip.Left();
    pixels.clipTop = clip.Top();
    pixels.clipRight = clip.Right();
    pixels.clipBottom = clip.Bottom();
    renderer.Draw(pixels, Bound(x), Bound(y), text, font, colour);
}

// The left edge of a text of that width aligned across the rectangle.
int64_t AlignedLeft(const Rect& rect, int64_t textWidth, TextAlign align) {
    if (align == TextAlign::Center)
        return rect.Left() + (int64_t{rect.Width()} - textWidth) / 2;
    if (align == TextAlign::Right)
        return int64_t{rect.Right()} - textWidth;
    return rect.Left();
}

// Text from the top of the rectangle, aligned across it, kept inside it; returns its left edge.
int64_t DrawTextInRect(TextRenderer& renderer, Surface& target, const Rect& rect, std::string_view text,
                       const FontSpec& font, uint32_t colour, TextAlign align) {
    if (target.IsEmpty() || text.empty() || rect.IsEmpty())
        return rect.Left();
    const int64_t x = align == TextAlign::Left ? rect.Left()
                                               : AlignedLeft(rect, renderer.Measure(text, font).width, align);
    DrawTextClipped(renderer, target, rect, x, rect.Top(), text, font, colour);
    return x;
}

int FontHeightOf(int64_t height) {
    return static_cast<int>(std::clamp<int64_t>(height, 1, kMaxFontHeight));
}

// The zone each per-game object shows, or -1.
int ZoneOf(int kind) {
    switch (kind) {
    case kKindSnap:
        return static_cast<int>(FrameZone::Snap);
    case kKindMarquee:
        return static_cast<int>(FrameZone::Marquee);
    case kKindCustom1:
        return static_cast<int>(FrameZone::Custom1);
    case kKindCustom2:
        return static_cast<int>(FrameZone::Custom2);
    default:
        return -1;
    }
}

std::string_view ZonePath(const FrameInput& input, int zone) {
    switch (static_cast<FrameZone>(zone)) {
    case FrameZone::Snap:
        return input.snapshotPath;
    case FrameZone::Marquee:
        return input.marqueePath;
    case FrameZone::Custom1:
        return input.custom1Path;
    case FrameZone::Custom2:
        return input.custom2Path;
    }
    return {};
}

// How long after the last input the screen counts as idle.
constexpr uint32_t kIdleAfterMs = 500;
// How often a frame waiting for a picture from the background decoder looks whether it has come.
constexpr uint32_t kPendingPictureMs = 2;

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

bool ShownByDisplayEvent(int32_t displayEvent, int32_t event) {
    switch (displayEvent) {
    case 0:
        return true;
    case 5:
        return event != kListEventMovedLater && event != kListEventMovedEarlier;
    case 6:
        return event != kListEventLastEntry;
    case 7:
        return event != kListEventFirstEntry;
    default:
        return event == displayEvent;
    }
}

Rect KeepRatioRect(const Rect& rect, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return rect;
    // The picture's aspect in the rectangle: as wide as it when the picture is relatively wider,
    // otherwise as high. (Dividing the rectangle's height by the picture's ratio would squash a 4:3
    // picture in a 4:3 zone.)
    const int64_t rw = rect.Width(), rh = rect.Height();
    int64_t width = rw, height = rh;
    if (int64_t{pictureWidth} * rh > int64_t{pictureHeight} * rw)
        height = std::max<int64_t>(1, rw * pictureHeight / pictureWidth);
    else
        width = std::max<int64_t>(1, rh * pictureWidth / pictureHeight);
    return Rect::FromSize(Bound(rect.Left() + (rw - width) / 2), Bound(rect.Top() + (rh - height) / 2),
                          Bound(width), Bound(height));
}

FrameComposer::FrameComposer(const SpriteContext& context) : context_(context) {}

FrameComposer::~FrameComposer() = default;

void FrameComposer::Forget() {
    for (auto& picture : pictures_)
        picture.reset();
    selectionBar_.reset();
    scrollTexts_ = {};
    for (Zone& zone : zones_)
        zone = Zone{};
    videoFrame_.Release();
    rowCache_ = RowCache{};
    missingMarquee_.reset();
    listBar_.reset();
    pictureVideoTaken_ = {};
    selectionBarTaken_ = listBarTaken_ = 0;
    loaded_ = false;
}

std::unique_ptr<Sprite> FrameComposer::LoadSprite(const LayoutState& layout, std::string_view fileName) {
    if (fileName.empty())
        return nullptr;
    auto sprite = std::make_unique<Sprite>(context_);
    // A picture that does not load leaves the engine's placeholder, which names the missing file.
    CreateSprite(*sprite, JoinPath(layout.Folder(), fileName));
    if (sprite->IsEmpty())
        return nullptr;
    return sprite;
}

bool FrameComposer::CreateSprite(Sprite& sprite, std::string_view path) {
    if (!cache_)
        return sprite.CreateFromFile(path);
    if (std::shared_ptr<const Picture565> picture = cache_->Load(path))
        return sprite.CreateFromPicture(*picture, path);
    sprite.CreateFromFile(path); // the placeholder, which names the file
    return false;
}

namespace {
// The mask and gradual mode an object asks for (useimagemask non-zero).
void ApplyMask(Sprite& sprite, const LayoutState& layout, const LayoutObject& object) {
    if (object.useimagemask == 0 || object.imagemaskfilename.empty())
        return;
    sprite.SetGradualMode(object.gradualmask != 0);
    sprite.SetMask(JoinPath(layout.Folder(), object.imagemaskfilename));
}
} // namespace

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
        if (HasOwnPicture(kind) || kind == kKindListTxt) {
            pictures_[kind] = LoadSprite(layout, object.imagefilename);
            if (pictures_[kind] && !pictures_[kind]->LoadFailed() && !IsReflection(kind) && !IsScrollText(kind))
                ApplyMask(*pictures_[kind], layout, object);
        }
        if (kind == kKindListTxt)
            selectionBar_ = LoadSprite(layout, object.selectionfilename);
        if (kind == kKindList) {
            listBar_ = LoadSprite(layout, object.selectionfilename);
            if (listBar_ && object.useselectionmask != 0 && !object.selectionmaskfilename.empty())
                listBar_->SetMask(JoinPath(layout.Folder(), object.selectionmaskfilename));
            if (context_.files.IsFile(JoinPath(layout.Folder(), texts::kMissingMarqueePicture)))
                missingMarquee_ = LoadSprite(layout, texts::kMissingMarqueePicture);
        }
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

void FrameComposer::UpdateZone(Zone& zone, const LayoutObject& object, std::string_view path) {
    if (zone.chosen && path == zone.path && !zone.pending)
        return;
    zone.chosen = true;
    zone.path = std::string(path);
    zone.pending = false;
    if (path.empty() || !context_.files.IsFile(path)) {
        zone.sprite.reset();
        return;
    }
    auto sprite = std::make_unique<Sprite>(context_);
    if (cache_) {
        bool pending = false;
        std::shared_ptr<const Picture565> picture = cache_->LoadSoon(path, &pending);
        if (pending) {
            // Decoded in the background: the zone keeps what it showed until the picture is ready.
            zone.pending = true;
            return;
        }
        zone.sprite.reset();
        if (!picture || !sprite->CreateFromPicture(*picture, path))
            return; // a picture that does not decode: the object's own picture stands in
    } else {
        zone.sprite.reset();
        if (!sprite->CreateFromFile(path))
            return;
    }
    // Zone pictures take the object's mask only when useimagemask is negative.
    if (object.useimagemask < 0 && !object.imagemaskfilename.empty()) {
        sprite->SetGradualMode(object.gradualmask != 0);
        sprite->SetMask(JoinPath(layout_->Folder(), object.imagemaskfilename));
    }
    if (object.mirrored != 0)
        sprite->RequestMirror();
    if (object.flipped != 0)
        sprite->RequestFlip();
    zone.sprite = std::move(sprite);
}

namespace {
void CopyPixels(Surface& target, const Picture565& frame) {
    std::memcpy(target.Pixels(), frame.pixels.data(), sizeof(uint16_t) * frame.pixels.size());
}
bool Usable(const Picture565& frame) {
    return frame.width > 0 && frame.height > 0 &&
           frame.pixels.size() >= static_cast<size_t>(frame.width) * frame.height;
}
// Whether a picture holding the frame of generation `taken` still holds `generation` (0 is never
// known to be held).
bool AlreadyTaken(uint64_t taken, uint64_t generation) {
    return generation != 0 && taken == generation;
}
} // namespace

Sprite* FrameComposer::ZoneVideo(Zone& zone, const LayoutObject& object, VideoFrame frame) {
    if (!Usable(frame.pixels))
        return nullptr;
    const Picture565& pixels = frame.pixels;
    if (!zone.video || zone.video->PictureWidth() != pixels.width || zone.video->PictureHeight() != pixels.height) {
        zone.video = std::make_unique<Sprite>(context_);
        if (!zone.video->CreateFromPicture(pixels, zone.path)) {
            zone.video.reset();
            return nullptr;
        }
    } else if (AlreadyTaken(zone.videoTaken, frame.generation)) {
        return zone.video.get(); // turned already, when the object asks for it
    } else {
        CopyPixels(zone.video->Picture(), pixels);
    }
    zone.videoTaken = frame.generation;
    // The object's turn applies to each new frame.
    if (object.mirrored != 0)
        zone.video->RequestMirror();
    if (object.flipped != 0)
        zone.video->RequestFlip();
    return zone.video.get();
}

void FrameComposer::TakeVideoFrame(int kind, const LayoutObject& object, VideoFrame frame) {
    std::unique_ptr<Sprite>& sprite = pictures_[kind];
    if (!TakeFrameInto(sprite, frame, pictureVideoTaken_[kind]))
        return;
    if (object.mirrored != 0)
        sprite->RequestMirror();
    if (object.flipped != 0)
        sprite->RequestFlip();
}

bool FrameComposer::TakeFrameInto(std::unique_ptr<Sprite>& sprite, VideoFrame video, uint64_t& taken) {
    const Picture565& frame = video.pixels;
    if (!Usable(frame))
        return false;
    if (sprite && !sprite->IsEmpty() && AlreadyTaken(taken, video.generation))
        return false;
    taken = video.generation;
    if (!sprite || sprite->IsEmpty()) {
        sprite = std::make_unique<Sprite>(context_);
        if (!sprite->CreateFromPicture(frame)) {
            sprite.reset();
            return false;
        }
    } else if (sprite->PictureWidth() == frame.width && sprite->PictureHeight() == frame.height) {
        CopyPixels(sprite->Picture(), frame);
    } else {
        if (videoFrame_.Width() != frame.width || videoFrame_.Height() != frame.height)
            videoFrame_.Create(frame.width, frame.height);
        CopyPixels(videoFrame_, frame);
        Surface& picture = sprite->Picture();
        Blit(picture, picture.Bounds(), videoFrame_, videoFrame_.Bounds());
    }
    return true;
}

void FrameComposer::DrawZone(Sprite& sprite, const LayoutObject& object, Surface& back) {
    auto place = [&](const Rect& rect) {
        return keepRatio_ ? KeepRatioRect(Bounded(rect), sprite.PictureWidth(), sprite.PictureHeight()) : rect;
    };
    ForEachCopyPlacement(object, [&](const Rect& rect) { DrawSprite(sprite, object, place(rect), object.alpha, back); });
    DrawSprite(sprite, object, place(CurrentPlacement(object)), object.alpha, back);
}

void FrameComposer::DrawInfo(const LayoutObject& object, std::string_view text, Surface& back) {
    if (text.empty())
        return;
    const int64_t height = object.font_sizey > 0 ? object.font_sizey : kDefaultFontHeight;
    const FontSpec font{object.fontname.empty() ? std::string("Arial") : object.fontname, FontHeightOf(height),
                        static_cast<int>(std::clamp<int64_t>(object.font_sizex, 0, kMaxFontHeight))};
    const uint32_t colour = static_cast<uint32_t>(object.font_color);
    const TextAlign align = AlignOf(object.textalign);
    const Rect box = Bounded(Rect::FromSize(object.left, object.top, object.width, object.height));
    int64_t y = box.Top();
    while (!text.empty() && y < box.Bottom()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = line.substr(0, kMaxRowTextBytes);
        const Rect lineRect = RectFromEdges(box.Left(), y, box.Right(), box.Bottom());
        DrawTextInRect(context_.text, back, lineRect, line, font, colour, align);
        y += height;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void FrameComposer::DrawSprite(Sprite& sprite, const LayoutObject& object, const Rect& rect, int opacity,
                               Surface& back) {
    const Rect placed = Bounded(rect);
    sprite.SetColourKey(layout_->Globals().transparentKey);
    sprite.EnableColourKey(object.usetransparentcolor != 0);
    sprite.PlaceResized(placed.Left(), placed.Top(), placed.Width(), placed.Height());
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
    ForEachCopyPlacement(object, [&](const Rect& rect) { DrawSprite(sprite, object, rect, opacity, back); });
    DrawSprite(sprite, object, CurrentPlacement(object), opacity, back);
}

void FrameComposer::DrawReflection(Sprite& sprite, const LayoutObject& object, Surface& back) {
    const ReflectionGeometry geometry = GetReflectionGeometry(object, back.Width(), back.Height());
    if (geometry.source.IsEmpty())
        return;
    Surface& picture = sprite.Picture();
    Blit(picture, picture.Bounds(), back, geometry.source);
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

void FrameComposer::DrawRowText(const LayoutObject& object, const FrameInput& input, const Rect& rect,
                                std::string_view text, const FontSpec& font, uint32_t colour, Surface& back) {
    text = text.substr(0, kMaxRowTextBytes);
    const SmartTextStyle& smart = input.smartText;
    const size_t paren = smart.on && text.size() > 1 ? text.find('(', 1) : std::string_view::npos;
    if (paren == std::string_view::npos) {
        DrawTextInRect(context_.text, back, rect, text, font, colour, AlignOf(object.textalign));
        return;
    }
    // The title before the parenthesis is placed as any row; the rest follows right after it, lower
    // and in its own font.
    const std::string_view head = text.substr(0, paren);
    const std::string_view tail = text.substr(paren);
    const int64_t left = DrawTextInRect(context_.text, back, rect, head, font, colour, AlignOf(object.textalign));
    const int64_t headWidth = context_.text.Measure(head, font).width;
    FontSpec small = font;
    small.width = 0;
    small.height = smart.fontSize > 0 ? FontHeightOf(smart.fontSize) : std::max(1, font.height / 2);
    if (smart.ownFace && !smart.face.empty())
        small.face = std::string(smart.face);
    const uint32_t tailColour = smart.ownColour ? smart.colour : colour;
    const int64_t top = int64_t{rect.Top()} + smart.fontOffset;
    const Rect clip = RectFromEdges(rect.Left(), rect.Top(), rect.Right(),
                                    int64_t{rect.Bottom()} + std::max<int64_t>(smart.fontOffset, 0));
    DrawTextClipped(context_.text, back, clip, left + headWidth, top, tail, small, tailColour);
}

void FrameComposer::DrawTextList(const LayoutObject& object, const FrameInput& input, Surface& back) {
    if (const Picture565* barFrame = input.videoFrames[kKindListTxt])
        TakeFrameInto(selectionBar_, {*barFrame, input.videoGenerations[kKindListTxt]}, selectionBarTaken_);
    if (Sprite* background = pictures_[kKindListTxt].get())
        DrawSprite(*background, object, Rect::FromSize(object.left, object.top, object.width, object.height), object.alpha,
                   back);
    if (input.rows.empty() || object.nbitems <= 0)
        return;

    const int64_t height = object.font_sizey > 0 ? object.font_sizey : kDefaultFontHeight;
    const FontSpec listFont{object.fontname.empty() ? std::string("Arial") : object.fontname, FontHeightOf(height), 0};
    const bool freeMode = object.listfreemode < 0;
    const bool ownFonts = object.listfontdef < 0;
    // Queued entries carry a fainter bar; an opaque bar stays opaque.
    const int queuedOpacity = object.alphaselection >= 255 ? 255 : object.alphaselection / 2;

    for (const FrameRow& row : input.rows) {
        if (row.row < 0 || row.row >= object.nbitems)
            continue;
        const auto k = static_cast<size_t>(row.row);
        const int64_t shift = k < object.rowOffsets.size() ? object.rowOffsets[k] : 0;
        int64_t rowTop = object.top + int64_t{row.row} * (height + object.offset);
        int64_t left = int64_t{object.left} + shift;
        int64_t barLeft = int64_t{object.left} + (object.includehorizontaloffset == 0 ? shift : 0);
        if (freeMode && k < object.rowPositions.size()) {
            // A free row stands where its entry says; the bar keeps its offsets from there.
            left = barLeft = object.rowPositions[k].left;
            rowTop = object.rowPositions[k].top;
        }
        FontSpec font = listFont;
        uint32_t colour = static_cast<uint32_t>(object.font_color);
        if (ownFonts && k < object.rowFonts.size()) {
            const ListRowFont& own = object.rowFonts[k];
            if (own.sizeY > 0)
                font.height = FontHeightOf(own.sizeY);
            font.width = static_cast<int>(std::clamp<int64_t>(own.sizeX, 0, kMaxFontHeight));
            if (!own.face.empty())
                font.face = own.face;
            colour = static_cast<uint32_t>(own.colour);
        }
        const Rect textRect = RectFromEdges(left, rowTop, left + object.width, rowTop + object.height);
        auto drawText = [&] { DrawRowText(object, input, textRect, row.text, font, colour, back); };
        const bool barred = selectionBar_ && (row.selected || row.queued);
        if (!barred) {
            drawText();
            continue;
        }
        int64_t barTop = rowTop + object.listvseloffset;
        int64_t barHeight = height + object.listbseloffset;
        if (object.includeoffset != 0) {
            barTop -= object.offset / 2;
            barHeight += object.offset;
        }
        const Rect bar = Rect::FromSize(Bound(barLeft + object.listhseloffset), Bound(barTop),
                                        Bound(int64_t{object.width} + object.listrseloffset), Bound(barHeight));
        if (object.selectionforeground != 0)
            drawText();
        DrawSprite(*selectionBar_, object, bar, row.selected ? object.alphaselection : queuedOpacity, back);
        if (object.selectionforeground == 0)
            drawText();
    }
}

bool FrameComposer::Draws(const LayoutObject& object) const {
    const int kind = object.kindIndex;
    if (kind == kKindListTxt || kind == kKindInfo || kind == kKindList)
        return true;
    if (const int zone = ZoneOf(kind); zone >= 0 && zones_[zone].sprite)
        return true;
    return kind >= 0 && kind < kLayoutObjectCount && pictures_[kind] != nullptr;
}

namespace {
// With more than this many rows the window holds twice the rows, so that one frame never reloads it
// more than once.
constexpr size_t kRowCacheMinimum = 20;
constexpr int kMaxPictureListRows = 254;
} // namespace

void FrameComposer::FillRowWindow(const LayoutObject& object, std::span<const FramePictureRow> rows) {
    if (rows.empty())
        return;
    const size_t shown = static_cast<size_t>(std::clamp(object.nbitems, 1, kMaxPictureListRows));
    const size_t capacity = std::max(kRowCacheMinimum, 2 * shown);
    size_t lowest = SIZE_MAX, highest = 0;
    for (const FramePictureRow& row : rows) {
        lowest = std::min(lowest, row.entry);
        highest = std::max(highest, row.entry);
    }
    const bool inWindow = rowCache_.loaded && lowest >= rowCache_.first &&
                          highest - rowCache_.first < rowCache_.pictures.size();
    if (inWindow)
        return;
    // The frame's rows with equal room before and after them, so that moving either way stays inside
    // the window for a while.
    const size_t spare = capacity > highest - lowest + 1 ? (capacity - (highest - lowest + 1)) / 2 : 0;
    rowCache_.first = lowest > spare ? lowest - spare : 0;
    rowCache_.pictures.clear();
    // Rows a caller scattered far apart do not make the window huge: those beyond it go without.
    rowCache_.pictures.resize(std::clamp(highest - rowCache_.first + 1, capacity, 2 * capacity));
    // The first window is the activation's; reloads while drawing are said.
    if (rowCache_.loaded)
        context_.debug.Write(texts::kPreloadDone);
    rowCache_.loaded = true;
}

Sprite* FrameComposer::RowPicture(const LayoutObject& object, const FramePictureRow& row) {
    if (!rowCache_.loaded || row.entry < rowCache_.first || row.entry - rowCache_.first >= rowCache_.pictures.size())
        return missingMarquee_.get();
    std::unique_ptr<Sprite>& picture = rowCache_.pictures[row.entry - rowCache_.first];
    if (!picture) {
        picture = std::make_unique<Sprite>(context_);
        const bool loaded = !row.picturePath.empty() && context_.files.IsFile(row.picturePath) &&
                            CreateSprite(*picture, row.picturePath);
        if (!loaded) {
            picture.reset();
            return missingMarquee_.get();
        }
        if (object.useimagemask != 0 && !object.imagemaskfilename.empty())
            picture->SetMask(JoinPath(layout_->Folder(), object.imagemaskfilename));
    }
    return picture.get();
}

void FrameComposer::DrawPictureList(const LayoutObject& object, const FrameInput& input, Surface& back) {
    if (object.nbitems <= 0)
        return;
    const bool freeMode = object.listfreemode < 0;
    if (const Picture565* barFrame = input.videoFrames[kKindList])
        TakeFrameInto(listBar_, {*barFrame, input.videoGenerations[kKindList]}, listBarTaken_);
    FillRowWindow(object, input.pictureRows);
    for (const FramePictureRow& row : input.pictureRows) {
        if (row.row < 0 || row.row >= std::min(object.nbitems, kMaxPictureListRows))
            continue;
        const auto k = static_cast<size_t>(row.row);
        const int64_t shift = k < object.rowOffsets.size() ? object.rowOffsets[k] : 0;
        int64_t left = int64_t{object.left} + shift;
        int64_t top = object.top + int64_t{row.row} * (int64_t{object.height} + object.offset);
        if (freeMode && k < object.rowPositions.size()) {
            left = object.rowPositions[k].left;
            top = object.rowPositions[k].top;
        }
        const Rect rect = Bounded(Rect::FromSize(Bound(left), Bound(top), object.width, object.height));
        const int opacity = object.listalphadef < 0 && k < object.rowAlphas.size() ? object.rowAlphas[k] : object.alpha;
        Sprite* picture = RowPicture(object, row);
        auto drawBar = [&] {
            if (!row.selected || !listBar_)
                return;
            const Rect bar = Rect::FromSize(Bound(int64_t{rect.Left()} + object.listhseloffset),
                                            Bound(int64_t{rect.Top()} + object.listvseloffset),
                                            Bound(int64_t{rect.Width()} + object.listrseloffset),
                                            Bound(int64_t{rect.Height()} + object.listbseloffset));
            DrawSprite(*listBar_, object, bar, object.alphaselection, back);
        };
        if (object.selectionforeground == 0)
            drawBar();
        if (picture)
            DrawSprite(*picture, object, rect, opacity, back);
        if (const MissingMarqueeText& text = input.missingMarqueeText;
            text.on && !row.title.empty() && opacity > 0 && (!picture || picture == missingMarquee_.get())) {
            // The title, half the row high, centred across and down the row.
            FontSpec font{text.face.empty() ? std::string("Arial") : std::string(text.face),
                          FontHeightOf(std::max(1, rect.Height() / 2)), 0};
            const std::string_view title = row.title.substr(0, kMaxRowTextBytes);
            const int64_t width = context_.text.Measure(title, font).width;
            DrawTextClipped(context_.text, back, rect, AlignedLeft(rect, width, TextAlign::Center),
                            int64_t{rect.Top()} + (rect.Height() - font.height) / 2, title, font, text.colour);
        }
        if (object.selectionforeground != 0)
            drawBar();
    }
}

bool FrameComposer::CoversFrame(const LayoutObject& object, const Surface& back) const {
    if (object.kindIndex != kKindLayout || object.usetransparentcolor != 0 || object.useimagemask != 0)
        return false;
    const Sprite* sprite = pictures_[kKindLayout].get();
    if (!sprite || sprite->IsEmpty() || sprite->LoadFailed())
        return false;
    const Rect placed = Bounded(CurrentPlacement(object));
    return placed.Left() <= 0 && placed.Top() <= 0 && placed.Right() >= back.Width() &&
           placed.Bottom() >= back.Height();
}

FrameResult FrameComposer::Compose(const FrameInput& input, Surface& back) {
    FrameResult result{input.listEvent};
    if (!input.layout) {
        back.Fill(0);
        if (input.afterClear)
            input.afterClear();
        return result;
    }
    const LayoutState& layout = *input.layout;
    if (!loaded_ || loadedGeneration_ != input.layoutGeneration) {
        LoadPictures(layout);
        loadedGeneration_ = input.layoutGeneration;
    }
    if (!layout.IsObjectFormat()) {
        back.Fill(0);
        return result;
    }
    layout_ = &layout;
    keepRatio_ = input.keepRatio;
    // The edges of the list are tested at the start of every frame; the first entry wins when the list
    // has only one.
    int32_t event = input.listEvent;
    if (input.selectedIsLast)
        event = kListEventLastEntry;
    if (input.selectedIsFirst)
        event = kListEventFirstEntry;
    // The frame starts black, unless the first thing drawn is an opaque background over all of it
    // (clearing four megabytes at 1920 by 1080 only to cover them at once costs a tenth of the frame).
    const auto& drawList = layout.DrawList();
    const auto first = std::find_if(drawList.begin(), drawList.end(), [&](const LayoutObject& object) {
        return ShownByDisplayEvent(object.displayevent, event) && object.blinkShown;
    });
    if (first == drawList.end() || !CoversFrame(*first, back))
        back.Fill(0);
    if (input.afterClear)
        input.afterClear();

    for (const LayoutObject& object : layout.DrawList()) {
        if (!ShownByDisplayEvent(object.displayevent, event) || !object.blinkShown)
            continue;
        const int kind = object.kindIndex;
        if (kind == kKindListTxt) {
            DrawTextList(object, input, back);
            continue;
        }
        if (kind == kKindInfo) {
            DrawInfo(object, input.infoText, back);
            continue;
        }
        if (kind == kKindList) {
            DrawPictureList(object, input, back);
            continue;
        }
        const bool known = kind >= 0 && kind < kLayoutObjectCount;
        const Picture565* videoFrame = known ? input.videoFrames[kind] : nullptr;
        const uint64_t videoGeneration = known ? input.videoGenerations[kind] : 0;
        if (const int zone = ZoneOf(kind); zone >= 0) {
            UpdateZone(zones_[zone], object, ZonePath(input, zone));
            Sprite* sprite = zones_[zone].sprite ? zones_[zone].sprite.get() : pictures_[kind].get();
            if (videoFrame) {
                if (Sprite* video = ZoneVideo(zones_[zone], object, {*videoFrame, videoGeneration}))
                    sprite = video;
            }
            if (sprite)
                DrawZone(*sprite, object, back);
            continue;
        }
        if (videoFrame && (kind == kKindLayout || IsImage(kind)))
            TakeVideoFrame(kind, object, {*videoFrame, videoGeneration});
        Sprite* sprite = kind >= 0 && kind < kLayoutObjectCount ? pictures_[kind].get() : nullptr;
        if (!sprite)
            continue;
        if (IsReflection(kind))
            DrawReflection(*sprite, object, back);
        else if (IsScrollText(kind))
            DrawScrollText(*sprite, object, back);
        else
            DrawPicture(*sprite, object, back);
    }
    if (TicksSince(input.now, input.lastInputTime) > kIdleAfterMs)
        event = kListEventIdle;
    result.listEvent = event;
    layout_ = nullptr;
    return result;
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
    // A zone's picture on its way from the background decoder: draw as soon as it is ready.
    if (cache_ && std::any_of(zones_.begin(), zones_.end(), [](const Zone& zone) { return zone.pending; }))
        soonest = cache_->Finished() ? 0 : kPendingPictureMs;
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
