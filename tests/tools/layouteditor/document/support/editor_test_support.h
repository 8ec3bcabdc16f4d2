#pragma once
// Shared fixtures of the layout editor's headless tests: scripted prompts, a recording painter and a
// picture catalogue over a file system.
#include "platform/file_system.h"
#include "tools/layouteditor/document/canvas_painter.h"
#include "tools/layouteditor/document/editor_prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace quelix::test {

class ScriptedPrompts final : public EditorPrompts {
public:
    void Inform(const std::string& text) override { shown.push_back(text); }
    bool Ask(const std::string& text) override {
        asked.push_back(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<bool> answers; // replies to Ask in order; Cancel once they run out
    std::vector<std::string> shown;
    std::vector<std::string> asked;
};

struct PaintCall {
    std::string op; // "fill", "frame", "line", "text", "picture", "xor"
    CanvasRect rect;
    Rgb colour;
    std::string text; // text, or the picture's file
    PenStyle pen = PenStyle::Solid;
    PictureDraw picture;
};

class RecordingPainter final : public CanvasPainter {
public:
    void FillRect(const CanvasRect& rect, Rgb colour) override { Add("fill", rect, colour); }
    void FrameRect(const CanvasRect& rect, Rgb colour, int, PenStyle style) override {
        Add("frame", rect, colour).pen = style;
    }
    void Line(int x1, int y1, int x2, int y2, Rgb colour, int, PenStyle style) override {
        Add("line", {x1, y1, x2, y2}, colour).pen = style;
    }
    void Text(const CanvasRect& box, const std::string& text, const TextStyle& style) override {
        Add("text", box, style.colour).text = text;
    }
    void Picture(const CanvasRect& rect, const PictureDraw& picture) override {
        PaintCall& call = Add("picture", rect, {});
        call.text = picture.file;
        call.picture = picture;
    }
    void XorFrame(const CanvasRect& rect, int) override { Add("xor", rect, {}); }

    std::vector<PaintCall> Of(const std::string& op) const {
        std::vector<PaintCall> out;
        for (const PaintCall& call : calls)
            if (call.op == op)
                out.push_back(call);
        return out;
    }
    std::vector<PaintCall> calls;

private:
    PaintCall& Add(const char* op, const CanvasRect& rect, Rgb colour) {
        PaintCall& call = calls.emplace_back();
        call.op = op;
        call.rect = rect;
        call.colour = colour;
        return call;
    }
};

class FolderPictures final : public PictureCatalogue {
public:
    FolderPictures(FileSystem& files, std::string folder) : files_(files), folder_(std::move(folder)) {}
    bool Has(const std::string& name) override { return files_.IsFile(JoinPath(folder_, name)); }
    // Files whose content is "damaged" stand for pictures that cannot be decoded.
    bool Readable(const std::string& name) override {
        return Has(name) && files_.ReadFile(JoinPath(folder_, name)).value_or("") != "damaged";
    }

private:
    FileSystem& files_;
    std::string folder_;
};

} // namespace quelix::test
