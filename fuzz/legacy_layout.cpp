// Layouts of the old fixed-element kind: the first byte picks whether the body is stored plain or
// behind a legacy marker (scrambled by rule A), so the fuzzer reaches the key table through both;
// the values are then read back by name, dumped as the layout-dump command shows them, and a few
// frames are drawn from them (every element, both list views, every orientation the file gives).
#include "formats/layout/layout_dump.h"
#include "formats/layout/layout_reader.h"
#include "formats/layout/legacy_layout.h"
#include "frontend/display/legacy/legacy_frame.h"
#include "platform/memory_file_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every picture a skin names is the same few pixels, so keyed, blended and stretched draws all run.
class TinyDecoder final : public quelix::PictureDecoder {
public:
    std::optional<quelix::Picture565> Decode(std::string_view) override {
        quelix::Picture565 picture{6, 3, std::vector<uint16_t>(18)};
        for (size_t i = 0; i < picture.pixels.size(); ++i)
            picture.pixels[i] = static_cast<uint16_t>(i * 3641);
        return picture;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file = data[0] % 2 ? "ZVK=02\r\n" + body : body;
    const quelix::LayoutText text = quelix::DescrambleLayoutText(file);
    quelix::LegacyLayout layout = quelix::ReadLegacyLayoutLines(text.lines);
    for (const quelix::LegacyKey& key : quelix::LegacyKeys()) {
        if (key.isText)
            (void)quelix::LegacyTextValue(layout, key.name);
        else
            (void)quelix::SetLegacyInt(layout, key.name, quelix::LegacyIntValue(layout, key.name).value_or(0));
    }
    (void)quelix::DumpLegacyLayout(layout);
    (void)quelix::DumpLayout(text, quelix::LayoutDocument{});

    quelix::MemoryFileSystem files;
    for (const char* name : {"Layout.png", "Selection.png", "ListSelection.png", "ListBkGround.png", "Custom3.png",
                             "Custom4.png", "Custom0.png", "MissingSnapShot.png", "MissingMarquee.png",
                             "MissingCustom1.png", "MissingCustom2.png"})
        files.AddFile(std::string("skin\\") + name, "p");
    files.AddFile("snap\\game.png", "p");
    TinyDecoder decoder;
    quelix::BlockTextRenderer renderer;
    quelix::NullDebugOutput log;
    quelix::SpriteContext context{files, decoder, renderer, log};
    quelix::LegacyFrame frame(context);
    quelix::LegacyView view;
    quelix::SetUpLegacyView(layout, data[0] / 2 % 4 - 1, view);
    const std::vector<std::string> titles = {"One", "Two (x)", "", "A much longer title than the others"};
    std::vector<quelix::FrameRow> rows;
    std::vector<quelix::FramePictureRow> pictureRows;
    quelix::Surface back(64, 48);
    for (int f = 0; f < 6; ++f) {
        rows.clear();
        pictureRows.clear();
        for (int r = 0; r < 4; ++r) {
            rows.push_back({r + f - 2, titles[r], r == f % 4, r == 1});
            pictureRows.push_back({r, static_cast<size_t>(r + f * 7), "snap\\game.png", r == f % 4, {}});
        }
        quelix::LegacyFrameInput input;
        input.layout = &layout;
        input.view = &view;
        input.folder = "skin\\";
        input.generation = 1;
        input.rows = rows;
        input.pictureRows = pictureRows;
        input.entryCount = 40;
        input.pictureOf = [](size_t entry) { return entry % 2 ? std::string("snap\\game.png") : std::string(); };
        input.zonePaths = {"snap\\game.png", "", "snap\\none.png", "snap\\game.png"};
        input.hasSelection = f != 3;
        input.selectedTitle = titles[static_cast<size_t>(f) % titles.size()];
        input.textAlign = f % 3;
        input.fontHeightDivisor = f - 2;
        input.fontRatio = 3 - f;
        input.rowSpace = f * 5 - 10;
        frame.Compose(input, back);
        quelix::ApplyLegacyValues(layout, view);
    }
    return 0;
}
