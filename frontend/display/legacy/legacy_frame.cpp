#include "frontend/display/legacy/legacy_frame.h"

#include "frontend/display/blend.h"
#include "frontend/display/legacy/legacy_texts.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cmath>

namespace quelix {

namespace {

using E = LegacyElement;

// Beyond these a rectangle is no screen element but a typing error: it is skipped, not allocated.
constexpr int kMaxExtent = 16384;
constexpr int64_t kMaxArea = int64_t{64} << 20;
// Fonts taller than this are skipped too.
constexpr int kMaxFontHeight = 2048;
// The row cache holds at least this many entries, and at least twice the visible rows.
constexpr size_t kMinRowWindow = 20;
// Written texts kept before the cache starts afresh (a long browse through a big list).
constexpr size_t kMaxTexts = 4096;

constexpr E kFreeElements[3] = {E::Custom3, E::Custom4, E::Custom0};
constexpr E kZoneElements[kFrameZoneCount] = {E::Snap, E::Marquee, E::Custom1, E::Custom2};
constexpr std::string_view kZoneMissing[kFrameZoneCount] = {legacy_texts::kMissingSnapShot,
                                                            legacy_texts::kMissingMarquee,
                                                            legacy_texts::kMissingCustom1,
                                                            legacy_texts::kMissingCustom2};

Rect ElementRect(const LegacyElementValues& values) {
    return Rect::FromSize(values.left, values.top, values.width, values.height);
}

Picture565 Turned(const Picture565& picture, bool clockwise) {
    Surface turned;
    const FrameView view{picture.pixels.data(), picture.width, picture.height, picture.width};
    if (clockwise)
        RotateClockwise(view, turned);
    else
        RotateCounterClockwise(view, turned);
    Picture565 out{turned.Width(), turned.Height(), {}};
    out.pixels.assign(turned.Pixels(), turned.Pixels() + static_cast<size_t>(turned.Width()) * turned.Height());
    return out;
}

// Opaque at 255 (with the colour key when the sprite has it on), blended below.
void DrawWithOpacity(Sprite& sprite, const Rect& rect, int32_t alpha, Surface& back) {
    sprite.PlaceResized(rect.Left(), rect.Top(), rect.Width(), rect.Height());
    if (alpha >= 255)
        sprite.Draw(back);
    else if (alpha > 0)
        sprite.DrawBlended(back, alpha);
}

FontSpec MakeFont(std::string_view face, int height, int width) {
    FontSpec font;
    if (!face.empty())
        font.face = std::string(face);
    font.height = height;
    font.width = std::max(width, 0);
    return font;
}

} // namespace

int32_t LegacyTextAlign(std::string_view textAlign) {
    if (textAlign == "CENTER")
        return 1;
    if (textAlign == "RIGHT")
        return 2;
    return 0;
}

LegacyFrame::LegacyFrame(const SpriteContext& context, PictureCache* cache) : context_(context), cache_(cache) {}

LegacyFrame::~LegacyFrame() = default;

void LegacyFrame::Forget() {
    loaded_ = false;
    skipped_.reset();
    for (auto& picture : fixed_)
        picture.reset();
    for (Zone& zone : zones_)
        zone = Zone{};
    rowCache_ = RowCache{};
    texts_.clear();
    backgroundVideoTaken_ = 0;
    videoFrame_.Release();
}

std::unique_ptr<Sprite> LegacyFrame::Load(std::string_view path, bool turn) {
    auto sprite = std::make_unique<Sprite>(context_);
    std::shared_ptr<const Picture565> picture;
    std::optional<Picture565> decoded;
    if (cache_) {
        picture = cache_->Load(path);
    } else if (auto bytes = context_.files.ReadFile(path, ReadLimit::kPicture)) {
        decoded = context_.decoder.Decode(*bytes);
    }
    const Picture565* got = picture ? picture.get() : decoded ? &*decoded : nullptr;
    if (!got || got->width <= 0 || got->height <= 0) {
        sprite->CreateFromFile(path); // the engine's placeholder names the file
        return sprite;
    }
    if (turn && loadedOrientation_ != 1)
        sprite->CreateFromPicture(Turned(*got, loadedOrientation_ == 2), path);
    else
        sprite->CreateFromPicture(*got, path);
    return sprite;
}

void LegacyFrame::LoadPictures(const LegacyFrameInput& input) {
    if (loaded_ && loadedGeneration_ == input.generation && loadedOrientation_ == input.layout->orientation)
        return;
    Forget();
    loaded_ = true;
    loadedGeneration_ = input.generation;
    loadedOrientation_ = input.layout->orientation;
    colourKey_ = input.layout->transparentKey;
}

Sprite& LegacyFrame::FixedPicture(Fixed which) {
    std::unique_ptr<Sprite>& slot = fixed_[which];
    if (slot)
        return *slot;
    static constexpr std::string_view kFiles[kFixedCount] = {
        legacy_texts::kBackground,   legacy_texts::kCustom3,    legacy_texts::kCustom4,
        legacy_texts::kCustom0,      legacy_texts::kPictureListBar, legacy_texts::kTextListBar,
        legacy_texts::kTextListBackground, legacy_texts::kMissingMarquee};
    slot = Load(std::string(input_->folder) + std::string(kFiles[which]), which == kMissingMarquee);
    if (which <= kCustom0) {
        slot->SetColourKey(colourKey_);
    } else {
        // The list bars and the list's background are drawn whole; the key is for free pictures only.
        slot->EnableColourKey(false);
    }
    return *slot;
}

void LegacyFrame::Skip(E element, std::string_view why) {
    const int index = static_cast<int>(element);
    if (skipped_.test(index))
        return;
    skipped_.set(index);
    context_.debug.Write(std::string(legacy_texts::kSkippedPrefix) + std::string(LegacyElementName(element)) + ": " +
                         std::string(why) + "\r\n");
}

bool LegacyFrame::Drawable(E element, const Rect& rect) {
    if (rect.IsEmpty())
        return false; // a size of 0 or less draws nothing, as it always did
    if (rect.Width() > kMaxExtent || rect.Height() > kMaxExtent ||
        int64_t{rect.Width()} * rect.Height() > kMaxArea) {
        Skip(element, "size " + std::to_string(rect.Width()) + "x" + std::to_string(rect.Height()));
        return false;
    }
    return true;
}

void LegacyFrame::Compose(const LegacyFrameInput& input, Surface& back) {
    back.Fill(0);
    if (!input.layout || !input.view)
        return;
    input_ = &input;
    LoadPictures(input);
    const LegacyLayout& layout = *input.layout;
    const LegacyView& view = *input.view;
    const bool foreground = layout.layoutForeground == "YES";

    if (!foreground)
        DrawBackground(back, view.On(E::Background));
    ScrollFreePictures();

    for (int layer = 0; layer <= 9; ++layer) {
        if (input.layerEvent)
            input.layerEvent(layer);
        auto here = [&](E element) { return view.On(element) && view.Layer(element) == layer; };
        for (int zone = 0; zone < kFrameZoneCount; ++zone) {
            if (here(kZoneElements[zone]))
                DrawZone(zone, back);
        }
        if (here(E::List))
            DrawPictureList(back);
        if (here(E::ListTxt))
            DrawTextList(back);
        // Once for each list view that is on: two views write it twice, none not at all.
        if (here(E::Info)) {
            const int views = (view.On(E::List) ? 1 : 0) + (view.On(E::ListTxt) ? 1 : 0);
            for (int i = 0; i < views; ++i)
                DrawInfo(back);
        }
        for (E element : kFreeElements) {
            if (here(element))
                DrawFreePicture(element, back);
        }
        if (foreground && here(E::Background))
            DrawBackground(back, true);
    }
    input_ = nullptr;
}

void LegacyFrame::DrawBackground(Surface& back, bool on) {
    Sprite& background = FixedPicture(kBackground);
    const Picture565* frame = input_->backgroundVideo;
    const bool playing = frame && frame->width > 0 && frame->height > 0 &&
                         frame->pixels.size() >= static_cast<size_t>(frame->width) * frame->height &&
                         !background.IsEmpty();
    if (playing) {
        const uint64_t generation = input_->backgroundVideoGeneration;
        if (generation == 0 || generation != backgroundVideoTaken_) {
            const bool sized = (videoFrame_.Width() == frame->width && videoFrame_.Height() == frame->height) ||
                               videoFrame_.Create(frame->width, frame->height);
            if (sized) {
                backgroundVideoTaken_ = generation;
                std::copy_n(frame->pixels.begin(), static_cast<size_t>(frame->width) * frame->height,
                            videoFrame_.Pixels());
                Surface& picture = background.Picture();
                Blit(picture, picture.Bounds(), videoFrame_, videoFrame_.Bounds());
            }
        }
    } else if (!on) {
        return;
    }
    background.Place(0, 0);
    background.Draw(back);
}

void LegacyFrame::ScrollFreePictures() {
    for (int i = 0; i < 3; ++i) {
        const LegacyElementValues& values = (*input_->layout)[kFreeElements[i]];
        if (!values.On() || values.scroll < 0 || values.scroll > 7 || values.speed <= 0)
            continue;
        Sprite& sprite = FixedPicture(static_cast<Fixed>(kCustom3 + i));
        // 0 up, 1 down, 2 left, 3 right, 4 up and right, 5 down and right, 6 up and left, 7 down and left.
        static constexpr int kVertical[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
        static constexpr int kHorizontal[8] = {0, 0, -1, 1, 1, 1, -1, -1};
        const int code = values.scroll;
        if (kVertical[code] != 0)
            sprite.Scroll(kVertical[code] < 0 ? ScrollDirection::Up : ScrollDirection::Down, values.speed);
        if (kHorizontal[code] != 0)
            sprite.Scroll(kHorizontal[code] < 0 ? ScrollDirection::Left : ScrollDirection::Right, values.speed);
    }
}

void LegacyFrame::DrawFreePicture(E element, Surface& back) {
    const int i = element == E::Custom3 ? 0 : element == E::Custom4 ? 1 : 2;
    const LegacyElementValues& values = (*input_->layout)[element];
    const Rect rect = ElementRect(values);
    if (!Drawable(element, rect))
        return;
    DrawWithOpacity(FixedPicture(static_cast<Fixed>(kCustom3 + i)), rect, values.alpha, back);
}

void LegacyFrame::DrawZone(int index, Surface& back) {
    const E element = kZoneElements[index];
    const LegacyElementValues& values = (*input_->layout)[element];
    const Rect rect = ElementRect(values);
    if (!Drawable(element, rect))
        return;
    Zone& zone = zones_[index];
    const std::string_view path = input_->zonePaths[index];
    if (!zone.chosen || zone.path != path) {
        zone.chosen = true;
        zone.path = std::string(path);
        zone.sprite.reset();
        if (!path.empty() && context_.files.IsFile(path)) {
            zone.sprite = Load(path, true);
            if (zone.sprite->LoadFailed())
                zone.sprite.reset();
        }
        if (!zone.sprite)
            zone.sprite = Load(std::string(input_->folder) + std::string(kZoneMissing[index]), true);
        // A game's picture is shown whole: black in it is no hole.
        zone.sprite->EnableColourKey(false);
    }
    DrawWithOpacity(*zone.sprite, rect, values.alpha, back);
}

void LegacyFrame::FillRowWindow(size_t entry) {
    const int32_t rows = std::max(input_->view->pictureListRows, 0);
    const size_t size = std::max(kMinRowWindow, static_cast<size_t>(rows) * 2);
    size_t first = entry > size / 2 ? entry - size / 2 : 0;
    size_t last = first + size;
    if (input_->pictureOf && input_->entryCount > 0) {
        last = std::min(last, input_->entryCount);
        if (last - first < size && last >= size)
            first = last - size;
    }
    rowCache_.first = first;
    rowCache_.pictures.clear();
    rowCache_.loaded = true;
    for (size_t at = first; at < last; ++at) {
        std::string path;
        if (input_->pictureOf) {
            path = input_->pictureOf(at);
        } else {
            for (const FramePictureRow& row : input_->pictureRows)
                if (row.entry == at)
                    path = std::string(row.picturePath);
        }
        std::unique_ptr<Sprite> sprite;
        if (!path.empty() && context_.files.IsFile(path)) {
            sprite = Load(path, true);
            if (sprite->LoadFailed())
                sprite.reset();
        }
        if (sprite)
            sprite->EnableColourKey(false);
        rowCache_.pictures.push_back(std::move(sprite));
    }
    ++rowWindowLoads_;
    context_.debug.Write("ok preload\r\n");
}

Sprite* LegacyFrame::RowPicture(size_t entry, std::string_view) {
    auto inside = [&] {
        return rowCache_.loaded && entry >= rowCache_.first && entry - rowCache_.first < rowCache_.pictures.size();
    };
    if (!inside())
        FillRowWindow(entry);
    if (!inside())
        return &FixedPicture(kMissingMarquee);
    Sprite* sprite = rowCache_.pictures[entry - rowCache_.first].get();
    return sprite ? sprite : &FixedPicture(kMissingMarquee);
}

void LegacyFrame::DrawPictureList(Surface& back) {
    const LegacyView& view = *input_->view;
    const LegacyElementValues& values = (*input_->layout)[E::List];
    const int32_t rows = view.pictureListRows;
    if (rows <= 0)
        return;
    if (rows > kLegacyMaxRows) {
        Skip(E::List, std::to_string(rows) + " rows");
        return;
    }
    const Rect rect = ElementRect(values);
    if (!Drawable(E::List, rect))
        return;
    const double pitch = static_cast<double>(rect.Height()) / rows;
    auto rowRect = [&](int32_t row) {
        const int64_t top = rect.Top() + static_cast<int64_t>(std::floor(row * pitch));
        const int64_t bottom = rect.Top() + static_cast<int64_t>(std::floor((row + 1) * pitch)) - input_->rowSpace;
        return Rect::FromEdges(rect.Left(), top, rect.Right(), std::max(bottom, top));
    };
    // The rows first, then the bar over the selected one.
    const FramePictureRow* selected = nullptr;
    for (const FramePictureRow& row : input_->pictureRows) {
        if (row.row < 0 || row.row >= rows)
            continue;
        if (row.selected)
            selected = &row;
        if (Sprite* picture = RowPicture(row.entry, row.picturePath))
            DrawWithOpacity(*picture, rowRect(row.row), view.pictureListAlpha, back);
    }
    if (selected)
        DrawWithOpacity(FixedPicture(kPictureListBar), rowRect(selected->row), view.pictureListSelectionAlpha, back);
}

const LegacyFrame::TextMask& LegacyFrame::Text(std::string_view text, const FontSpec& font, int angle,
                                                 int maxLength) {
    std::string key;
    key.reserve(text.size() + font.face.size() + 40);
    key += std::to_string(angle) + '|' + std::to_string(font.height) + '|' + std::to_string(font.width) + '|' +
           std::to_string(maxLength) + '|' + font.face + '|';
    key += text;
    if (auto found = texts_.find(key); found != texts_.end())
        return found->second;
    if (texts_.size() >= kMaxTexts)
        texts_.clear();
    TextMask& mask = texts_[key];
    const TextExtent extent = context_.text.Measure(text, font);
    mask.advance = extent.width;
    const int length = std::clamp(extent.width, 0, std::min(maxLength, kMaxExtent));
    const int height = std::clamp(extent.height > 0 ? extent.height : font.height, 0, kMaxFontHeight);
    if (length <= 0 || height <= 0)
        return mask;
    Surface written(length, height);
    written.Fill(0);
    context_.text.Draw(written.Target(), 0, 0, text, font, 0xFFFFFF);
    Surface turned;
    const Surface* source = &written;
    if (angle != 0) {
        if (angle < 0)
            RotateClockwise(written.View(), turned);
        else
            RotateCounterClockwise(written.View(), turned);
        source = &turned;
        ++turnedTextsMade_;
    }
    mask.width = source->Width();
    mask.height = source->Height();
    mask.opacity.resize(static_cast<size_t>(mask.width) * mask.height);
    const uint16_t* pixels = source->Pixels();
    for (size_t i = 0; i < mask.opacity.size(); ++i) {
        // Green has the most levels of the three channels.
        const int level = (pixels[i] >> 5) & 63;
        mask.opacity[i] = static_cast<uint16_t>(level == 63 ? 256 : level * 4);
    }
    mask.ink.assign(static_cast<size_t>(mask.height), {0, 0});
    for (int row = 0; row < mask.height; ++row) {
        const uint16_t* t = mask.opacity.data() + static_cast<size_t>(row) * mask.width;
        int begin = 0, end = mask.width;
        while (begin < end && t[begin] == 0)
            ++begin;
        while (end > begin && t[end - 1] == 0)
            --end;
        mask.ink[static_cast<size_t>(row)] = {begin, end};
    }
    return mask;
}

void LegacyFrame::DrawText(Surface& back, const Rect& clip, int x, int y, const TextMask& mask, uint32_t colour) {
    const Rect placed = Rect::FromSize(x, y, mask.width, mask.height);
    const Rect visible = placed.Intersected(clip).Intersected(back.Clip());
    if (visible.IsEmpty())
        return;
    const uint16_t ink = ColourRefTo565(colour);
    for (int row = visible.Top(); row < visible.Bottom(); ++row) {
        const auto [first, last] = mask.ink[static_cast<size_t>(row - y)];
        const int from = std::max(visible.Left(), x + first);
        const int to = std::min(visible.Right(), x + last);
        const uint16_t* t = mask.opacity.data() + static_cast<size_t>(row - y) * mask.width;
        uint16_t* out = back.Row(row);
        for (int i = from; i < to; ++i) {
            const uint16_t opacity = t[i - x];
            if (opacity == 0)
                continue;
            out[i] = opacity >= 256 ? ink : BlendPixel565(ink, out[i], opacity);
        }
    }
}

void LegacyFrame::DrawTextList(Surface& back) {
    const LegacyLayout& layout = *input_->layout;
    const LegacyView& view = *input_->view;
    const LegacyElementValues& values = layout[E::ListTxt];
    const int orientation = layout.orientation;
    if (orientation < 1 || orientation > 3)
        return;
    const int32_t rows = view.textListRows;
    if (rows <= 0)
        return; // no rows, no list (the row height would divide by zero)
    if (rows > kLegacyMaxRows) {
        Skip(E::ListTxt, std::to_string(rows) + " rows");
        return;
    }
    const Rect rect = ElementRect(values);
    if (!Drawable(E::ListTxt, rect))
        return;
    const double h = static_cast<double>(values.height) / rows;
    double w = static_cast<double>(values.width) / rows;
    if (orientation == 3 && w == 20.0)
        w = 21.0;
    const int divisor = input_->fontHeightDivisor > 0 ? input_->fontHeightDivisor : 1;
    const int ratio = input_->fontRatio > 0 ? input_->fontRatio : 1;
    const int cell = static_cast<int>(std::floor(h));
    const FontSpec font = MakeFont(values.fontName, cell / divisor, cell / ratio);
    if (font.height <= 0)
        return;
    if (font.height > kMaxFontHeight) {
        Skip(E::ListTxt, "font height " + std::to_string(font.height));
        return;
    }
    const auto colour = static_cast<uint32_t>(values.fontColor) & 0xFFFFFF;
    // Text past the screen's far edge is never seen.
    const int maxLength = std::max(back.Width(), back.Height());

    // The row (or column) rectangle of row k.
    auto rowRect = [&](int32_t k) {
        if (orientation == 1) {
            const double top = values.top + k * h;
            return Rect::FromEdges(values.left, static_cast<int64_t>(top), int64_t{values.left} + values.width,
                                   static_cast<int64_t>(top + h));
        }
        const double right = orientation == 2 ? values.left + values.width - k * w : values.left + (k + 1) * w;
        return Rect::FromEdges(static_cast<int64_t>(right - w), values.top, static_cast<int64_t>(right),
                               int64_t{values.top} + values.height);
    };

    DrawWithOpacity(FixedPicture(kTextListBackground), rect, view.textListAlpha, back);
    for (const FrameRow& row : input_->rows) {
        if (row.row < 0 || row.row >= rows)
            continue;
        const Rect cellRect = rowRect(row.row);
        if (orientation == 1) {
            const TextMask& mask = Text(row.text, font, 0, maxLength);
            const int width = mask.advance;
            int x = cellRect.Left();
            if (input_->textAlign == 1)
                x += (cellRect.Width() - width) / 2;
            else if (input_->textAlign == 2)
                x += cellRect.Width() - width;
            DrawText(back, cellRect, x, cellRect.Top(), mask, colour);
            continue;
        }
        const TextMask& mask = Text(row.text, font, orientation == 2 ? -900 : 900, cellRect.Height());
        if (mask.opacity.empty())
            continue;
        // Turned clockwise the text's top faces right and it reads downwards; the other way its top
        // faces left and it reads upwards.
        const int length = mask.height;
        const int free = cellRect.Height() - length;
        const int along = input_->textAlign == 1 ? free / 2 : input_->textAlign == 2 ? free : 0;
        const int x = orientation == 2 ? cellRect.Right() - mask.width : cellRect.Left();
        const int y = orientation == 2 ? cellRect.Top() + along : cellRect.Bottom() - length - along;
        DrawText(back, cellRect, x, y, mask, colour);
    }
    // Bars over the text: half the opacity for queued entries, the full one for the selected row.
    const int32_t alpha = view.textListSelectionAlpha;
    for (const FrameRow& row : input_->rows) {
        if (row.row >= 0 && row.row < rows && row.queued && !row.selected)
            DrawWithOpacity(FixedPicture(kTextListBar), rowRect(row.row), alpha >= 255 ? 255 : alpha / 2, back);
    }
    for (const FrameRow& row : input_->rows) {
        if (row.row >= 0 && row.row < rows && row.selected)
            DrawWithOpacity(FixedPicture(kTextListBar), rowRect(row.row), alpha, back);
    }
}

void LegacyFrame::DrawInfo(Surface& back) {
    if (!input_->hasSelection)
        return;
    const LegacyLayout& layout = *input_->layout;
    const LegacyView& view = *input_->view;
    if (layout.orientation < 1 || layout.orientation > 3)
        return;
    const LegacyElementValues& values = layout[E::Info];
    const FontSpec font = MakeFont(values.fontName, values.fontSizeY, values.fontSizeX);
    if (font.height <= 0)
        return;
    if (font.height > kMaxFontHeight || font.width > kMaxFontHeight) {
        Skip(E::Info, "font size " + std::to_string(values.fontSizeX) + "x" + std::to_string(values.fontSizeY));
        return;
    }
    const auto colour = static_cast<uint32_t>(values.fontColor) & 0xFFFFFF;
    const Rect& rect = view.info;
    const int maxLength = std::max(back.Width(), back.Height());
    const TextMask& mask = Text(input_->selectedTitle, font, view.infoAngle, maxLength);
    if (mask.opacity.empty())
        return;
    ++infoTextsDrawn_;
    if (view.infoAngle == 0) {
        DrawText(back, rect, rect.Left(), rect.Top(), mask, colour);
        return;
    }
    // From the top right corner downwards, or from the bottom left corner upwards.
    const int x = view.infoAngle < 0 ? rect.Right() - mask.width : rect.Left();
    const int y = view.infoAngle < 0 ? rect.Top() : rect.Bottom() - mask.height;
    DrawText(back, back.Bounds(), x, y, mask, colour);
}

} // namespace quelix
