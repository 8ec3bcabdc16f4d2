// make-demo-pictures CABINET: draws every picture of the demo cabinet (the layout's pictures and a
// snapshot per game), so that the repository holds no artwork of anyone else's.
#include "frontend/display/composition/overlays.h"
#include "frontend/display/layout/demo_layout.h"
#include "frontend/display/surface.h"
#include "platform/log.h"
#include "platform/picture_decoder.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

using namespace quelix;

namespace {

// Interpolates each channel linearly from colour 0 at step i = 0 to colour 1 at step i = n. n is
// raised to at least 1, so a one-row surface does not divide by zero. Example: r0 = 10, r1 = 60, i
// = 1, n = 2 gives 10 + 50 * 1 / 2 = 35. For a falling channel the integer division truncates
// toward zero: a = 60, b = 10, i = 1, n = 3 gives 60 - 16 = 44.
uint16_t Mix(unsigned r0, unsigned g0, unsigned b0, unsigned r1, unsigned g1, unsigned b1, int i, int n) {
    auto lerp = [&](unsigned a, unsigned b) {
        return a + (static_cast<int>(b) - static_cast<int>(a)) * i / std::max(1, n);
    };
    return Rgb565(lerp(r0, r1), lerp(g0, g1), lerp(b0, b1));
}

// Fills one single-pixel row at a time and passes Height() - 1 as n. The top row is then exactly
// the first colour and the bottom row exactly the second; on a 240-row surface, row 239 has i = n
// = 239.
void VerticalGradient(Surface& s, unsigned r0, unsigned g0, unsigned b0, unsigned r1, unsigned g1,
                      unsigned b1) {
    for (int y = 0; y < s.Height(); ++y)
        s.FillRect(Rect::FromEdges(0, y, s.Width(), y + 1), Mix(r0, g0, b0, r1, g1, b1, y, s.Height() - 1));
}

// Holds a reference to the renderer, so it must not outlive it. Text asks for Arial by name, while
// Centred leaves the face at FontSpec's default.
class Painter {
public:
    explicit Painter(TextRenderer& text) : text_(text) {}
    void Text(Surface& s, int x, int y, const std::string& words, int height, uint32_t colour,
              bool bold = false) {
        FontSpec font;
        font.face = "Arial";
        font.height = height;
        font.bold = bold;
        text_.Draw(s.Target(), x, y, words, font, colour);
    }
    void Centred(Surface& s, int y, const std::string& words, int height, uint32_t colour,
                 bool bold = false) {
        FontSpec font;
        font.height = height;
        font.bold = bold;
        // Measures first so the x position can centre the text: (surface width - text width) / 2.
        // Text wider than the surface gets a negative x.
        TextExtent extent = text_.Measure(words, font);
        text_.Draw(s.Target(), (s.Width() - extent.width) / 2, y, words, font, colour);
    }

private:
    TextRenderer& text_;
};

// A table-tennis court seen from above, the picture every game of the demo is about.
void Court(Surface& s, bool doubles, bool bricks, bool net) {
    // The dark fill and the white border are drawn for every variant before the game-specific
    // parts.
    s.Fill(Rgb565(8, 8, 8));
    const uint16_t white = Rgb565(240, 240, 240);
    s.FrameRect(Rect::FromEdges(4, 4, s.Width() - 4, s.Height() - 4), white);
    if (bricks) {
        const uint16_t colours[] = {Rgb565(220, 60, 60), Rgb565(230, 150, 40), Rgb565(60, 190, 80),
                                    Rgb565(230, 220, 60)};
        // Draws four rows of ten 23x9 bricks on a 26x12 pitch from (12, 20), one colour per row.
        // The last brick ends at x = 12 + 9 * 26 + 23 = 269, inside the 280-pixel snapshots.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 10; ++col)
                s.FillRect(Rect::FromEdges(12 + col * 26, 20 + row * 12, 12 + col * 26 + 23, 20 + row * 12 + 9),
                           colours[row]);
        s.FillRect(Rect::FromEdges(s.Width() / 2 - 20, s.Height() - 20, s.Width() / 2 + 20, s.Height() - 15), white);
        s.FillRect(Rect::FromEdges(150, 120, 156, 126), white);
        // The brick court returns here, so it gets only one paddle and one ball and no centre
        // line.
        return;
    }
    if (net) {
        // A horizontal bar 60 pixels above the bottom, with a vertical post on the centre rising
        // from it.
        s.FillRect(Rect::FromEdges(8, s.Height() - 60, s.Width() - 8, s.Height() - 58), white);
        s.FillRect(Rect::FromEdges(s.Width() / 2 - 2, s.Height() - 110, s.Width() / 2 + 2, s.Height() - 58), white);
    } else {
        // Without a net, a dashed centre line is drawn: 8-pixel dashes repeated every 16 rows,
        // stopping 10 pixels from the top and bottom.
        for (int y = 10; y < s.Height() - 10; y += 16)
            s.FillRect(Rect::FromEdges(s.Width() / 2 - 2, y, s.Width() / 2 + 2, y + 8), white);
    }
    // One paddle on each side, at different heights. Doubles adds a second pair further in.
    s.FillRect(Rect::FromEdges(20, 70, 26, 110), white);
    s.FillRect(Rect::FromEdges(s.Width() - 26, 110, s.Width() - 20, 150), white);
    if (doubles) {
        s.FillRect(Rect::FromEdges(60, 120, 66, 160), white);
        s.FillRect(Rect::FromEdges(s.Width() - 66, 50, s.Width() - 60, 90), white);
    }
    // The ball.
    s.FillRect(Rect::FromEdges(170, 90, 176, 96), white);
}

void Star(Surface& s) {
    // Magenta is the layout's transparent colour, so everything outside the star shows through.
    s.Fill(Rgb565(255, 0, 255));
    const double cx = s.Width() / 2.0, cy = s.Height() / 2.0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            // Tests each pixel's centre (hence + 0.5) against a radius that varies with the angle.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double angle = std::atan2(dy, dx), radius = std::hypot(dx, dy);
            // The squared cosine of 2.5 * angle repeats every 0.4 pi radians, giving five lobes.
            // The edge runs from 0.22 to 0.42 of the width, and it is scaled by the width only.
            const double edge = s.Width() * (0.22 + 0.2 * std::pow(std::cos(2.5 * angle + 0.3), 2));
            if (radius <= edge)
                s.Set(x, y, Rgb565(255, 220, 60));
        }
    }
}

// Cells in the order the bitmap-font text looks them up.
char FontCell(int index) {
    // Index 0 to 25 gives capitals, 26 to 31 gives the six marks in string order, 33 to 58 gives
    // lowercase and 66 to 75 gives digits. For example, 27 is ',', 40 is 'h' and 70 is '4'.
    if (index >= 0 && index <= 25)
        return static_cast<char>('A' + index);
    static const char marks[] = "',.:()";
    if (index >= 26 && index <= 31)
        return marks[index - 26];
    if (index >= 33 && index <= 58)
        return static_cast<char>('a' + index - 33);
    if (index >= 66 && index <= 75)
        return static_cast<char>('0' + index - 66);
    // Every other index, such as 32 or 59 to 65, returns 0, which the font drawing treats as an
    // empty cell.
    return 0;
}

bool Save(const std::filesystem::path& path, const Surface& s) {
    // The surface's pitch is passed through, so rows padded beyond the width are written
    // correctly.
    const bool ok = WritePng565(path.string(), s.Pixels(), s.Width(), s.Height(), s.Pitch());
    if (!ok)
        std::fprintf(stderr, "make-demo-pictures: cannot write %s\n", path.string().c_str());
    // Reports the failure and returns false rather than stopping. Callers fold the results with &=
    // so the remaining pictures are still written.
    return ok;
}

// The front end's own pictures: the filter dialog with its grid, its cursor, the selectors' box and
// bar, the selector's frame and the please-wait picture. Magenta is the demo layout's transparent
// colour.
bool SystemPictures(const std::filesystem::path& folder, Painter& paint) {
    std::error_code error;
    // The non-throwing overload is used and its error ignored. A folder that cannot be made shows
    // up later as failed saves.
    std::filesystem::create_directories(folder, error);
    const uint16_t key = Rgb565(255, 0, 255);
    const uint32_t white = 0x00FFFFFF;
    bool ok = true;

    // The dialog, its text box and its cells take their sizes from the same filter constants the
    // front end uses, so the drawn grid lines up with FilterCellRect.
    Surface dialog(kFilterDialogWidth, kFilterDialogHeight);
    VerticalGradient(dialog, 20, 30, 80, 10, 14, 40);
    dialog.FrameRect(dialog.Bounds(), Rgb565(120, 140, 255));
    paint.Text(dialog, kFilterTextLeft, 2, "SEARCH BY TITLE", 14, 0x00FFC0A0, true);
    dialog.FrameRect(Rect::FromSize(kFilterTextLeft - 4, kFilterTextTop - 4, kFilterDialogWidth - 2 * (kFilterTextLeft - 4),
                                    kFilterTextHeight + 8),
                     Rgb565(80, 90, 160));
    static const char* const commands[6] = {"SPACE", "DEL", "BEGIN", "ANY", "ALL", "CLOSE"};
    for (int line = 0; line < 4; ++line) {
        for (int column = 0; column < (line == 3 ? 6 : 12); ++column) {
            const Rect cell = FilterCellRect(line, column);
            dialog.FrameRect(cell, Rgb565(60, 70, 130));
            const int index = 12 * line + column;
            // Character cells count 0 to 35 across the three lines: indices under 10 are digits,
            // and the rest are letters from 'A'. For example, index 10 is 'A' and index 35 is 'Z'.
            const std::string label = line == 3 ? commands[column]
                                                : std::string(1, static_cast<char>(index < 10 ? '0' + index
                                                                                              : 'A' + index - 10));
            // Command words use a smaller 11-pixel font and a 4-pixel inset so they fit, and both
            // label kinds are centred vertically in their cell.
            const int height = line == 3 ? 11 : 17;
            paint.Text(dialog, cell.Left() + (line == 3 ? 4 : 8), cell.Top() + (cell.Height() - height) / 2, label,
                       height, white, true);
        }
    }
    ok &= Save(folder / "filterdialog.png", dialog);

    Surface cell(kFilterCellSize, kFilterCellSize);
    // The cursor is transparent except for a gold frame three pixels thick, so only the border
    // shows over the grid.
    cell.Fill(key);
    for (int inset = 0; inset < 3; ++inset)
        cell.FrameRect(Rect::FromEdges(inset, inset, kFilterCellSize - inset, kFilterCellSize - inset),
                       Rgb565(250, 200, 60));
    ok &= Save(folder / "filterselection.png", cell);

    Surface box(320, 240);
    VerticalGradient(box, 230, 232, 240, 190, 196, 220);
    ok &= Save(folder / "ConfListBkGround.png", box);
    Surface bar(320, 24);
    VerticalGradient(bar, 250, 210, 90, 220, 150, 40);
    ok &= Save(folder / "ConfListSelection.png", bar);

    Surface frame(640, 480);
    frame.Fill(key);
    // Ten nested one-pixel rectangles, with blue rising by 10 on each step inward (120 to 210),
    // around a transparent middle.
    for (int inset = 0; inset < 10; ++inset)
        frame.FrameRect(Rect::FromEdges(inset, inset, 640 - inset, 480 - inset), Rgb565(40, 50, 120 + inset * 10));
    paint.Text(frame, 170, 70, "CHOOSE A CONFIGURATION", 24, white, true);
    ok &= Save(folder / "selectconf.png", frame);

    Surface wait(200, 100);
    VerticalGradient(wait, 40, 50, 130, 10, 14, 48);
    wait.FrameRect(wait.Bounds(), Rgb565(120, 140, 255));
    paint.Centred(wait, 36, "PLEASE WAIT", 24, white, true);
    ok &= Save(folder / "pleasewait.png", wait);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-pictures CABINET\n");
        return 2;
    }
    const std::filesystem::path cabinet = argv[1];
    const std::filesystem::path layout = cabinet / "layouts" / "Demo";
    const std::filesystem::path snaps = cabinet / "snap";
    std::error_code error;
    // Both folder errors are ignored here. A missing folder makes Save fail and the exit code
    // become 1.
    std::filesystem::create_directories(layout, error);
    std::filesystem::create_directories(snaps, error);

    StandardDebugOutput log;
    SdlTextRenderer text(&log);
    Painter paint(text);
    // Text colours are 32-bit values handed to the renderer, unlike the 16-bit Rgb565 values the
    // surfaces take.
    const uint32_t white = 0x00FFFFFF, gold = 0x0040D0FF;

    // Keyed by the names DemoLayoutPictures lists. The lambdas capture paint and the colours by
    // reference, which stay alive for the loop below.
    std::map<std::string, std::function<void(Surface&)>> draw = {
        {"background.png",
         [&](Surface& s) {
             VerticalGradient(s, 10, 14, 48, 60, 16, 70);
             // The title stays above the list, which starts at y 40.
             s.FrameRect(Rect::FromEdges(16, 38, 316, 448), Rgb565(120, 140, 255));
             s.FrameRect(Rect::FromEdges(340, 38, 624, 448), Rgb565(120, 140, 255));
             paint.Text(s, 20, 2, "QuelixFE", 30, white, true);
             paint.Text(s, 180, 12, "demo cabinet", 16, 0x00FFC0A0);
         }},
        {"snap.png", [&](Surface& s) { Court(s, false, false, false); }},
        {"marquee.png",
         [&](Surface& s) {
             VerticalGradient(s, 140, 20, 20, 250, 140, 40);
             paint.Centred(s, 16, "ARCADE", 36, white, true);
         }},
        {"selection.png", [&](Surface& s) { VerticalGradient(s, 250, 200, 60, 200, 90, 20); }},
        {"reflection.png", [&](Surface& s) { VerticalGradient(s, 40, 40, 60, 10, 14, 48); }},
        {"logo.png",
         [&](Surface& s) {
             s.Fill(0);
             paint.Centred(s, 6, "INSERT COIN", 28, gold, true);
         }},
        {"star.png", Star},
        {"stripes.png",
         [&](Surface& s) {
             // Diagonal stripes 8 steps wide: the parity of (x + y) / 8 picks the colour. For
             // example, (3, 4) gives 0 and is dark, while (5, 4) gives 1 and is gold.
             for (int x = 0; x < s.Width(); ++x)
                 for (int y = 0; y < s.Height(); ++y)
                     s.Set(x, y, ((x + y) / 8) % 2 ? Rgb565(250, 200, 60) : Rgb565(30, 30, 30));
         }},
        {"font.png",
         [&](Surface& s) {
             // The magenta background lets only the glyphs show.
             s.Fill(Rgb565(255, 0, 255));
             // 80 cells of 16x16, 16 per row. Index 70 ('4') goes to column 6 of row 4, drawn at x
             // = 98, y = 64.
             for (int index = 0; index < 80; ++index) {
                 const char c = FontCell(index);
                 if (c)
                     paint.Text(s, (index % 16) * 16 + 2, (index / 16) * 16, std::string(1, c), 15, white,
                                true);
             }
         }},
    };

    bool ok = true;
    for (const DemoPicture& picture : DemoLayoutPictures()) {
        // Each picture is drawn at the size the layout declares for it.
        Surface surface(picture.width, picture.height);
        auto painter = draw.find(std::string(picture.name));
        if (painter == draw.end()) {
            // Names without a painter still get a grey file, so every picture the layout names
            // exists.
            VerticalGradient(surface, 30, 30, 30, 90, 90, 90); // a picture this program does not know yet
        } else {
            painter->second(surface);
        }
        ok &= Save(layout / std::string(picture.name), surface);
    }

    // Each game name becomes the snapshot's file name under snap/, for example pong.png. Each
    // snapshot is a 280x210 court drawn with the game's options.
    struct Game {
        const char* rom;
        bool doubles, bricks, net;
    } games[] = {{"pong", false, false, false},
                 {"pongd", true, false, false},
                 {"breakout", false, true, false},
                 {"rebound", false, false, true}};
    for (const Game& game : games) {
        Surface surface(280, 210);
        Court(surface, game.doubles, game.bricks, game.net);
        ok &= Save(snaps / (std::string(game.rom) + ".png"), surface);
    }
    // The exit code is 1 if any picture in the three folders failed to save.
    ok &= SystemPictures(cabinet / "systemlayout", paint);
    return ok ? 0 : 1;
}
