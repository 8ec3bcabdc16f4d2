#include "frontend/display/composition/overlays.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

// Drawn where a picture of the system's folder is missing, so that the box can still be used.
constexpr uint16_t kPanelColour = Rgb565(24, 24, 56);
// Light, so that the selector's blue text reads on it.
constexpr uint16_t kListPanelColour = Rgb565(220, 220, 228);
constexpr uint16_t kBarColour = Rgb565(200, 200, 40);
constexpr uint16_t kCellFrameColour = Rgb565(255, 255, 255);
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kStatusColour = 255; // red, as a Windows colour value
constexpr std::string_view kFilterFace = "Arial";
// The commands of the grid's last line, for a dialog drawn without its picture.
constexpr std::string_view kCommandLabels[6] = {"SPACE", "DEL", "BEGIN", "ANY", "ALL", "CLOSE"};
constexpr std::string_view kPleaseWaitText = "PLEASE WAIT...";
constexpr int kPleaseWaitWidth = 200;
constexpr int kPleaseWaitHeight = 100;
constexpr int kCoordinateLimit = 1 << 29;

// A box drawn in the panel colour, blended by opacity (0 to 255).
void FillBlended(Surface& back, const Rect& rect, uint16_t colour, int opacity) {
    const Rect area = rect.Intersected(back.Clip());
    if (area.IsEmpty() || opacity <= 0)
        return;
    if (opacity >= 255) {
        back.FillRect(area, colour);
        return;
    }
    const int t = opacity;
    const int r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
    auto mix = [t](int from, int to) { return from + (to - from) * t / 255; };
    for (int y = area.Top(); y < area.Bottom(); ++y) {
        uint16_t* row = back.Row(y);
        for (int x = area.Left(); x < area.Right(); ++x) {
            const int p = row[x];
            row[x] = static_cast<uint16_t>(mix(p >> 11, r) << 11 | mix((p >> 5) & 63, g) << 5 | mix(p & 31, b));
        }
    }
}

void DrawSprite(Sprite& sprite, const Rect& rect, int opacity, uint16_t key, Surface& back) {
    sprite.SetColourKey(key);
    sprite.EnableColourKey(true);
    sprite.PlaceResized(rect.Left(), rect.Top(), rect.Width(), rect.Height());
    if (opacity >= 255)
        sprite.Draw(back);
    else if (opacity > 0)
        sprite.DrawBlended(back, opacity);
}

char GridCharacter(int line, int column) {
    const int index = 12 * line + column;
    return static_cast<char>(index < 10 ? '0' + index : 'A' + index - 10);
}

} // namespace

int32_t ListOverlayRowHeight(const ListOverlay& list) {
    return list.rows > 0 ? std::max(1, list.area.Height() / list.rows) : list.area.Height();
}

Rect ListOverlayRowRect(const ListOverlay& list, int32_t row) {
    const int32_t height = ListOverlayRowHeight(list);
    return Rect::FromSize(list.area.Left(), int64_t{list.area.Top()} + int64_t{row} * height, list.area.Width(),
                          height);
}

int FilterDialogLeft(int configured, int frameWidth) {
    return configured == -1 ? frameWidth - kFilterDialogWidth : configured;
}

int FilterDialogTop(int configured, int frameHeight) {
    return configured == -1 ? frameHeight - kFilterDialogHeight : configured;
}

Rect FilterCellRect(int line, int column) {
    const int top = kFilterGridTop + line * kFilterCellSize;
    if (line == 3)
        return Rect::FromSize(column * kFilterCommandCellWidth, top, kFilterCommandCellWidth, kFilterCellSize);
    return Rect::FromSize(column * kFilterCellSize, top, kFilterCellSize, kFilterCellSize);
}

Sprite* OverlayPainter::Picture(std::string_view path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        std::unique_ptr<Sprite> sprite;
        if (!path.empty() && context_.files.IsFile(path)) {
            sprite = std::make_unique<Sprite>(context_);
            // A file that is there but is no picture is said once in the log (by the sprite), then
            // left out like a missing one.
            if (!sprite->CreateFromFile(path))
                sprite.reset();
        }
        found = pictures_.emplace(std::string(path), std::move(sprite)).first;
    }
    return found->second.get();
}

void OverlayPainter::DrawText(Surface& back, const Rect& clip, int x, int y, std::string_view text, int height,
                              std::string_view face, uint32_t colour) {
    const Rect visible = back.Clip().Intersected(clip);
    if (text.empty() || visible.IsEmpty())
        return;
    PixelTarget target = back.Target();
    target.clipLeft = visible.Left();
    target.clipTop = visible.Top();
    target.clipRight = visible.Right();
    target.clipBottom = visible.Bottom();
    FontSpec font;
    font.face = std::string(face);
    font.height = std::clamp(height, 1, 1024);
    // Only what can be seen is handed to the renderer (an entry may be any length).
    const size_t shown =
        VisibleTextLength(text.size(), x, visible.Right(), context_.text.NarrowestAdvance(font));
    context_.text.Draw(target, x, y, text.substr(0, shown), font, colour);
}

void OverlayPainter::DrawList(const ListOverlay& given, Surface& back) {
    if (back.IsEmpty())
        return;
    ListOverlay list = given;
    const auto bound = [](int64_t value) { return std::clamp<int64_t>(value, -kCoordinateLimit, kCoordinateLimit); };
    list.area = Rect::FromEdges(bound(given.area.Left()), bound(given.area.Top()), bound(given.area.Right()),
                                bound(given.area.Bottom()));
    if (Sprite* screen = Picture(list.screenPicture))
        DrawSprite(*screen, back.Bounds(), 255, list.transparentKey, back);
    if (list.area.IsEmpty() || list.rows <= 0)
        return;
    if (Sprite* background = Picture(list.backgroundPicture))
        DrawSprite(*background, list.area, list.backgroundOpacity, list.transparentKey, back);
    else
        FillBlended(back, list.area, kListPanelColour, list.backgroundOpacity);

    const int32_t rowHeight = ListOverlayRowHeight(list);
    const int32_t textHeight = std::max(8, rowHeight - 4);
    const int64_t count = static_cast<int64_t>(list.entries.size());
    if (list.cursor >= 0 && list.cursor < list.rows && list.top + list.cursor >= 0 && list.top + list.cursor < count) {
        const Rect bar = ListOverlayRowRect(list, list.cursor);
        if (Sprite* picture = Picture(list.barPicture))
            DrawSprite(*picture, bar, list.barOpacity, list.transparentKey, back);
        else
            FillBlended(back, bar, kBarColour, list.barOpacity);
    }
    for (int32_t row = 0; row < list.rows; ++row) {
        const int64_t index = list.top + row;
        if (index < 0)
            continue;
        if (index >= count)
            break;
        const Rect rect = ListOverlayRowRect(list, row);
        DrawText(back, list.area, rect.Left() + 4, rect.Top() + (rowHeight - textHeight) / 2,
                 list.entries[static_cast<size_t>(index)], textHeight, list.face, list.colour);
    }
}

void OverlayPainter::DrawFilter(const FilterOverlay& given, Surface& back) {
    if (back.IsEmpty())
        return;
    // A corner from the configuration can be any number; far outside the frame is as good as any.
    FilterOverlay filter = given;
    filter.x = std::clamp(filter.x, -kCoordinateLimit, kCoordinateLimit);
    filter.y = std::clamp(filter.y, -kCoordinateLimit, kCoordinateLimit);
    const Rect dialog = Rect::FromSize(filter.x, filter.y, kFilterDialogWidth, kFilterDialogHeight);
    Sprite* picture = Picture(filter.dialogPicture);
    if (picture) {
        DrawSprite(*picture, dialog, 255, filter.transparentKey, back);
    } else {
        // Without its picture the dialog draws its own grid, so that it can still be used.
        back.FillRect(dialog.Intersected(back.Bounds()), kPanelColour);
        for (int line = 0; line < 4; ++line) {
            for (int column = 0; column < (line == 3 ? 6 : 12); ++column) {
                const Rect cell = FilterCellRect(line, column).Translated(filter.x, filter.y);
                const std::string label =
                    line == 3 ? std::string(kCommandLabels[column]) : std::string(1, GridCharacter(line, column));
                const int height = line == 3 ? 12 : 18;
                FontSpec font;
                font.face = std::string(kFilterFace);
                font.height = height;
                const int width = context_.text.Measure(label, font).width;
                DrawText(back, cell, cell.Left() + (cell.Width() - width) / 2, cell.Top() + (cell.Height() - height) / 2,
                         label, height, kFilterFace, kWhite);
            }
        }
    }
    const int line = std::clamp(filter.line, 0, 3);
    const int column = std::clamp(filter.column, 0, line == 3 ? 5 : 11);
    const Rect cell = FilterCellRect(line, column).Translated(filter.x, filter.y);
    if (Sprite* selection = Picture(filter.cellPicture))
        DrawSprite(*selection, cell, 255, filter.transparentKey, back);
    else
        back.FrameRect(cell, kCellFrameColour);

    const int textX = filter.x + kFilterTextLeft;
    const int textY = filter.y + kFilterTextTop;
    DrawText(back, dialog, textX, textY, filter.text, kFilterTextHeight, kFilterFace, kWhite);
    if (!filter.status.empty()) {
        FontSpec font;
        font.face = std::string(kFilterFace);
        font.height = kFilterTextHeight;
        const int textWidth = filter.text.empty() ? 0 : context_.text.Measure(filter.text, font).width;
        DrawText(back, dialog, textX + textWidth + 8, textY, filter.status, kFilterTextHeight, kFilterFace,
                 kStatusColour);
    }
}

void OverlayPainter::DrawPleaseWait(std::string_view picture, Surface& back) {
    if (back.IsEmpty())
        return;
    const int left = back.Width() / 2 - kPleaseWaitWidth / 2;
    const int top = back.Height() / 2 - kPleaseWaitHeight / 2;
    if (Sprite* sprite = Picture(picture)) {
        sprite->EnableColourKey(false);
        sprite->PlaceResized(left, top, sprite->PictureWidth(), sprite->PictureHeight());
        sprite->Draw(back);
        return;
    }
    const Rect box = Rect::FromSize(left, top, kPleaseWaitWidth, kPleaseWaitHeight);
    back.FillRect(box.Intersected(back.Bounds()), kPanelColour);
    back.FrameRect(box, kCellFrameColour);
    FontSpec font;
    font.face = std::string(kFilterFace);
    font.height = kFilterTextHeight;
    const int width = context_.text.Measure(kPleaseWaitText, font).width;
    DrawText(back, box, left + (kPleaseWaitWidth - width) / 2, top + (kPleaseWaitHeight - kFilterTextHeight) / 2,
             kPleaseWaitText, kFilterTextHeight, kFilterFace, kWhite);
}

} // namespace quelix
