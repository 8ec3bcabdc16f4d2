#include "frontend/display/bitmap_font.h"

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
    totalWidth_ = boxWidth_ + static_cast<int>(text_.size()) * cellWidth_;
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
    if (charsPerRow_ <= 0 || cellWidth_ <= 0 || cellHeight_ <= 0 || font.IsEmpty())
        return;
    const BlitOptions options{.useColourKey = true};
    const Rect savedClip = target.Clip();
    target.SetClip(IntersectRects(savedClip, {boxX, y, boxX + boxWidth_, y + cellHeight_}));
    int x = boxX + Position();
    for (unsigned char c : text_) {
        int index = BitmapFontCellIndex(c);
        if (index >= 0 && x + cellWidth_ > boxX && x < boxX + boxWidth_) {
            int column = index % charsPerRow_;
            int row = index / charsPerRow_;
            Rect cell{column * cellWidth_, row * cellHeight_, (column + 1) * cellWidth_,
                      (row + 1) * cellHeight_};
            // Cells beyond the font picture (characters the font does not have) are left out.
            if (cell.right <= font.Width() && cell.bottom <= font.Height())
                Blit(target, {x, y, x + cellWidth_, y + cellHeight_}, font, cell, options);
        }
        x += cellWidth_;
    }
    target.SetClip(savedClip);
}

} // namespace quelix
