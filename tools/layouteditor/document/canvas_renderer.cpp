#include "tools/layouteditor/document/canvas_renderer.h"

#include "formats/layout/layout_sub_formats.h"
#include "platform/text.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <algorithm>
#include <cmath>

namespace quelix {

namespace texts = layouteditor_texts;

namespace {

int Bound(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -4 * int64_t{kLayoutPixelLimit}, 4 * int64_t{kLayoutPixelLimit}));
}

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

constexpr size_t kMaxRows = kMaxListEntries;

TextStyle Font(std::string face, int pointSize, Rgb colour) {
    TextStyle style;
    style.face = std::move(face);
    style.pointSize = pointSize;
    style.colour = colour;
    return style;
}

void DrawMissing(const EditorObject& object, const CanvasRect& rect, bool selection, CanvasPainter& painter) {
    const std::string name(kLayoutObjectNames[static_cast<size_t>(object.record.kindIndex)]);
    if (selection) {
        painter.FillRect(rect, kSkyBlue);
        const TextStyle style = Font("Arial", 10, kYellow);
        painter.Text({rect.left, rect.top, rect.right, rect.top + 20}, name + std::string(texts::kSelectionNotDefined), style);
        painter.Text({rect.left, rect.top + 20, rect.right, rect.top + 40}, std::string(texts::kGoToImagesMenu), style);
        return;
    }
    painter.FillRect(rect, kMoneyGreen);
    const TextStyle style = Font("Arial", 12, kWhite);
    painter.Text({rect.left, rect.top, rect.right, rect.top + 20}, name + std::string(texts::kPictureNotDefined), style);
    painter.Text({rect.left, rect.top + 20, rect.right, rect.top + 40}, std::string(texts::kNotVisibleInEditor), style);
    painter.Text({rect.left, rect.top + 40, rect.right, rect.top + 60}, std::string(texts::kGoToImagesMenu), style);
}

// A picture that is there but cannot be decoded: said on the canvas, in the missing picture's colours
// on the dark red the painter gives a picture it cannot draw.
void DrawUnreadable(const EditorObject& object, const std::string& file, const CanvasRect& rect, CanvasPainter& painter) {
    const std::string name(kLayoutObjectNames[static_cast<size_t>(object.record.kindIndex)]);
    painter.FillRect(rect, kUnreadableRed);
    const TextStyle style = Font("Arial", 12, kWhite);
    painter.Text({rect.left, rect.top, rect.right, rect.top + 20}, name + std::string(texts::kPictureUnreadable), style);
    painter.Text({rect.left, rect.top + 20, rect.right, rect.top + 40}, file, style);
    painter.Text({rect.left, rect.top + 40, rect.right, rect.top + 60}, std::string(texts::kPictureUnreadableHint), style);
}

void DrawPictureFile(const EditorObject& object, const std::string& file, const CanvasRect& rect, int opacity,
                     bool selection, CanvasPainter& painter, PictureCatalogue& pictures) {
    if (file.empty() || !pictures.Has(file)) {
        DrawMissing(object, rect, selection, painter);
        return;
    }
    if (!pictures.Readable(file)) {
        DrawUnreadable(object, file, rect, painter);
        return;
    }
    const LayoutRecord& r = object.record;
    PictureDraw draw;
    draw.file = file;
    draw.opacity = opacity;
    draw.colourKey = FromWindowsColour(object.transparentColour);
    draw.keyed = IsOn(r.usetransparentcolor);
    const std::string& mask = selection ? r.selectionmaskfilename : r.imagemaskfilename;
    const bool useMask = IsOn(selection ? r.useselectionmask : r.useimagemask);
    if (useMask && !mask.empty() && pictures.Has(mask))
        draw.mask = mask;
    draw.mirrored = IsOn(r.mirrored);
    draw.flipped = IsOn(r.flipped);
    painter.Picture(rect, draw);
}

template <typename T>
T RowValue(const std::vector<T>& rows, size_t i, T fallback) {
    return i < rows.size() ? rows[i] : fallback;
}

void DrawList(const EditorDocument& document, const EditorObject& object, bool textList, CanvasPainter& painter,
              PictureCatalogue& pictures) {
    const LayoutRecord& r = object.record;
    const ListGeometry geometry = ListGeometryOf(r, textList);
    std::string selectionPicture = r.selectionfilename;
    if (selectionPicture.size() < 3)
        selectionPicture = textList ? "listselection.png" : "selection.png";
    auto drawBar = [&] {
        if (geometry.bar.Height() > 0 && geometry.bar.Width() > 0)
            DrawPictureFile(object, selectionPicture, geometry.bar, r.alphaselection, true, painter, pictures);
    };
    if (!IsOn(r.selectionforeground))
        drawBar();
    const std::vector<ListRowFont> fonts =
        IsOn(r.listfontdef) ? ParseListFontDefinitions(r.listfontdefinitions) : std::vector<ListRowFont>{};
    const std::vector<int32_t> alphas =
        IsOn(r.listalphadef) ? ParseListAlphaDefinitions(r.listalphadefinitions) : std::vector<int32_t>{};
    const TextAlign align = AlignmentOf(r.textalign);
    for (size_t i = 0; i < geometry.rows.size(); ++i) {
        const CanvasRect& row = geometry.rows[i];
        if (textList) {
            TextStyle style;
            if (IsOn(r.listfontdef)) {
                const ListRowFont font = RowValue(fonts, i, ListRowFont{24, 24, 0xFFFFFF, "Arial"});
                style.face = font.face;
                style.pixelHeight = font.sizeY;
                style.colour = FromWindowsColour(font.colour);
            } else {
                style.face = r.fontname;
                style.pixelHeight = r.font_sizey;
                style.colour = FromWindowsColour(r.font_color);
            }
            style.align = align;
            painter.Text(row, std::string(texts::kGameName), style);
        } else {
            const int opacity = IsOn(r.listalphadef) ? RowValue(alphas, i, 255) : r.alpha;
            DrawPictureFile(object, r.imagefilename, row, opacity, false, painter, pictures);
        }
    }
    if (IsOn(r.selectionforeground))
        drawBar();
    (void)document;
}

void DrawZoneFrame(const EditorObject& object, const CanvasRect& rect, CanvasPainter& painter) {
    const std::string name(kLayoutObjectNames[static_cast<size_t>(object.record.kindIndex)]);
    painter.FrameRect(rect, kYellow, 1, PenStyle::DashDot);
    TextStyle label = Font("smallfont", 7, kRed);
    label.opaqueBackground = true;
    label.background = kYellow;
    label.align = TextAlign::Center;
    const int middle = rect.top + rect.Height() / 2;
    painter.Text({rect.left, middle - 6, rect.right, middle + 6}, name, label);
    if (IsReflection(object.record.kindIndex)) {
        const LayoutRecord& r = object.record;
        const CanvasRect source{Bound(r.srcleft), Bound(r.srctop), Bound(int64_t{r.srcleft} + r.srcwidth),
                                Bound(int64_t{r.srctop} + r.srcheight)};
        painter.FrameRect(source, kSourceBlue, 1, PenStyle::DashDot);
        TextStyle sourceLabel = Font("smallfont", 7, kSourceBlue);
        sourceLabel.align = TextAlign::Center;
        const int sourceMiddle = source.top + source.Height() / 2;
        painter.Text({source.left, sourceMiddle - 6, source.right, sourceMiddle + 6},
                     std::string(texts::kSourcePrefix) + name, sourceLabel);
    }
}

} // namespace

CanvasRect ObjectRect(const LayoutRecord& record) {
    return {Bound(record.left), Bound(record.top), Bound(int64_t{record.left} + record.width),
            Bound(int64_t{record.top} + record.height)};
}

TextAlign AlignmentOf(const std::string& textalign) {
    if (EqualsIgnoreCase1252(textalign, "CENTER"))
        return TextAlign::Center;
    if (EqualsIgnoreCase1252(textalign, "RIGHT"))
        return TextAlign::Right;
    return TextAlign::Left;
}

ListGeometry ListGeometryOf(const LayoutRecord& r, bool textList) {
    ListGeometry geometry;
    const size_t count = static_cast<size_t>(std::clamp<int32_t>(r.nbitems, 0, static_cast<int32_t>(kMaxRows)));
    const CanvasRect rect = ObjectRect(r);
    const int64_t hsel = r.listhseloffset, vsel = r.listvseloffset, rsel = r.listrseloffset, bsel = r.listbseloffset;
    auto moveBar = [&](CanvasRect bar) {
        return CanvasRect{Bound(bar.left + hsel), Bound(bar.top + vsel), Bound(bar.right + hsel + rsel),
                          Bound(bar.bottom + vsel + bsel)};
    };
    const std::vector<int32_t> offsets = ParseDynamicOffset(r.dynamicoffset);
    const int64_t rowHeight =
        textList ? int64_t{r.font_sizey} : (count == 0 ? 0 : RoundHalfEven(static_cast<double>(rect.Height()) / count));
    const int64_t pitch = rowHeight + r.offset;
    for (size_t i = 0; i < count; ++i) {
        const int64_t shift = RowValue(offsets, i, 0);
        const int64_t top = rect.top + static_cast<int64_t>(i) * pitch;
        geometry.rows.push_back({Bound(rect.left + shift), Bound(top), Bound(rect.right + shift), Bound(top + rowHeight)});
    }
    int64_t barLeft = rect.left;
    if (!IsOn(r.includehorizontaloffset) && r.selectionpos >= 0)
        barLeft += RowValue(offsets, static_cast<size_t>(r.selectionpos), 0);
    int64_t barTop = IsOn(r.fixselection) ? rect.top + pitch * r.selectionpos
                                           : rect.top + RoundHalfEven(static_cast<double>(count) / 2.0 * static_cast<double>(pitch));
    if (IsOn(r.includeoffset))
        barTop -= RoundHalfEven(r.offset / 2.0);
    const int64_t barHeight = rowHeight + (IsOn(r.includeoffset) ? r.offset : 0);
    geometry.bar = moveBar({Bound(barLeft), Bound(barTop), Bound(barLeft + rect.Width()), Bound(barTop + barHeight)});
    if (IsOn(r.listfreemode)) {
        // Free rows where the positions name them; rows beyond the positions stay in the column.
        const std::vector<ListRowPosition> positions = ParseListItemsPositions(r.listitemspositions);
        auto rowRect = [](const ListRowPosition& p) {
            return CanvasRect{Bound(p.left), Bound(p.top), Bound(int64_t{p.left} + p.third), Bound(int64_t{p.top} + p.fourth)};
        };
        for (size_t i = 0; i < count && i < positions.size(); ++i)
            geometry.rows[i] = rowRect(positions[i]);
        if (r.selectionpos >= 0 && static_cast<size_t>(r.selectionpos) < positions.size())
            geometry.bar = moveBar(rowRect(positions[static_cast<size_t>(r.selectionpos)]));
    }
    return geometry;
}

void DrawObject(const EditorDocument& document, int index, CanvasPainter& painter, PictureCatalogue& pictures) {
    const EditorObject& object = document.Object(index);
    const LayoutRecord& r = object.record;
    if (!IsShown(r))
        return;
    const CanvasRect rect = ObjectRect(r);
    const bool zone = IsClickZone(index) || IsReflection(index);
    if (index != kKindInfo && index != kKindList && !zone)
        DrawPictureFile(object, r.imagefilename, rect, r.alpha, false, painter, pictures);
    if (index == kKindListTxt || index == kKindList) {
        DrawList(document, object, index == kKindListTxt, painter, pictures);
    } else if (index == kKindInfo) {
        TextStyle style;
        style.face = r.fontname;
        style.pixelHeight = r.font_sizey;
        style.colour = FromWindowsColour(r.font_color);
        style.align = AlignmentOf(r.textalign);
        painter.Text(rect, std::string(texts::kFullGameName), style);
    } else if (zone) {
        DrawZoneFrame(object, rect, painter);
    }
    int labelTop = rect.top;
    const TextStyle small = Font("Arial", 5, kRed);
    if (IsOn(r.flipped)) {
        painter.Text({rect.left, labelTop, rect.right, labelTop + 10}, std::string(texts::kFlipped), small);
        labelTop += 10;
    }
    if (IsOn(r.mirrored))
        painter.Text({rect.left, labelTop, rect.right, labelTop + 10}, std::string(texts::kMirrored), small);
}

void DrawSelectionMarker(const CanvasRect& rect, CanvasPainter& painter) {
    painter.XorFrame(rect, 4);
}

void DrawCanvas(const EditorDocument& document, int selected, CanvasPainter& painter, PictureCatalogue& pictures) {
    const CanvasSize size = CanvasSizeFor(document);
    const int x = std::clamp(document.resolutionX, 0, kLayoutPixelLimit);
    const int y = std::clamp(document.resolutionY, 0, kLayoutPixelLimit);
    painter.FillRect({0, 0, size.width, size.height}, kMoneyGreen);
    painter.FillRect({10, 10, x + 10, y + 10}, kShadowGreen);
    painter.FillRect({0, 0, x, y}, kBlack);
    for (int layer = 0; layer < kLayoutLayerCount; ++layer)
        for (int i = 0; i < kLayoutObjectCount; ++i)
            if (document.Object(i).record.layer == layer)
                DrawObject(document, i, painter, pictures);
    for (int i = kKindClickZone1; i < kKindClickZone1 + 7; ++i)
        DrawObject(document, i, painter, pictures);
    if (selected >= 0 && selected < kLayoutObjectCount && IsShown(document.Object(selected).record))
        DrawSelectionMarker(ObjectRect(document.Object(selected).record), painter);
    painter.Line(x, 0, x, y, kYellow, 1, PenStyle::Dash);
    painter.Line(x, y, 0, y, kYellow, 1, PenStyle::Dash);
}

} // namespace quelix
