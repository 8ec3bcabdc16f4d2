#pragma once
// What is drawn over the menu frame while the player chooses something else than a game: the list
// boxes of the configuration and .dat selectors and of the game-information overlay, the filter dialog
// with its grid, text and results, and the please-wait picture. Each takes plain data and a surface;
// whoever owns the selection fills the data in. Pictures are decoded once per file and kept.
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quelix {

// A box listing entries, one per row, with a background picture, a selection bar and text.
struct ListOverlay {
    Rect area;
    int32_t rows = 10;
    std::span<const std::string> entries;
    // The list view: the entry shown in the first row, and the selection's row.
    int64_t top = 0;
    int32_t cursor = 0;
    // Stretched over the whole frame before the box; empty: nothing.
    std::string_view screenPicture;
    std::string_view backgroundPicture;
    std::string_view barPicture;
    int backgroundOpacity = 255;
    int barOpacity = 255;
    std::string_view face = "Courier";
    uint32_t colour = 0x00FF0000; // a Windows colour value
    // The layout's transparent pixel, skipped in the pictures.
    uint16_t transparentKey = 0;
};

// The row height and the rectangle of a row of a list box.
int32_t ListOverlayRowHeight(const ListOverlay& list);
Rect ListOverlayRowRect(const ListOverlay& list, int32_t row);

// The filter dialog: its picture, the cell under the cursor, the text typed so far and the results.
struct FilterOverlay {
    // Top-left corner of the dialog.
    int x = 0;
    int y = 0;
    std::string_view dialogPicture;
    std::string_view cellPicture;
    // The cursor: line 0 to 3, column 0 to 11 (0 to 5 on line 3).
    int line = 0;
    int column = 0;
    std::string_view text;
    // The number of results and " GAMES FOUND!", "NO GAME MATCHES!", or "" before a search.
    std::string_view status;
    uint16_t transparentKey = 0;
};

inline constexpr int kFilterDialogWidth = 324;
inline constexpr int kFilterDialogHeight = 200;
inline constexpr int kFilterCellSize = 27;
inline constexpr int kFilterCommandCellWidth = 54;
// Where the grid's first line and the text line stand inside the dialog.
inline constexpr int kFilterGridTop = 84;
inline constexpr int kFilterTextTop = 24;
inline constexpr int kFilterTextLeft = 10;
inline constexpr int kFilterTextHeight = 20;

// The dialog's corner for FILTERDIALOGX and FILTERDIALOGY: -1 puts it in the frame's far corner.
int FilterDialogLeft(int configured, int frameWidth);
int FilterDialogTop(int configured, int frameHeight);
// The cell of the grid at that line and column, relative to the dialog's corner.
Rect FilterCellRect(int line, int column);

class OverlayPainter {
public:
    explicit OverlayPainter(const SpriteContext& context) : context_(context) {}

    void DrawList(const ListOverlay& list, Surface& back);
    void DrawFilter(const FilterOverlay& filter, Surface& back);
    // The picture centred on the frame: its corner at half the frame less 100 across and 50 down.
    void DrawPleaseWait(std::string_view picture, Surface& back);

    // Lets the pictures go; the next draw decodes them again.
    void Forget() { pictures_.clear(); }

private:
    // The sprite of a picture file, decoded once; null when the file gives no picture.
    Sprite* Picture(std::string_view path);
    void DrawText(Surface& back, const Rect& clip, int x, int y, std::string_view text, int height,
                  std::string_view face, uint32_t colour);

    const SpriteContext& context_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> pictures_;
};

} // namespace quelix
