#pragma once
// Text drawn from a bitmap font picture: cells of a fixed size, a fixed number per row, in the order
// of the character mapping below. Used by scrolling texts, which run the text from the right edge of
// their box to the left and start again.
#include "frontend/display/surface.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

// The font cell of a character: "A"-"Z" 0-25, "'" 26, "," 27, "." 28, ":" 29, "(" 30, ")" 31,
// "a"-"z" 33-58, "0"-"9" 66-75; other characters their code minus 65. Negative: no cell (a gap).
int BitmapFontCellIndex(unsigned char c);

class BitmapFontText {
public:
    void SetFont(int cellWidth, int cellHeight, int charsPerRow);
    void SetBoxWidth(int width) { boxWidth_ = width; }
    // Sets the text and restarts it at the right edge of the box.
    void SetText(std::string_view text);
    // Moves the text left by pixels; once its end has passed the left edge it restarts at the right.
    void Step(int pixels);

    // Left edge of the text relative to the box. Positions are 64-bit: a long text times a wide cell
    // passes the range of an int.
    int64_t Position() const { return boxWidth_ - offset_; }
    int64_t TotalWidth() const { return totalWidth_; }
    const std::string& Text() const { return text_; }
    // Draws the text from font (colour-keyed with the font's key when it has one) into target with the
    // box's left edge at boxX; characters are clipped to the target's clip rectangle. Only the
    // characters inside the box are visited, so a long text costs no more than a short one.
    void Draw(const Surface& font, Surface& target, int boxX, int y) const;

private:
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int charsPerRow_ = 0;
    int boxWidth_ = 0;
    int64_t totalWidth_ = 0;
    int64_t offset_ = 0;
    std::string text_;
};

} // namespace quelix
