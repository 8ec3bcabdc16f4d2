#pragma once
// The canvas painter on a QImage through QPainter, and the pictures of the layout folder it draws
// (decoded once, kept until the file changes).
#include "platform/file_system.h"
#include "tools/layouteditor/document/canvas_painter.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace quelix {

class FolderPictureCache final : public PictureCatalogue {
public:
    explicit FolderPictureCache(FileSystem& files) : files_(files) {}
    void SetFolder(const std::string& folder);
    bool Has(const std::string& name) override;
    bool Readable(const std::string& name) override { return Has(name) && !Picture(name).isNull(); }
    // The decoded picture, or a null image.
    QImage Picture(const std::string& name);
    // The picture as the canvas shows it (opacity pattern, mask, colour key); cached per request.
    QImage Prepared(const PictureDraw& draw);
    void Forget() { decoded_.clear(); prepared_.clear(); }
    // Decodes the named pictures that are not cached yet, several at a time: opening a layout decodes
    // every picture it names, and a large background alone takes tens of milliseconds.
    void Prefetch(const std::vector<std::string>& names);

private:
    struct Entry {
        int64_t modified = 0;
        QImage image;
    };
    FileSystem& files_;
    std::string folder_;
    QHash<QString, Entry> decoded_;
    QHash<QString, QImage> prepared_;
};

class QtCanvasPainter final : public CanvasPainter {
public:
    QtCanvasPainter(QImage& image, FolderPictureCache& pictures);

    void FillRect(const CanvasRect& rect, Rgb colour) override;
    void FrameRect(const CanvasRect& rect, Rgb colour, int width, PenStyle style) override;
    void Line(int x1, int y1, int x2, int y2, Rgb colour, int width, PenStyle style) override;
    void Text(const CanvasRect& box, const std::string& text, const TextStyle& style) override;
    void Picture(const CanvasRect& rect, const PictureDraw& picture) override;
    void XorFrame(const CanvasRect& rect, int width) override;

private:
    QPainter painter_;
    FolderPictureCache& pictures_;
};

} // namespace quelix
