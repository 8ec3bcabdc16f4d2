#include "frontend/display/bitmap_font.h"

#include <algorithm>

namespace quelix {

int BitmapFontCellIndex(unsigned char c) {
    int code = c;
    switch (c) {
    case '\'':
        code = '[';
        break;
    case ',':
        code = '\\';
        break;
    case '.':
        code = ']';
        break;
    case ':':
        code = '^';
        break;
    case '(':
        code = '_';
        break;
    case ')':
        code = '`';
        break;
    default:
        if (c >= 'a' && c <= 'z')
            code = c + 1;
        else if (c >= '0' && c <= '9')
            code = c + 83;
        break;
    }
    return code - 'A';
}

void BitmapFontText::SetFont(int cellWidth, int cellHeight, int charsPerRow) {
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    charsPerRow_ = charsPerRow;
}

void BitmapFontText::SetText(std::string_view text) {
    text_ = std::string(text);
    totalWidth_ = int64_t{boxWidth_} + static_cast<int64_t>(text_.size()) * cellWidth_;
    offset_ = 0;
}

void BitmapFontText::Step(int pixels) {
    offset_ += pixels;
    // The end of the text is at boxWidth - offset + length * cellWidth: past the left edge once the
    // offset is beyond the total width.
    if (offset_ > totalWidth_ || offset_ < 0)
        offset_ = 0;
}

void BitmapFontText::Draw(const Surface& font, Surface& target, int boxX, int y) const {
    // A font without cells per row (or without cell size) has no cell to show: every character is a
    // gap, rather than a division by zero.
    if (charsPerRow_ <= 0 || cellWidth_ <= 0 || cellHeight_ <= 0 || font.IsEmpty() || boxWidth_ <= 0)
        return;
    const BlitOptions options{.useColourKey = true};
    const Rect savedClip = target.Clip();
    const Rect box = Rect::FromSize(boxX, y, boxWidth_, cellHeight_).Intersected(savedClip);
    if (box.IsEmpty())
        return;
    target.SetClip(box);
    // Only the characters that meet the box: the first is the one whose cell holds the box's left edge.
    const int64_t textX = int64_t{boxX} + Position();
    const int64_t size = static_cast<int64_t>(text_.size());
    const int64_t first = std::clamp<int64_t>((box.Left() - textX) / cellWidth_, 0, size);
    const int64_t last = std::clamp<int64_t>((box.Right() - textX + cellWidth_ - 1) / cellWidth_, 0, size);
    for (int64_t i = first; i < last; ++i) {
        const int index = BitmapFontCellIndex(static_cast<unsigned char>(text_[static_cast<size_t>(i)]));
        if (index < 0)
            continue;
        const int column = index % charsPerRow_;
        const int row = index / charsPerRow_;
        const Rect cell = Rect::FromSize(int64_t{column} * cellWidth_, int64_t{row} * cellHeight_, cellWidth_,
                                         cellHeight_);
        // Cells beyond the font picture (characters the font does not have) are left out.
        if (cell.Width() == cellWidth_ && cell.Right() <= font.Width() && cell.Height() == cellHeight_ &&
            cell.Bottom() <= font.Height())
            Blit(target, Rect::FromSize(textX + i * cellWidth_, y, cellWidth_, cellHeight_), font, cell, options);
    }
    target.SetClip(savedClip);
}

} // namespace quelix
