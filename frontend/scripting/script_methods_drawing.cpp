// Sprites, scrolling texts and text zones, action zones, and the screen and drawing methods.
#include "formats/config/front_end_config.h"
#include "frontend/display/surface.h"
#include "frontend/scripting/script_methods.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"

#include <algorithm>

namespace quelix::script_methods {

namespace {

using vbs::Value;

// The largest text box a script may make (a side); larger ones are cut to it.
constexpr int kMaxBoxSide = 4096;
constexpr uint32_t kWhite = 0x00FFFFFF;

uint16_t ColourRefTo565(uint32_t colour) {
    const uint32_t r = colour & 0xFF;
    const uint32_t g = (colour >> 8) & 0xFF;
    const uint32_t b = (colour >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint32_t ColourRef(int32_t red, int32_t green, int32_t blue) {
    return (static_cast<uint32_t>(red) & 0xFF) | ((static_cast<uint32_t>(green) & 0xFF) << 8) |
           ((static_cast<uint32_t>(blue) & 0xFF) << 16);
}

// Sprite n for creating: a bad number shows the message.
bool SpriteNumberValid(ScriptCall& call, int n) {
    if (n >= 0 && n < ScriptObject::kSpriteCount)
        return true;
    call.self.Message(texts::kInvalidSpriteNumber);
    return false;
}

void DrawSprite(ScriptCall& call, Sprite& sprite, int alpha) {
    Surface* target = call.self.services.frontEnd.BackBuffer();
    if (!target)
        return;
    if (alpha > 254)
        sprite.Draw(*target);
    else
        sprite.DrawBlended(*target, std::max(0, alpha));
}

Rect SpriteRect(const Sprite& sprite) {
    const int width = sprite.DrawWidth() > 0 ? sprite.DrawWidth() : sprite.PictureWidth();
    const int height = sprite.DrawHeight() > 0 ? sprite.DrawHeight() : sprite.PictureHeight();
    return Rect::FromSize(sprite.X(), sprite.Y(), width, height);
}

bool Intersect(const Rect& a, const Rect& b) {
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

// -- Text boxes --

enum class BoxKind { Scroll, Zone };

ScriptTextBox* BoxAt(ScriptCall& call, BoxKind kind, int n) {
    const int count = kind == BoxKind::Scroll ? ScriptObject::kScrollTextCount : ScriptObject::kTextZoneCount;
    if (n < 0 || n >= count) {
        call.self.Message(texts::kInvalidScrollNumber);
        return nullptr;
    }
    return kind == BoxKind::Scroll ? &call.self.scrollTexts[static_cast<size_t>(n)]
                                   : &call.self.textZones[static_cast<size_t>(n)];
}

ScriptTextBox* CreatedBoxAt(ScriptCall& call, BoxKind kind, int n) {
    ScriptTextBox* box = BoxAt(call, kind, n);
    return box && box->created ? box : nullptr;
}

// A text zone's text from its left edge: each character's cell of the font picture, side by side.
void RenderZone(ScriptTextBox& box) {
    Surface& target = box.box->Picture();
    target.Fill(box.background);
    if (!box.Drawable())
        return;
    const Surface& font = box.font->Picture();
    const std::string& text = box.text.Text();
    const BlitOptions keyed{.useColourKey = true};
    for (size_t i = 0; i < text.size(); ++i) {
        const int64_t x = static_cast<int64_t>(i) * box.cellWidth;
        if (x >= target.Width())
            break;
        const int cell = BitmapFontCellIndex(static_cast<unsigned char>(text[i]));
        if (cell < 0)
            continue;
        const Rect source = Rect::FromSize(static_cast<int64_t>(cell % box.charsPerRow) * box.cellWidth,
                                           static_cast<int64_t>(cell / box.charsPerRow) * box.cellHeight,
                                           box.cellWidth, box.cellHeight);
        Blit(target, Rect::FromSize(x, 0, box.cellWidth, box.cellHeight), font, source, keyed);
    }
}

void RenderScroll(ScriptTextBox& box) {
    Surface& target = box.box->Picture();
    target.Fill(box.background);
    if (box.Drawable())
        box.text.Draw(box.font->Picture(), target, 0, 0);
}

Value CreateBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const std::string fontFile = call.Text(1);
    const int cellWidth = call.Int(2);
    const int cellHeight = call.Int(3);
    const int charsPerRow = call.Int(4);
    const int boxWidth = std::clamp(call.Int(5), 0, kMaxBoxSide);
    const int boxHeight = std::clamp(call.Int(6), 0, kMaxBoxSide);
    ScriptTextBox* box = BoxAt(call, kind, n);
    if (!box)
        return {};
    const SpriteContext& context = call.self.services.sprites;
    box->font = std::make_unique<Sprite>(context);
    box->font->CreateFromFile(fontFile);
    box->box = std::make_unique<Sprite>(context);
    // A box of no size stays empty (and draws nothing).
    if (boxWidth > 0 && boxHeight > 0)
        box->box->CreateBlank(boxWidth, boxHeight);
    box->box->SetColourKey(0);
    box->box->EnableColourKey(true);
    box->cellWidth = cellWidth;
    box->cellHeight = cellHeight;
    box->charsPerRow = charsPerRow;
    // A layout the drawing cannot use keeps the text away from the division by the row length.
    if (box->Drawable())
        box->text.SetFont(cellWidth, cellHeight, charsPerRow);
    box->text.SetBoxWidth(boxWidth);
    box->text.SetText(kind == BoxKind::Scroll ? texts::kDefaultScrollText : std::string_view());
    box->created = true;
    if (kind == BoxKind::Zone)
        RenderZone(*box);
    return {};
}

Value MaskBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const std::string file = call.Text(1);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n))
        box->box->SetMask(file);
    return {};
}

Value SetBoxText(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const std::string text = call.Text(1);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n)) {
        box->text.SetText(text);
        if (kind == BoxKind::Zone)
            RenderZone(*box);
    }
    return {};
}

Value SetBoxBackground(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const int32_t colour = call.Int(1);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n)) {
        box->background = static_cast<uint16_t>(colour);
        if (kind == BoxKind::Zone)
            RenderZone(*box);
    }
    return {};
}

Value PlaceBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n))
        box->box->Place(x, y);
    return {};
}

Value PlaceResizeBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const int width = call.Int(3);
    const int height = call.Int(4);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n))
        box->box->PlaceResized(x, y, width, height);
    return {};
}

Value DrawBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const int alpha = call.Int(3);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n)) {
        box->box->Place(x, y);
        DrawSprite(call, *box->box, alpha);
    }
    return {};
}

Value DisplayBox(ScriptCall& call, BoxKind kind) {
    const int n = call.Int(0);
    const int alpha = call.Int(1);
    if (ScriptTextBox* box = CreatedBoxAt(call, kind, n))
        DrawSprite(call, *box->box, alpha);
    return {};
}

ScriptZone* ZoneAt(ScriptCall& call, int n) {
    if (n < 0 || n >= ScriptObject::kZoneCount) {
        call.self.Message(texts::kInvalidSpriteNumber);
        return nullptr;
    }
    return &call.self.zones[static_cast<size_t>(n)];
}

ScriptZone* InitialisedZoneAt(ScriptCall& call, int n) {
    ScriptZone* zone = ZoneAt(call, n);
    if (zone && !zone->initialised) {
        call.self.Message(std::string(texts::kZoneActionPrefix) + std::to_string(n) +
                          std::string(texts::kNotInitialisedSuffix));
        return nullptr;
    }
    return zone;
}

Value DrawPicture(ScriptCall& call, const std::string& file, const std::string* mask, int x, int y, int width,
                  int height, int alpha, bool keepRatio) {
    Surface* target = call.self.services.frontEnd.BackBuffer();
    if (!target || !call.self.services.files.IsFile(file))
        return {};
    Sprite* picture = call.self.CachedPicture(file, mask ? *mask : std::string());
    if (!picture || picture->PictureWidth() <= 0 || picture->PictureHeight() <= 0)
        return {};
    int64_t drawX = x, drawY = y, drawWidth = width, drawHeight = height;
    if (keepRatio && width > 0 && height > 0) {
        const int64_t pw = picture->PictureWidth();
        const int64_t ph = picture->PictureHeight();
        if (pw * height > ph * width) {
            drawHeight = ph * width / pw;
            drawY = y + (height - drawHeight) / 2;
        } else {
            drawWidth = pw * height / ph;
            drawX = x + (width - drawWidth) / 2;
        }
    }
    picture->SetColourKey(ColourRefTo565(call.self.transparentColour));
    picture->PlaceResized(static_cast<int>(drawX), static_cast<int>(drawY), static_cast<int>(drawWidth),
                          static_cast<int>(drawHeight));
    DrawSprite(call, *picture, alpha);
    return {};
}

} // namespace

// -- Sprites --

Value SpriteCreate(ScriptCall& call) {
    const int n = call.Int(0);
    const std::string file = call.Text(1);
    if (!SpriteNumberValid(call, n))
        return {};
    auto sprite = std::make_unique<Sprite>(call.self.services.sprites);
    // A picture that does not load becomes the placeholder; the sprite still counts as created.
    sprite->CreateFromFile(file);
    sprite->EnableColourKey(true);
    call.self.sprites[static_cast<size_t>(n)] = std::move(sprite);
    return {};
}

Value SpriteMask(ScriptCall& call) {
    const int n = call.Int(0);
    const std::string file = call.Text(1);
    if (Sprite* sprite = call.self.SpriteAt(n))
        sprite->SetMask(file);
    return {};
}

Value SpriteDraw(ScriptCall& call) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const int alpha = call.Int(3);
    if (Sprite* sprite = call.self.SpriteAt(n)) {
        sprite->Place(x, y);
        DrawSprite(call, *sprite, alpha);
    }
    return {};
}

Value SpriteDrawResize(ScriptCall& call) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const int width = call.Int(3);
    const int height = call.Int(4);
    const int alpha = call.Int(5);
    if (Sprite* sprite = call.self.SpriteAt(n)) {
        sprite->PlaceResized(x, y, width, height);
        DrawSprite(call, *sprite, alpha);
    }
    return {};
}

Value SpritePlace(ScriptCall& call) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    if (Sprite* sprite = call.self.SpriteAt(n))
        sprite->Place(x, y);
    return {};
}

Value SpritePlaceResize(ScriptCall& call) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const int width = call.Int(3);
    const int height = call.Int(4);
    if (Sprite* sprite = call.self.SpriteAt(n))
        sprite->PlaceResized(x, y, width, height);
    return {};
}

Value SpriteDisplay(ScriptCall& call) {
    const int n = call.Int(0);
    const int alpha = call.Int(1);
    if (Sprite* sprite = call.self.SpriteAt(n))
        DrawSprite(call, *sprite, alpha);
    return {};
}

Value SpriteAddAnimationFrame(ScriptCall& call) {
    call.Int(0);
    call.Text(1);
    return {};
}

Value SpriteSetAnimationDelay(ScriptCall& call) {
    call.Int(0);
    call.Int(1);
    return {};
}

Value SpriteCollision(ScriptCall& call) {
    const int first = call.Int(0);
    const int second = call.Int(1);
    Sprite* a = call.self.SpriteAt(first);
    if (!a)
        return Value::Boolean(false);
    Sprite* b = call.self.SpriteAt(second);
    if (!b)
        return Value::Boolean(false);
    return Value::Boolean(Intersect(SpriteRect(*a), SpriteRect(*b)));
}

Value SpriteInZone(ScriptCall& call) {
    const int n = call.Int(0);
    const int zoneNumber = call.Int(1);
    Sprite* sprite = call.self.SpriteAt(n);
    if (!sprite)
        return Value::Boolean(false);
    const ScriptZone* zone = InitialisedZoneAt(call, zoneNumber);
    if (!zone)
        return Value::Boolean(false);
    const Rect r = SpriteRect(*sprite);
    const bool inside = Intersect(r, Rect::FromEdges(zone->left, zone->top, zone->right, zone->bottom));
    call.self.Log(inside ? texts::kTrue : texts::kFalse);
    return Value::Boolean(inside);
}

// -- Scrolling texts and text zones --

Value ScrollTextCreate(ScriptCall& call) {
    return CreateBox(call, BoxKind::Scroll);
}

Value ZoneTextCreate(ScriptCall& call) {
    return CreateBox(call, BoxKind::Zone);
}

Value ScrollTextMask(ScriptCall& call) {
    return MaskBox(call, BoxKind::Scroll);
}

Value ZoneTextMask(ScriptCall& call) {
    return MaskBox(call, BoxKind::Zone);
}

Value ScrollTextSetText(ScriptCall& call) {
    return SetBoxText(call, BoxKind::Scroll);
}

Value ZoneTextSetText(ScriptCall& call) {
    return SetBoxText(call, BoxKind::Zone);
}

Value ScrollTextScroll(ScriptCall& call) {
    const int n = call.Int(0);
    const int pixels = call.Int(1);
    if (ScriptTextBox* box = CreatedBoxAt(call, BoxKind::Scroll, n)) {
        if (box->Drawable())
            box->text.Step(pixels);
        RenderScroll(*box);
    }
    return {};
}

Value ScrollTextSetBackGroundColor(ScriptCall& call) {
    return SetBoxBackground(call, BoxKind::Scroll);
}

Value ZoneTextSetBackGroundColor(ScriptCall& call) {
    return SetBoxBackground(call, BoxKind::Zone);
}

Value ScrollTextPlace(ScriptCall& call) {
    return PlaceBox(call, BoxKind::Scroll);
}

Value ZoneTextPlace(ScriptCall& call) {
    return PlaceBox(call, BoxKind::Zone);
}

Value ScrollTextPlaceResize(ScriptCall& call) {
    return PlaceResizeBox(call, BoxKind::Scroll);
}

Value ZoneTextPlaceResize(ScriptCall& call) {
    return PlaceResizeBox(call, BoxKind::Zone);
}

Value ScrollTextDraw(ScriptCall& call) {
    return DrawBox(call, BoxKind::Scroll);
}

Value ZoneTextDraw(ScriptCall& call) {
    return DrawBox(call, BoxKind::Zone);
}

Value ScrollTextDisplay(ScriptCall& call) {
    return DisplayBox(call, BoxKind::Scroll);
}

Value ZoneTextDisplay(ScriptCall& call) {
    return DisplayBox(call, BoxKind::Zone);
}

// -- Action zones: left and top inside, right and bottom outside --

Value ZoneActionDefine(ScriptCall& call) {
    const int n = call.Int(0);
    const int left = call.Int(1);
    const int top = call.Int(2);
    const int right = call.Int(3);
    const int bottom = call.Int(4);
    if (ScriptZone* zone = ZoneAt(call, n))
        *zone = ScriptZone{true, left, top, right, bottom};
    return {};
}

Value ZoneActionTestPoint(ScriptCall& call) {
    const int n = call.Int(0);
    const int x = call.Int(1);
    const int y = call.Int(2);
    const ScriptZone* zone = InitialisedZoneAt(call, n);
    if (!zone)
        return Value::Boolean(false);
    return Value::Boolean(x >= zone->left && x < zone->right && y >= zone->top && y < zone->bottom);
}

Value ZoneActionDraw(ScriptCall& call) {
    const ScriptZone* zone = InitialisedZoneAt(call, call.Int(0));
    Surface* target = call.self.services.frontEnd.BackBuffer();
    if (!zone || !target)
        return {};
    const Rect r = Rect::FromEdges(zone->left, zone->top, zone->right, zone->bottom);
    if (r.IsEmpty())
        return {};
    const uint16_t white = 0xFFFF;
    target->FillRect(Rect::FromSize(r.Left(), r.Top(), r.Width(), 1), white);
    target->FillRect(Rect::FromSize(r.Left(), int64_t{r.Bottom()} - 1, r.Width(), 1), white);
    target->FillRect(Rect::FromSize(r.Left(), r.Top(), 1, r.Height()), white);
    target->FillRect(Rect::FromSize(int64_t{r.Right()} - 1, r.Top(), 1, r.Height()), white);
    return {};
}

// -- Screen and drawing --

Value RefreshScreen(ScriptCall& call) {
    call.self.services.frontEnd.Present();
    return {};
}

Value ClearScreen(ScriptCall& call) {
    call.self.services.frontEnd.ClearScreen();
    return {};
}

Value DisplayQuelix(ScriptCall& call) {
    // From inside a frame's own event the frame is being drawn already: drawing it again would run
    // that event again, and again.
    if (call.self.drawingFrame)
        return {};
    call.self.drawingFrame = true;
    call.self.services.frontEnd.DrawMenuFrame();
    call.self.drawingFrame = false;
    return {};
}

Value GetCurrentLayer(ScriptCall& call) {
    return Value::Long(call.self.currentLayer);
}

Value LogToScreen(ScriptCall& call) {
    const int x = call.Int(0);
    const int y = call.Int(1);
    const std::string text = call.Text(2);
    call.self.services.frontEnd.DrawText(x, y, text, "Terminal", 8, 8, kWhite);
    return {};
}

Value DrawText(ScriptCall& call) {
    const int x = call.Int(0);
    const int y = call.Int(1);
    const std::string text = call.Text(2);
    const int width = call.Int(3);
    const int height = call.Int(4);
    call.self.services.frontEnd.DrawText(x, y, text, call.self.fontName, width, height, call.self.textColour);
    return {};
}

Value DrawTextInRect(ScriptCall& call) {
    const int left = call.Int(0);
    const int top = call.Int(1);
    const int right = call.Int(2);
    const int bottom = call.Int(3);
    const std::string text = call.Text(4);
    const int width = call.Int(5);
    const int height = call.Int(6);
    call.self.services.frontEnd.DrawTextInRect(left, top, right, bottom, text, call.self.fontName, width, height,
                                               call.self.textColour);
    return {};
}

Value SetFont(ScriptCall& call) {
    call.self.fontName = call.Text(0);
    return {};
}

Value SetTextColor(ScriptCall& call) {
    call.self.textColour = ColourRef(call.Int(0), call.Int(1), call.Int(2));
    return {};
}

Value SetTransparentColor(ScriptCall& call) {
    call.self.transparentColour = ColourRef(call.Int(0), call.Int(1), call.Int(2));
    return {};
}

Value ImageDrawResize(ScriptCall& call) {
    const std::string file = call.Text(0);
    return DrawPicture(call, file, nullptr, call.Int(1), call.Int(2), call.Int(3), call.Int(4), call.Int(5),
                       call.Bool(6));
}

Value ImageDrawResizeMasked(ScriptCall& call) {
    const std::string file = call.Text(0);
    const std::string mask = call.Text(1);
    return DrawPicture(call, file, &mask, call.Int(2), call.Int(3), call.Int(4), call.Int(5), call.Int(6),
                       call.Bool(7));
}

Value ColorRGB(ScriptCall& call) {
    // Scripts rely on this exact bit layout, odd as it is: ColorRGB(31, 63, 31) is 33791.
    const uint32_t a = static_cast<uint32_t>(call.Int(0));
    const uint32_t b = static_cast<uint32_t>(call.Int(1)) & 0xFF;
    const uint32_t c = static_cast<uint32_t>(call.Int(2)) & 0xFF;
    return Value::Long(static_cast<int32_t>((((a * 32u + b) * 32u) & 0xFFFFu) | c));
}

Value RotateScreen(ScriptCall& call) {
    call.self.services.frontEnd.Config().LAYOUTORIENTATION = call.Int(0);
    return {};
}

} // namespace quelix::script_methods
