#include "tools/layouteditor/qt_canvas_painter.h"

#include "formats/layout/layout_record.h"
#include "platform/text.h"
#include "tools/common/system_text.h"
#include "tools/layouteditor/document/png_decoder.h"

#include <QFont>

#include <algorithm>
#include <atomic>
#include <thread>
#include <QPen>

namespace quelix {

namespace {

QColor ToQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

QRect ToQRect(const CanvasRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

Qt::PenStyle ToQtPen(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

uint32_t Argb(Rgb colour) {
    return 0xFF000000u | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
}

// A picture file's bytes as the canvas draws them: 32-bit pixels, with alpha only when the picture has
// some, so that drawing converts nothing. Nothing larger than the layout's coordinate space is useful.
QImage DecodeForCanvas(const std::string& bytes) {
    DecodedPicture decoded;
    PngLimits limits;
    limits.maxSide = kLayoutPixelLimit;
    switch (DecodePng(bytes, decoded, limits)) {
    case PngDecodeResult::Decoded: {
        uint32_t* pixels = decoded.pixels.release();
        return QImage(
            reinterpret_cast<uchar*>(pixels), decoded.width, decoded.height, qsizetype{decoded.width} * 4,
            decoded.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
            [](void* owned) { delete[] static_cast<uint32_t*>(owned); }, pixels);
    }
    case PngDecodeResult::TooLarge:
        return QImage();
    default:
        break;
    }
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull() || image.width() > kLayoutPixelLimit || image.height() > kLayoutPixelLimit)
        return QImage();
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool ContainsKey(const QImage& picture, uint32_t keyPixel) {
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32);
    const int width = rgb.width(), height = rgb.height();
    const uint32_t key = keyPixel & 0xFFFFFFu;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        int x = 0;
        // Eight pixels a step, which the compiler turns into vector compares.
        for (; x + 8 <= width; x += 8) {
            uint32_t hits = 0;
            for (int k = 0; k < 8; ++k)
                hits |= static_cast<uint32_t>((row[x + k] & 0xFFFFFFu) == key);
            if (hits != 0)
                return true;
        }
        for (; x < width; ++x)
            if ((row[x] & 0xFFFFFFu) == key)
                return true;
    }
    return false;
}

} // namespace

void FolderPictureCache::SetFolder(const std::string& folder) {
    if (folder != folder_)
        Forget();
    folder_ = folder;
}

bool FolderPictureCache::Has(const std::string& name) {
    return !name.empty() && files_.IsFile(JoinPath(folder_, name));
}

QImage FolderPictureCache::Picture(const std::string& name) {
    const std::string path = JoinPath(folder_, name);
    const QString key = FromSystemText(LowerCase1252(name));
    const int64_t modified = files_.ModifiedTime(path).value_or(-1);
    auto found = decoded_.find(key);
    if (found != decoded_.end() && found->modified == modified)
        return found->image;
    QImage image;
    if (auto bytes = files_.ReadFile(path, ReadLimit::kPicture))
        image = DecodeForCanvas(*bytes);
    decoded_.insert(key, {modified, image});
    // A changed file changes every prepared form of it.
    if (found != decoded_.end())
        prepared_.clear();
    return image;
}

void FolderPictureCache::Prefetch(const std::vector<std::string>& names) {
    struct Job {
        QString key;
        int64_t modified = 0;
        std::string bytes;
        QImage image;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        const QString key = FromSystemText(LowerCase1252(name));
        const std::string path = JoinPath(folder_, name);
        const int64_t modified = files_.ModifiedTime(path).value_or(-1);
        auto found = decoded_.find(key);
        if ((found != decoded_.end() && found->modified == modified) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.key == key; }))
            continue;
        if (auto bytes = files_.ReadFile(path, ReadLimit::kPicture))
            jobs.push_back({key, modified, std::move(*bytes), {}});
    }
    // Largest first, so that the big background does not start last.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.bytes.size() > b.bytes.size(); });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            job.image = DecodeForCanvas(job.bytes);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (Job& job : jobs)
        decoded_.insert(job.key, {job.modified, std::move(job.image)});
}

QImage FolderPictureCache::Prepared(const PictureDraw& draw) {
    QImage picture = Picture(draw.file);
    QImage mask = draw.mask.empty() ? QImage() : Picture(draw.mask);
    const QString key = FromSystemText(LowerCase1252(draw.file)) + QLatin1Char('|') +
                        FromSystemText(LowerCase1252(draw.mask)) + QStringLiteral("|%1|%2|%3|%4|%5")
                                                                       .arg(draw.opacity)
                                                                       .arg(draw.colourKey.r)
                                                                       .arg(draw.colourKey.g)
                                                                       .arg(draw.colourKey.b)
                                                                       .arg(draw.keyed);
    auto found = prepared_.find(key);
    if (found != prepared_.end())
        return *found;
    if (picture.isNull())
        return picture;
    const uint32_t keyPixel = Argb(draw.colourKey);
    // Without a pattern or a mask to apply, a picture without the colour key in it is drawn as decoded
    // (pictures with alpha premultiplied once here rather than at every draw).
    if (draw.opacity >= 255 && mask.isNull() && (!draw.keyed || !ContainsKey(picture, keyPixel))) {
        if (picture.hasAlphaChannel())
            picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        prepared_.insert(key, picture);
        return picture;
    }
    // One pass, straight into the format QPainter draws without converting: the see-through pattern
    // of an opacity below 255 (the colour key at every (x, y) with (x * y) modulo the opacity below
    // 50), then the mask stretched over the picture (white being its see-through colour), then the
    // colour key made transparent.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture.convertTo(QImage::Format_ARGB32);
    const int width = picture.width(), height = picture.height();
    const QImage scaledMask = mask.isNull() ? QImage() : mask.scaled(picture.size()).convertToFormat(QImage::Format_ARGB32);
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    const int opacity = draw.opacity;
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        const auto* maskRow = scaledMask.isNull() ? nullptr : reinterpret_cast<const uint32_t*>(scaledMask.constScanLine(y));
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const int step = opacity > 0 && opacity < 255 ? y % opacity : 0;
        int product = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = source[x];
            if (opacity < 255) {
                if (opacity <= 0 || product < 50)
                    pixel = keyPixel;
                if (opacity > 0 && (product += step) >= opacity)
                    product -= opacity;
            }
            if (maskRow != nullptr && (maskRow[x] & 0xFFFFFFu) != 0xFFFFFFu)
                pixel = maskRow[x] | 0xFF000000u;
            if (draw.keyed && (pixel | 0xFF000000u) == keyPixel)
                pixel = 0;
            row[x] = (pixel >> 24) == 0xFF ? pixel : qPremultiply(pixel);
        }
    }
    prepared_.insert(key, image);
    return image;
}

QtCanvasPainter::QtCanvasPainter(QImage& image, FolderPictureCache& pictures) : painter_(&image), pictures_(pictures) {}

void QtCanvasPainter::FillRect(const CanvasRect& rect, Rgb colour) {
    painter_.fillRect(ToQRect(rect), ToQColor(colour));
}

void QtCanvasPainter::FrameRect(const CanvasRect& rect, Rgb colour, int width, PenStyle style) {
    painter_.setPen(QPen(ToQColor(colour), width, ToQtPen(style)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void QtCanvasPainter::Line(int x1, int y1, int x2, int y2, Rgb colour, int width, PenStyle style) {
    painter_.setPen(QPen(ToQColor(colour), width, ToQtPen(style)));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvasPainter::Text(const CanvasRect& box, const std::string& text, const TextStyle& style) {
    QFont font(FromSystemText(style.face));
    if (style.pixelHeight > 0)
        font.setPixelSize(std::min(style.pixelHeight, 2000));
    else
        font.setPointSize(std::max(1, std::min(style.pointSize, 500)));
    painter_.setFont(font);
    const QString content = FromSystemText(text);
    const Qt::Alignment align = (style.align == TextAlign::Center  ? Qt::AlignHCenter
                                 : style.align == TextAlign::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft) |
                                Qt::AlignTop;
    QRect rect = ToQRect(box);
    if (style.opaqueBackground) {
        QRect bounds = painter_.boundingRect(rect, static_cast<int>(align), content);
        painter_.fillRect(bounds, ToQColor(style.background));
    }
    painter_.setPen(ToQColor(style.colour));
    painter_.drawText(rect, static_cast<int>(align), content);
}

void QtCanvasPainter::Picture(const CanvasRect& rect, const PictureDraw& picture) {
    const QImage image = pictures_.Prepared(picture);
    if (image.isNull()) {
        painter_.fillRect(ToQRect(rect), ToQColor(kUnreadableRed));
        return;
    }
    painter_.drawImage(ToQRect(rect), image);
}

void QtCanvasPainter::XorFrame(const CanvasRect& rect, int width) {
    painter_.save();
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::white);
    const QRect r = ToQRect(rect);
    // Four edges that do not overlap (an overlap would cancel itself out), then the corner squares
    // outside the frame.
    painter_.drawRect(QRect(r.left(), r.top(), r.width(), width));
    painter_.drawRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width));
    painter_.drawRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width));
    painter_.drawRect(QRect(r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width));
    constexpr int kCorner = 6;
    for (const QPoint corner : {QPoint(r.left() - kCorner, r.top() - kCorner), QPoint(r.right() + 1, r.top() - kCorner),
                                QPoint(r.left() - kCorner, r.bottom() + 1), QPoint(r.right() + 1, r.bottom() + 1)})
        painter_.drawRect(QRect(corner, QSize(kCorner, kCorner)));
    painter_.restore();
}

} // namespace quelix
