// Layout files as the layout editor opens them: the first byte picks how the rest is stored (as it
// is, behind our object-format marker scrambled by rule B, behind a legacy marker, or plain). What
// opens is written again, drawn onto a canvas that draws nothing, its list rows placed and its
// object rows rebuilt, as opening it in the editor does.
#include "formats/layout/layout_scrambling.h"
#include "platform/text.h"
#include "tools/layouteditor/document/canvas_renderer.h"
#include "tools/layouteditor/document/list_editor_model.h"
#include "tools/layouteditor/document/object_rows.h"

#include <cstdint>
#include <string>

namespace {

class NullPainter final : public quelix::CanvasPainter {
public:
    void FillRect(const quelix::CanvasRect&, quelix::Rgb) override {}
    void FrameRect(const quelix::CanvasRect&, quelix::Rgb, int, quelix::PenStyle) override {}
    void Line(int, int, int, int, quelix::Rgb, int, quelix::PenStyle) override {}
    void Text(const quelix::CanvasRect&, const std::string&, const quelix::TextStyle&) override {}
    void Picture(const quelix::CanvasRect&, const quelix::PictureDraw&) override {}
    void XorFrame(const quelix::CanvasRect&, int) override {}
};

class EveryPicture final : public quelix::PictureCatalogue {
public:
    bool Has(const std::string& name) override { return name.size() % 2 == 0; }
};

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
            quelix::ShiftBytes(lines[i], quelix::LineShift(quelix::ScrambleRule::B, quelix::kLayoutScrambling, k));
            k += comment ? 0 : 1;
        }
        file = quelix::JoinLines(lines);
    } else if (mode == 2) {
        file = "ZVK=02\r\n" + body;
    } else {
        const bool marker = body.rfind("ZVK", 0) == 0 || body.rfind("zvk", 0) == 0;
        file = marker ? "x" + body : body;
    }
    quelix::LoadOutcome outcome = quelix::ReadEditorDocument(file, nullptr, "skin");
    if (!outcome.document)
        return 0;
    quelix::EditorDocument& document = *outcome.document;
    (void)quelix::FormatEditorDocument(document);
    (void)quelix::UsedFileNames(document);
    NullPainter painter;
    EveryPicture pictures;
    quelix::DrawCanvas(document, static_cast<int>(size % 40), painter, pictures);
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i) {
        (void)quelix::ListGeometryOf(document.Object(i).record, i == quelix::kKindListTxt);
        quelix::ListEditorModel model(document.Object(i).record, i % 2 == 0);
        model.Press(10, 10);
        model.Move(-5, 70000);
        model.Shape(static_cast<quelix::ListShape>(i % 7), 20, 50, document.resolutionX);
    }
    (void)quelix::RebuildObjectRows(document);
    return 0;
}
