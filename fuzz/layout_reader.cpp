// Layout files of every kind: the first byte picks how the rest is stored (as it is, behind our
// object-format marker scrambled by rule B, behind a legacy marker, or plain), so the fuzzer reaches
// the key lines, constant inference and legacy detection alike. The layout is then read as the front
// end reads it, and a few frames of motion run over its draw list, each drawn with sprites and
// bitmap-font texts at the objects' places (numbers near the ends of an int included).
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_dump.h"
#include "frontend/display/bitmap_font.h"
#include "frontend/display/sprite.h"
#include "frontend/display/layout/click_zones.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"
#include "frontend/display/layout/object_motion.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// A picture for every object: 8 by 4 pixels of a few values, so keyed, blended and stretched draws
// all have something to do; the bitmap font has cells of the object's own size where it can.
class NoDecoder final : public quelix::PictureDecoder {
public:
    std::optional<quelix::Picture565> Decode(std::string_view) override { return std::nullopt; }
};

void DrawFrame(const std::vector<quelix::LayoutObject>& drawList, quelix::Surface& back,
               const quelix::SpriteContext& context,
               std::array<quelix::BitmapFontText, quelix::kLayoutObjectCount>& texts) {
    quelix::Picture565 picture{8, 4, std::vector<uint16_t>(32)};
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<uint16_t>(i * 2111);
    back.Fill(0);
    for (const quelix::LayoutObject& object : drawList) {
        if (object.kindIndex < 0 || object.kindIndex >= quelix::kLayoutObjectCount)
            continue;
        quelix::Sprite sprite(context);
        sprite.CreateFromPicture(picture, "object");
        sprite.SetColourKey(static_cast<uint16_t>(object.font_color));
        sprite.SetGradualMode(object.gradualmask != 0);
        if (object.useimagemask != 0)
            sprite.SetMask(picture);
        if (object.mirrored != 0)
            sprite.RequestMirror();
        sprite.Scroll(static_cast<quelix::ScrollDirection>(object.scroll & 3), object.scrollStepX);
        auto draw = [&](const quelix::Rect& rect) {
            sprite.PlaceResized(rect.Left(), rect.Top(), rect.Width(), rect.Height());
            if (object.alpha >= 255)
                sprite.Draw(back, object.flipped != 0);
            else
                sprite.DrawBlended(back, object.alpha);
        };
        quelix::ForEachCopyPlacement(object, draw);
        draw(quelix::CurrentPlacement(object));
        const auto reflection = quelix::GetReflectionGeometry(object, back.Width(), back.Height());
        if (!reflection.source.IsEmpty())
            quelix::Blit(sprite.Picture(), sprite.Picture().Bounds(), back, reflection.source);
        if (quelix::IsScrollText(object.kindIndex) && quelix::ScrollTextDrawable(object)) {
            quelix::BitmapFontText& text = texts[object.kindIndex];
            text.SetFont(object.bitmapfontwitdth, object.bitmapfontheight, object.nbcharbyrow);
            text.SetBoxWidth(object.width);
            if (object.scrollTextChanged || text.Text() != object.scrollText)
                text.SetText(object.scrollText);
            text.Step(object.textStepPixels);
            text.Draw(sprite.Picture(), back, object.left, object.top);
        }
        if (object.kindIndex == quelix::kKindListTxt) {
            quelix::FontSpec font;
            font.height = object.font_sizey;
            font.width = object.font_sizex;
            quelix::PixelTarget target = back.Target();
            context.text.Draw(target, object.left, object.top, object.text, font, 0xFFFFFF);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 4;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string file;
    if (mode == 0) {
        file = body;
    } else if (mode == 1) {
        std::vector<std::string> lines = quelix::SplitLines(body);
        lines.insert(lines.begin(), "ZVK=01");
        uint32_t k = 1;
        for (size_t i = 1; i < lines.size(); ++i) {
            const bool comment = lines[i].rfind("//", 0) == 0;
            quelix::ShiftBytes(lines[i],
                               quelix::LineShift(quelix::ScrambleRule::B, quelix::kLayoutScrambling, k));
            k += comment ? 0 : 1;
        }
        file = quelix::JoinLines(lines);
    } else if (mode == 2) {
        file = "ZVK=02\r\n" + body;
    } else {
        // Plain legacy: a first line that is not a marker.
        const bool marker = body.rfind("ZVK", 0) == 0 || body.rfind("zvk", 0) == 0;
        file = marker ? "x" + body : body;
    }

    quelix::MemoryFileSystem files;
    quelix::NullDebugOutput log;
    quelix::RecordingMessageBoxes messages;
    files.AddFile("C:\\skin\\Layout.cfg", file);
    files.AddFile("C:\\skin\\a.trj", "1,2,3,4,5;\r\n6,7,8,9,10;\r\n11,12,13,14,15;\r\n");
    files.AddFile("C:\\skin\\empty.trj", "");
    quelix::LayoutState state(files, messages, log);
    state.Read("C:\\skin\\Layout.cfg", "C:\\skin");
    (void)quelix::DumpLayout(state.Text(), state.Document());

    quelix::LayoutMotion motion(files);
    motion.Start(state.DrawList(), 0xFFFFFF00u);
    NoDecoder decoder;
    quelix::BlockTextRenderer text;
    quelix::SpriteContext context{files, decoder, text, log};
    quelix::Surface back(64, 48);
    std::array<quelix::BitmapFontText, quelix::kLayoutObjectCount> texts;
    const std::string entry = "game.zip";
    uint32_t now = 0xFFFFFF00u;
    for (int frame = 0; frame < 8; ++frame) {
        now += 37;
        motion.Advance(state.DrawList(), now, frame % 3 ? &entry : nullptr);
        for (const quelix::LayoutObject& object : state.DrawList()) {
            (void)quelix::CurrentPlacement(object);
            (void)quelix::CopyPlacements(object);
            (void)quelix::GetReflectionGeometry(object, state.Globals().resolutionx,
                                                state.Globals().resolutiony);
        }
        DrawFrame(state.DrawList(), back, context, texts);
    }
    quelix::ClickZones zones;
    zones.SetUp(state.Objects(), state.Globals(), 1024, 768, 1, &log);
    struct Ignore : quelix::ClickActionHandler {
        void RunClickAction(quelix::ClickAction) override {}
    } ignore;
    zones.Click(10, 10, ignore);
    return 0;
}
