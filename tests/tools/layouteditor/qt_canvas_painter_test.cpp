// The canvas's pictures: what the quick decoder gives is what Qt's own decoder gives, for every form
// Qt writes (the forms it leaves to Qt included); the see-through pattern, mask and colour key end in
// the format QPainter draws without converting, pixel for pixel as the document's rules say.
#include "tools/layouteditor/qt_canvas_painter.h"

#include "platform/disk_file_system.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quelix {
namespace {

QImage Sample(QImage::Format format, int width = 37, int height = 23) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7) & 0xFF, (y * 11) & 0xFF, (x * y) & 0xFF, format == QImage::Format_ARGB32 || format == QImage::Format_RGBA64 ? (x * 13 + y) & 0xFF : 255));
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither);
    return image.convertToFormat(format);
}

class CanvasPictures : public testing::Test {
protected:
    QTemporaryDir dir;
    DiskFileSystem files{"/"};
    FolderPictureCache cache{files};
    void SetUp() override { cache.SetFolder(dir.path().toStdString()); }
    QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST_F(CanvasPictures, EveryFormQtWritesDecodesAsQtDecodesIt) {
    struct Case {
        const char* name;
        QImage::Format format;
    };
    for (const Case c : {Case{"rgb.png", QImage::Format_RGB32}, Case{"argb.png", QImage::Format_ARGB32},
                         Case{"grey.png", QImage::Format_Grayscale8}, Case{"indexed.png", QImage::Format_Indexed8},
                         Case{"rgb888.png", QImage::Format_RGB888}, Case{"deep.png", QImage::Format_RGBA64},
                         Case{"mono.png", QImage::Format_Mono}}) {
        ASSERT_TRUE(Sample(c.format).save(Path(c.name), "PNG")) << c.name;
        const QImage ours = cache.Picture(c.name);
        const QImage qts(Path(c.name));
        ASSERT_FALSE(ours.isNull()) << c.name;
        EXPECT_TRUE(SamePixels(ours, qts)) << c.name;
        // Drawn as it is: 32-bit, with alpha only when some pixel needs it.
        EXPECT_TRUE(ours.format() == QImage::Format_RGB32 || ours.format() == QImage::Format_ARGB32) << c.name;
    }
    // Other formats still open through Qt; damaged files give no picture.
    ASSERT_TRUE(Sample(QImage::Format_RGB32).save(Path("photo.jpg"), "JPG"));
    EXPECT_FALSE(cache.Picture("photo.jpg").isNull());
    QFile damaged(Path("damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    damaged.close();
    EXPECT_TRUE(cache.Picture("damaged.png").isNull());
}

TEST_F(CanvasPictures, PatternMaskAndKeyInOnePass) {
    const QImage source = Sample(QImage::Format_RGB32);
    ASSERT_TRUE(source.save(Path("picture.png")));
    QImage mask(8, 4, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(0, 0, qRgb(0, 0, 255)); // the top-left corner of the picture takes the mask's blue
    ASSERT_TRUE(mask.save(Path("mask.png")));
    const uint32_t key = 0xFF000000u | (7u * 3) << 16 | (11u * 2) << 8 | 6u; // the pixel at (3, 2)

    struct Case {
        int opacity;
        bool keyed;
        bool masked;
    };
    for (const Case c : {Case{128, true, false}, Case{200, false, false}, Case{0, true, false}, Case{255, true, false},
                         Case{255, false, true}, Case{90, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.opacity << " keyed " << c.keyed << " masked " << c.masked);
        PictureDraw draw;
        draw.file = "picture.png";
        draw.opacity = c.opacity;
        draw.colourKey = {static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
        draw.keyed = c.keyed;
        draw.mask = c.masked ? "mask.png" : "";
        const QImage prepared = cache.Prepared(draw);
        ASSERT_EQ(prepared.size(), source.size());

        QImage expected = source.convertToFormat(QImage::Format_ARGB32);
        SimulateOpacity(reinterpret_cast<uint32_t*>(expected.bits()), expected.width(), expected.height(),
                        static_cast<int>(expected.bytesPerLine() / 4), c.opacity, key);
        if (c.masked) {
            const QImage scaled = mask.scaled(expected.size());
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if ((scaled.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                        expected.setPixel(x, y, scaled.pixel(x, y) | 0xFF000000u);
        }
        if (c.keyed)
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if ((expected.pixel(x, y) | 0xFF000000u) == key)
                        expected.setPixel(x, y, 0);
        EXPECT_TRUE(SamePixels(prepared, expected));
        EXPECT_TRUE(prepared.format() == QImage::Format_RGB32 || prepared.format() == QImage::Format_ARGB32_Premultiplied)
            << prepared.format();
    }
    // An opaque picture without the key in it is drawn as decoded, not copied.
    PictureDraw plain;
    plain.file = "picture.png";
    plain.keyed = true;
    plain.colourKey = {1, 2, 3};
    EXPECT_EQ(cache.Prepared(plain).cacheKey(), cache.Picture("picture.png").cacheKey());
}

} // namespace
} // namespace quelix
