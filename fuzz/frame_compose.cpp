// Menu frames from hostile layouts and lists: the first byte sizes the game list, the second picks
// the moves made through it, the rest are the layout's plain key lines (stored scrambled behind the
// object-format marker, as the layout editor writes them). The layout is read, the list view shaped
// by its text list, and a few frames of motion are composed into a back surface.
#include "formats/layout/layout_reader.h"
#include "frontend/app/navigation/list_view.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"
#include "platform/memory_file_system.h"
#include "platform/message_box.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pictures without a codec: the first two bytes give the size (1 to 64 each), the third the colour.
class TinyPictureDecoder final : public quelix::PictureDecoder {
public:
    std::optional<quelix::Picture565> Decode(std::string_view bytes) override {
        if (bytes.size() < 3)
            return std::nullopt;
        quelix::Picture565 picture;
        picture.width = static_cast<unsigned char>(bytes[0]) % 64 + 1;
        picture.height = static_cast<unsigned char>(bytes[1]) % 64 + 1;
        picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height,
                              static_cast<uint16_t>(static_cast<unsigned char>(bytes[2]) * 257));
        return picture;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const size_t games = data[0] % 64;
    const uint8_t moves = data[1];
    std::string body(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<std::string> lines = quelix::SplitLines(body);
    lines.insert(lines.begin(), "ZVK=01");
    uint32_t k = 1;
    for (size_t i = 1; i < lines.size(); ++i) {
        const bool comment = lines[i].rfind("//", 0) == 0;
        quelix::ShiftBytes(lines[i], quelix::LineShift(quelix::ScrambleRule::B, quelix::kLayoutScrambling, k));
        k += comment ? 0 : 1;
    }

    quelix::MemoryFileSystem files;
    quelix::NullDebugOutput log;
    quelix::RecordingMessageBoxes messages;
    files.AddFile("C:\\skin\\Layout.cfg", quelix::JoinLines(lines));
    files.AddFile("C:\\skin\\a.png", std::string("\x10\x08\x55", 3));
    files.AddFile("C:\\skin\\b.png", std::string("\x3F\x3F\xAA", 3));
    files.AddFile("C:\\skin\\a.trj", "1,2,3,4,5;\r\n-6,7,80,9,10;\r\n11,-12,13,140,15;\r\n");
    files.AddFile("C:\\snap\\game1.png", std::string("\x04\x03\xF0", 3));
    quelix::LayoutState state(files, messages, log);
    if (!state.Read("C:\\skin\\Layout.cfg", "C:\\skin"))
        return 0;

    std::vector<std::string> titles;
    for (size_t i = 0; i < games; ++i)
        titles.push_back(i % 7 == 3 ? std::string(3000, 'W') : "game" + std::to_string(i));

    quelix::ListView view;
    const quelix::LayoutObject& list = state.Objects()[quelix::kKindListTxt];
    if (state.IsObjectFormat() && list.visible < 0 && list.nbitems > 0)
        view.SetShape(list.nbitems, list.fixselection < 0, list.selectionpos);
    view.SetCount(games);
    view.Reset();

    quelix::BlockTextRenderer text;
    TinyPictureDecoder decoder;
    const quelix::SpriteContext context{files, decoder, text, log};
    quelix::FrameComposer composer(context);
    quelix::Surface back(160, 120);
    quelix::LayoutMotion motion(files);
    uint32_t now = 0xFFFFFF00u;
    motion.Start(state.DrawList(), now);

    for (int frame = 0; frame < 4; ++frame) {
        switch ((moves >> (2 * frame)) & 3) {
        case 0:
            view.Next();
            break;
        case 1:
            view.Previous();
            break;
        case 2:
            view.NextPage(view.Rows());
            break;
        default:
            view.PreviousPage(view.Rows());
            break;
        }
        now += 41;
        const std::string rom = view.HasSelection() ? "game" + std::to_string(view.Selected()) : std::string();
        motion.Advance(state.DrawList(), now, view.HasSelection() ? &rom : nullptr);

        std::vector<quelix::FrameRow> rows;
        const int32_t first = static_cast<int32_t>(std::clamp<int64_t>(-view.Top(), 0, view.Rows()));
        for (int32_t row = first; row < view.Rows(); ++row) {
            const auto index = view.EntryAt(row);
            if (!index)
                break;
            rows.push_back({row, titles[*index], *index == view.Selected()});
        }
        const std::string snapshot = "C:\\snap\\" + rom + ".png";
        quelix::FrameInput input;
        input.layout = &state;
        input.layoutGeneration = 1;
        input.rows = rows;
        input.snapshotPath = snapshot;
        composer.Compose(input, back);
        (void)composer.MsUntilNextChange(&state, 1, now);
        text.calls.clear();
    }
    return 0;
}
