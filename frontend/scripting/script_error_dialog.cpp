/*
 * Formats and draws the dialog shown when a script fails. FormatScriptError builds the error text
 * from the script texts' format string, and the dialog splits the failing code into lines and
 * keeps the failing line. Draw lays the dialog out from the target size through LayOut, the same
 * function OkButton uses for hit-testing, so the button drawn and the button clicked always agree.
 * Text goes through the front end's text drawing, boxes through the surface's fills.
 */
#include "frontend/scripting/script_error_dialog.h"

#include "frontend/display/surface.h"
#include "frontend/scripting/script_front_end.h"
#include "frontend/scripting/script_texts.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace quelix {

namespace {

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint16_t kFace565 = 0xC618;      // light grey
constexpr uint16_t kTitle565 = 0x0010;     // dark blue
constexpr uint16_t kField565 = 0xFFFF;     // white
constexpr uint16_t kSelection565 = 0x001F; // blue
constexpr uint16_t kEdge565 = 0x0000;
constexpr int kTextHeight = 12;
constexpr int kTextWidth = 6;
constexpr int kRow = 14;

struct Layout {
    Rect frame;
    Rect title;
    Rect errorBox;
    Rect codeBox;
    Rect lineLabel;
    Rect ok;
};

Layout LayOut(int width, int height) {
    // Size clamped to 200..600 by 200..420 with a 10-pixel margin when room allows; an 800 by 480
    // target gives 600 by 420 at (100, 30).
    const int w = std::max(200, std::min(width - 20, 600));
    const int h = std::max(200, std::min(height - 20, 420));
    const int x = (width - w) / 2;
    const int y = (height - h) / 2;
    Layout l;
    l.frame = Rect::FromSize(x, y, w, h);
    l.title = Rect::FromSize(x, y, w, 20);
    // Five text rows plus 4 pixels of padding.
    l.errorBox = Rect::FromSize(x + 10, y + 44, w - 20, kRow * 5 + 4);
    const int codeTop = l.errorBox.Bottom() + 24;
    // Leaves 90 pixels below the code box for the line label and the OK button; the code box never
    // gets less than three rows.
    const int codeHeight = h - (codeTop - y) - 90;
    l.codeBox = Rect::FromSize(x + 10, codeTop, w - 20, std::max(kRow * 3, codeHeight));
    l.lineLabel = Rect::FromSize(x + 10, l.codeBox.Bottom() + 22, w - 20, kRow + 2);
    l.ok = Rect::FromSize(x + w / 2 - 40, y + h - 32, 80, 24);
    return l;
}

void Frame(Surface& target, const Rect& r, uint16_t fill) {
    // The edge colour fills the whole rectangle and the fill covers all but a one-pixel border.
    target.FillRect(r, kEdge565);
    target.FillRect(Rect::FromSize(r.Left() + 1, r.Top() + 1, r.Width() - 2, r.Height() - 2), fill);
}

} // namespace

std::string FormatScriptError(std::string_view description, std::string_view source, int line, int number,
                              uint32_t statusCode) {
    const std::string d(description);
    const std::string s(source);
    const std::string format(texts::kScriptErrorFormat);
    // The first call only measures; the buffer then gets one extra byte for snprintf's terminator,
    // which the resize drops. A negative size gives an empty string.
    const int size = std::snprintf(nullptr, 0, format.c_str(), d.c_str(), s.c_str(), line, number, statusCode);
    std::string text(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), d.c_str(), s.c_str(), line, number, statusCode);
    text.resize(static_cast<size_t>(std::max(size, 0)));
    return text;
}

ScriptErrorDialog::ScriptErrorDialog(std::string errorText, std::string code, int line)
    : errorText_(std::move(errorText)), code_(std::move(code)), line_(line) {
    lines_ = SplitLines(code_);
    // line is a zero-based index into the code's lines; outside that range the line text stays
    // empty and Draw highlights nothing.
    if (line_ >= 0 && static_cast<size_t>(line_) < lines_.size())
        lineText_ = lines_[static_cast<size_t>(line_)];
}

std::string ScriptErrorDialog::AsText() const {
    std::string text;
    text += std::string(texts::kScriptErrorLabel) + "\r\n" + errorText_ + "\r\n";
    text += std::string(texts::kScriptErrorLineLabel) + "\r\n" + lineText_;
    return text;
}

Rect ScriptErrorDialog::OkButton(int width, int height) {
    return LayOut(width, height).ok;
}

bool ScriptErrorDialog::ClosesOn(uint32_t virtualKey) {
    // Only these three key codes close the dialog; every other key leaves it open.
    return virtualKey == 13 || virtualKey == 32 || virtualKey == 27;
}

void ScriptErrorDialog::Draw(Surface& target, ScriptFrontEnd& frontEnd) const {
    const Layout l = LayOut(target.Width(), target.Height());
    Frame(target, l.frame, kFace565);
    target.FillRect(l.title, kTitle565);
    auto text = [&](int x, int y, std::string_view what, uint32_t colour) {
        frontEnd.DrawText(x, y, what, "Arial", kTextWidth, kTextHeight, colour);
    };
    text(l.title.Left() + 6, l.title.Top() + 4, texts::kScriptErrorCaption, kWhite);
    text(l.errorBox.Left(), l.errorBox.Top() - 18, texts::kScriptErrorLabel, kBlack);

    Frame(target, l.errorBox, kField565);
    const std::vector<std::string> errorLines = SplitLines(errorText_);
    // Rows are drawn only while they fit, so the 74-pixel error box shows at most five lines and
    // the rest are cut.
    for (size_t i = 0; i < errorLines.size() && static_cast<int>(i + 1) * kRow <= l.errorBox.Height(); ++i)
        text(l.errorBox.Left() + 4, l.errorBox.Top() + 2 + static_cast<int>(i) * kRow, errorLines[i], kBlack);

    text(l.codeBox.Left(), l.codeBox.Top() - 18, texts::kScriptErrorCodeLabel, kBlack);
    Frame(target, l.codeBox, kField565);
    // The code box is scrolled so that the failing line shows, a third of the way down.
    const int visible = std::max(1, (l.codeBox.Height() - 4) / kRow);
    int first = 0;
    if (line_ >= 0 && static_cast<size_t>(line_) < lines_.size())
        first = std::max(0, line_ - visible / 3);
    for (int row = 0; row < visible && static_cast<size_t>(first + row) < lines_.size(); ++row) {
        const int index = first + row;
        const int y = l.codeBox.Top() + 2 + row * kRow;
        const bool selected = index == line_;
        // The selected row gets a blue band and white text so it stands out from the black lines
        // around it.
        if (selected)
            target.FillRect(Rect::FromSize(l.codeBox.Left() + 2, y, l.codeBox.Width() - 4, kRow), kSelection565);
        text(l.codeBox.Left() + 4, y, lines_[static_cast<size_t>(index)], selected ? kWhite : kBlack);
    }

    text(l.lineLabel.Left(), l.lineLabel.Top() - 18, texts::kScriptErrorLineLabel, kBlack);
    // The failing line is repeated under its label, because the code box may cut a long line.
    text(l.lineLabel.Left(), l.lineLabel.Top(), lineText_, kBlack);

    Frame(target, l.ok, kFace565);
    text(l.ok.Left() + 32, l.ok.Top() + 6, texts::kScriptErrorOk, kBlack);
}

} // namespace quelix
