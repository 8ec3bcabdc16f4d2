#include "frontend/display/sprite.h"

#include "frontend/display/blend.h"
#include "frontend/display/display_texts.h"

#include <algorithm>
#include <cstring>

namespace quelix {

namespace {
constexpr int kPlaceholderWidth = 320;
constexpr int kPlaceholderHeight = 50;
constexpr uint32_t kRed = 0x0000FF;
} // namespace

bool Sprite::ReadPicture(std::string_view path, Picture565& out) {
    std::optional<std::string> bytes = context_->files.ReadFile(path, ReadLimit::kPicture);
    if (!bytes)
        return false;
    if (auto size = AnnouncedPictureSize(*bytes); size && !WithinPictureBudget(size->width, size->height)) {
        context_->debug.Write(std::string(display_texts::kPictureTooLarge) + std::string(path) + " (" +
                              std::to_string(size->width) + " by " + std::to_string(size->height) + " pixels)" +
                              std::string(display_texts::kLineEnd));
        return false;
    }
    std::optional<Picture565> picture = context_->decoder.Decode(*bytes);
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() < static_cast<size_t>(picture->width) * picture->height)
        return false;
    out = std::move(*picture);
    return true;
}

bool Sprite::CreateFromFile(std::string_view path) {
    Release();
    Picture565 picture;
    if (!ReadPicture(path, picture)) {
        MakePlaceholder(path);
        return false;
    }
    return CreateFromPicture(picture, path);
}

bool Sprite::CreateFromFile(std::string_view path, int width, int height) {
    Release();
    Picture565 picture;
    if (!ReadPicture(path, picture)) {
        MakePlaceholder(path);
        return false;
    }
    Surface decoded;
    if (!decoded.Create(picture.width, picture.height) || !surface_.Create(width, height) ||
        surface_.IsEmpty()) {
        name_ = std::string(path);
        context_->debug.Write(std::string(display_texts::kSpriteSurfaceError) + name_ + std::string(display_texts::kLineEnd));
        surface_.Release();
        return false;
    }
    std::memcpy(decoded.Pixels(), picture.pixels.data(), sizeof(uint16_t) * picture.pixels.size());
    Blit(surface_, surface_.Bounds(), decoded, decoded.Bounds());
    AfterLoad(path);
    return true;
}

bool Sprite::CreateFromPicture(const Picture565& picture, std::string_view name) {
    Release();
    name_ = std::string(name);
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height ||
        !surface_.Create(picture.width, picture.height)) {
        context_->debug.Write(std::string(display_texts::kSpriteSurfaceError) + name_ + std::string(display_texts::kLineEnd));
        surface_.Release();
        return false;
    }
    std::memcpy(surface_.Pixels(), picture.pixels.data(),
                sizeof(uint16_t) * static_cast<size_t>(picture.width) * picture.height);
    AfterLoad(name);
    return true;
}

bool Sprite::CreateBlank(int width, int height) {
    Release();
    if (!surface_.Create(width, height) || surface_.IsEmpty()) {
        context_->debug.Write(std::string(display_texts::kSpriteSurfaceError) + std::string(display_texts::kLineEnd));
        surface_.Release();
        return false;
    }
    AfterLoad({});
    return true;
}

void Sprite::AfterLoad(std::string_view name) {
    PictureChanged();
    name_ = std::string(name);
    sourceRect_ = surface_.Bounds();
    x_ = y_ = previousX_ = previousY_ = 0;
    drawWidth_ = surface_.Width();
    drawHeight_ = surface_.Height();
    colourKeyEnabled_ = true;
    if (keySet_)
        surface_.SetColourKey(colourKey_);
}

void Sprite::MakePlaceholder(std::string_view name) {
    surface_.Create(kPlaceholderWidth, kPlaceholderHeight);
    surface_.Fill(0xFFFF);
    surface_.FrameRect(surface_.Bounds(), 0x0000);
    FontSpec font;
    font.height = 16;
    TextExtent extent = context_->text.Measure(name, font);
    int x = (kPlaceholderWidth - extent.width) / 2;
    int y = (kPlaceholderHeight - extent.height) / 2;
    context_->text.Draw(surface_.Target(), x, y, name, font, kRed);
    AfterLoad(name);
    loadFailed_ = true;
}

void Sprite::Release() {
    name_.clear();
    surface_.Release();
    stretched_.Release();
    stretchedFrom_.reset();
    PictureChanged();
    maskSurface_.Release();
    maskLoaded_ = false;
    maskStampDue_ = false;
    alphaMask_.clear();
    sourceRect_ = {};
    drawWidth_ = drawHeight_ = 0;
    mirrorPending_ = flipPending_ = false;
    loadFailed_ = false;
}

void Sprite::SetColourKey(uint16_t key) {
    colourKey_ = key;
    keySet_ = true;
    surface_.SetColourKey(key);
    stretched_.SetColourKey(key);
}

bool Sprite::SetMask(std::string_view path) {
    Picture565 picture;
    if (!ReadPicture(path, picture) || !SetMask(picture)) {
        context_->debug.Write(
            std::string(display_texts::kMaskSurfaceError) + std::string(path) + std::string(display_texts::kLineEnd));
        return false;
    }
    return true;
}

bool Sprite::SetMask(const Picture565& mask) {
    maskLoaded_ = false;
    alphaMask_.clear();
    if (mask.width <= 0 || mask.height <= 0 ||
        mask.pixels.size() < static_cast<size_t>(mask.width) * mask.height ||
        !maskSurface_.Create(mask.width, mask.height)) {
        maskSurface_.Release();
        return false;
    }
    std::memcpy(maskSurface_.Pixels(), mask.pixels.data(),
                sizeof(uint16_t) * static_cast<size_t>(mask.width) * mask.height);
    maskSurface_.SetColourKey(0xFFFF); // white lets the picture through
    maskLoaded_ = true;
    maskStampDue_ = true;
    if (gradualMode_)
        BuildAlphaMask();
    return true;
}

void Sprite::SetGradualMode(bool on) {
    gradualMode_ = on;
    if (on && maskLoaded_ && alphaMask_.empty())
        BuildAlphaMask();
}

void Sprite::BuildAlphaMask() {
    const size_t count = static_cast<size_t>(maskSurface_.Width()) * maskSurface_.Height();
    alphaMask_.resize(count);
    const uint16_t* pixels = maskSurface_.Pixels();
    for (size_t i = 0; i < count; ++i) {
        int blue = pixels[i] & 31;
        alphaMask_[i] = static_cast<uint8_t>(std::min(255, static_cast<int>(blue * 8.23)));
    }
}

void Sprite::Place(int x, int y) {
    previousX_ = x_;
    previousY_ = y_;
    x_ = x;
    y_ = y;
}

void Sprite::PlaceResized(int x, int y, int width, int height) {
    Place(x, y);
    drawWidth_ = width;
    drawHeight_ = height;
}

Surface& Sprite::Picture() {
    maskStampDue_ = true;
    PictureChanged();
    return surface_;
}

const Surface* Sprite::Stretched() {
    const Rect draw = Rect::FromSize(0, 0, drawWidth_, drawHeight_);
    if (draw.Width() == sourceRect_.Width() && draw.Height() == sourceRect_.Height())
        return nullptr;
    if (sourceRect_.IsEmpty() || sourceRect_.Intersected(surface_.Bounds()) != sourceRect_)
        return nullptr; // parts outside the picture are skipped, not drawn: only the direct copy does that
    if (!stretchedFrom_ || stretchedFrom_->version != pictureVersion_ || stretchedFrom_->source != sourceRect_ ||
        stretched_.Width() != draw.Width() || stretched_.Height() != draw.Height()) {
        stretchedFrom_.reset();
        if (!stretched_.Create(draw.Width(), draw.Height())) {
            context_->debug.Write(std::string(display_texts::kSpriteSurfaceError) + name_ +
                                  std::string(display_texts::kLineEnd));
            return nullptr;
        }
        Blit(stretched_, draw, surface_, sourceRect_);
        stretchedFrom_ = StretchedFrom{pictureVersion_, sourceRect_};
    }
    if (keySet_)
        stretched_.SetColourKey(colourKey_);
    return &stretched_;
}

void Sprite::PrepareForDraw() {
    if (mirrorPending_) {
        surface_.MirrorInPlace();
        mirrorPending_ = false;
        maskStampDue_ = true;
        PictureChanged();
    }
    if (flipPending_) {
        surface_.FlipInPlace();
        flipPending_ = false;
        maskStampDue_ = true;
        PictureChanged();
    }
    // Every non-white mask pixel replaces the picture pixel beneath it; stamping again is only needed
    // when the picture changed.
    if (maskLoaded_ && !gradualMode_ && maskStampDue_) {
        Blit(surface_, surface_.Bounds(), maskSurface_, maskSurface_.Bounds(), {.useColourKey = true});
        maskStampDue_ = false;
        PictureChanged();
    }
}

void Sprite::Draw(Surface& target, bool mirrorThisDraw) {
    if (surface_.IsEmpty() || drawWidth_ <= 0 || drawHeight_ <= 0)
        return;
    PrepareForDraw();
    BlitOptions options;
    options.useColourKey = colourKeyEnabled_ && keySet_;
    options.mirrorLeftRight = mirrorThisDraw;
    const Rect destination = Rect::FromSize(x_, y_, drawWidth_, drawHeight_);
    if (const Surface* stretched = Stretched())
        Blit(target, destination, *stretched, stretched->Bounds(), options);
    else
        Blit(target, destination, surface_, sourceRect_, options);
}

void Sprite::DrawBlended(Surface& target, int opacity) {
    if (surface_.IsEmpty() || drawWidth_ <= 0 || drawHeight_ <= 0 || sourceRect_.IsEmpty())
        return;
    PrepareForDraw();
    const int t = std::clamp(opacity, 0, 256);

    const Surface* source = &surface_;
    bool stretched = false;
    Rect sourceRect = sourceRect_.Intersected(surface_.Bounds());
    if (sourceRect != sourceRect_)
        return; // a source rectangle outside the picture has nothing to blend
    if (drawWidth_ != sourceRect.Width() || drawHeight_ != sourceRect.Height()) {
        source = Stretched();
        if (!source)
            return;
        sourceRect = source->Bounds();
        stretched = true;
    }

    const int width = sourceRect.Width();
    const Rect destination = Rect::FromSize(x_, y_, width, sourceRect.Height());
    const Rect visible = destination.Intersected(target.Clip());
    if (visible.IsEmpty())
        return;
    const bool useKey = colourKeyEnabled_ && keySet_;
    const int count = visible.Width();
    // Within the source rectangle, since the visible part lies inside the destination.
    const int firstColumn = static_cast<int>(int64_t{visible.Left()} - x_);
    std::vector<uint8_t> alphaRow;
    std::vector<int> maskColumns; // mask column of each drawn column, for resized sprites
    if (gradualMode_)
        alphaRow.resize(count);
    for (int y = visible.Top(); y < visible.Bottom(); ++y) {
        const int row = static_cast<int>(int64_t{y} - y_);
        const uint16_t* src = source->Row(sourceRect.Top() + row) + sourceRect.Left() + firstColumn;
        uint16_t* dst = target.Row(y) + visible.Left();
        if (gradualMode_ && stretched && !alphaMask_.empty()) {
            // A resized sprite takes its opacity from the same place of the mask as its picture
            // pixel comes from; indexing the stretched rows by the mask's own row length would shear
            // the fade across the picture.
            const int maskWidth = maskSurface_.Width(), maskHeight = maskSurface_.Height();
            const uint8_t* maskRow =
                alphaMask_.data() +
                static_cast<size_t>(static_cast<int64_t>(row) * maskHeight / drawHeight_) * maskWidth;
            if (maskColumns.empty()) {
                maskColumns.resize(count);
                for (int i = 0; i < count; ++i)
                    maskColumns[i] =
                        static_cast<int>(static_cast<int64_t>(firstColumn + i) * maskWidth / drawWidth_);
            }
            for (int i = 0; i < count; ++i)
                alphaRow[i] = maskRow[maskColumns[i]];
            BlendRowMask(dst, src, alphaRow.data(), count, useKey, colourKey_);
        } else if (gradualMode_) {
            // Opacity byte i belongs to pixel i of the source rectangle, row by row; past the end of
            // the mask the sprite is opaque.
            const size_t start = static_cast<size_t>(row) * width + firstColumn;
            const size_t size = alphaMask_.size();
            size_t available = start < size ? std::min<size_t>(count, size - start) : 0;
            if (available > 0)
                std::memcpy(alphaRow.data(), alphaMask_.data() + start, available);
            std::fill(alphaRow.begin() + static_cast<std::ptrdiff_t>(available), alphaRow.end(), 255);
            BlendRowMask(dst, src, alphaRow.data(), count, useKey, colourKey_);
        } else {
            BlendRowUniform(dst, src, count, t, useKey, colourKey_);
        }
    }
}

void Sprite::Scroll(ScrollDirection direction, int pixels) {
    if (pixels <= 0 || surface_.IsEmpty())
        return;
    PictureChanged();
    const int width = surface_.Width();
    const int height = surface_.Height();
    uint16_t* begin = surface_.Pixels();
    uint16_t* end = begin + static_cast<size_t>(width) * height;
    switch (direction) {
    case ScrollDirection::Right: {
        int n = pixels % width;
        for (int y = 0; n > 0 && y < height; ++y)
            std::rotate(surface_.Row(y), surface_.Row(y) + width - n, surface_.Row(y) + width);
        break;
    }
    case ScrollDirection::Left: {
        int n = pixels % width;
        for (int y = 0; n > 0 && y < height; ++y)
            std::rotate(surface_.Row(y), surface_.Row(y) + n, surface_.Row(y) + width);
        break;
    }
    case ScrollDirection::Down: {
        size_t n = static_cast<size_t>(pixels % height) * width;
        std::rotate(begin, end - n, end);
        break;
    }
    case ScrollDirection::Up: {
        size_t n = static_cast<size_t>(pixels % height) * width;
        std::rotate(begin, begin + n, end);
        break;
    }
    }
    maskStampDue_ = true;
}

} // namespace quelix
