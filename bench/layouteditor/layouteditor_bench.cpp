// Layout editor figures: loading a 39-object 1920 by 1080 layout and drawing its whole canvas (with
// the pictures decoded, and again from the picture cache), and one update of a drag (the marker
// moved, as every mouse move does). Prints medians (thread CPU time; wall time where pictures are
// decoded on several threads) and ratios to references
// measured in the same run: reading the file's bytes, and filling the canvas once.
#include "platform/disk_file_system.h"
#include "tools/layouteditor/document/canvas_renderer.h"
#include "tools/layouteditor/document/editor_controller.h"
#include "tools/layouteditor/document/png_decoder.h"
#include "tools/layouteditor/qt_canvas_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double ProcessMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// CPU time of every thread of the process, for work that uses more than this thread: on a shared
// machine wall time measures the neighbours.
template <typename Work> double MedianProcessMicroseconds(int runs, Work&& work) {
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const double start = ProcessMicroseconds();
        work(r);
        samples.push_back(ProcessMicroseconds() - start);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Wall-clock time, for work that uses more than this thread.
template <typename Work> double MedianWallMicroseconds(int runs, Work&& work) {
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work(r);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Work> double MedianMicroseconds(int runs, int perRun, Work&& work) {
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const double start = ThreadMicroseconds();
        for (int i = 0; i < perRun; ++i)
            work(i);
        samples.push_back((ThreadMicroseconds() - start) / perRun);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

class Quiet final : public quelix::EditorPrompts {
public:
    void Inform(const std::string&) override {}
    bool Ask(const std::string&) override { return true; }
};

// Gradients with noise: compressed like a photograph, so the decoder works through every filter.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) % 24);
            const int r = (x * 255 / width + noise) & 0xFF, g = (y * 255 / height + noise) & 0xFF, b = ((x + y) / 12) & 0xFF;
            row[x] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        }
    }
    return image;
}

// Every object shown, each with its own picture; the background fills the 1920 by 1080 screen.
void WriteLayout(const QString& folder) {
    quelix::EditorDocument document = quelix::NewEditorDocument(folder.toStdString(), 1920, 1080);
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i) {
        quelix::LayoutRecord& r = document.Object(i).record;
        r.visible = -1;
        r.imagefilename = "object" + std::to_string(i) + ".png";
        r.left = 40 * i;
        r.top = 20 * i;
        r.width = 320;
        r.height = 180;
        r.alpha = i % 3 == 0 ? 200 : 255;
        r.selectionfilename = "selection.png";
        r.nbitems = 12;
        r.font_sizey = 24;
        r.fontname = "DejaVu Sans";
        QImage picture(i == quelix::kKindLayout ? QSize(1920, 1080) : QSize(320, 180), QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 9, 200, 220));
        picture.save(folder + QStringLiteral("/object%1.png").arg(i));
        if (i == quelix::kKindLayout)
            PhotoLike(1920, 1080).save(folder + QStringLiteral("/photo.png"));
    }
    document.Object(quelix::kKindLayout).record.width = 1920;
    document.Object(quelix::kKindLayout).record.height = 1080;
    document.Object(quelix::kKindLayout).record.left = 0;
    document.Object(quelix::kKindLayout).record.top = 0;
    QImage selection(320, 24, QImage::Format_RGB32);
    selection.fill(Qt::yellow);
    selection.save(folder + QStringLiteral("/selection.png"));
    quelix::DiskFileSystem files("/");
    files.WriteFile(document.LayoutPath(), quelix::FormatEditorDocument(document).bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    WriteLayout(dir.path());
    quelix::DiskFileSystem files("/");
    Quiet prompts;
    const std::string path = dir.path().toStdString() + "/layout.cfg";

    const double readBytes = MedianMicroseconds(9, 5, [&](int) { files.ReadFile(path); });
    QImage fillOnly(1950, 1230, QImage::Format_RGB32);
    const double fill = MedianMicroseconds(9, 5, [&](int) { fillOnly.fill(Qt::black); });

    // Load, then draw with every picture decoded afresh: what opening a layout costs.
    auto loadAndDrawOnce = [&](int) {
        quelix::EditorController controller(files, prompts);
        controller.Load(path);
        quelix::FolderPictureCache pictures(files);
        pictures.SetFolder(controller.Document().folder);
        pictures.Prefetch(quelix::UsedFileNames(controller.Document()));
        const quelix::CanvasSize size = quelix::CanvasSizeFor(controller.Document());
        QImage image(size.width, size.height, QImage::Format_RGB32);
        quelix::QtCanvasPainter painter(image, pictures);
        quelix::DrawCanvas(controller.Document(), -1, painter, pictures);
    };
    const double loadAndDraw = MedianProcessMicroseconds(7, loadAndDrawOnce);
    const double loadAndDrawWall = MedianWallMicroseconds(7, loadAndDrawOnce);

    const double loadOnly = MedianMicroseconds(7, 1, [&](int) {
        quelix::EditorController controller(files, prompts);
        controller.Load(path);
    });
    std::vector<std::string> names;
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i)
        names.push_back("object" + std::to_string(i) + ".png");
    const double decodeOnly = MedianProcessMicroseconds(7, [&](int) {
        quelix::FolderPictureCache cache(files);
        cache.SetFolder(dir.path().toStdString());
        cache.Prefetch(names);
    });
    // A photograph-like background alone, through each decoder.
    const std::string photo = *files.ReadFile(dir.path().toStdString() + "/photo.png", quelix::ReadLimit::kPicture);
    const double photoQuick = MedianMicroseconds(7, 1, [&](int) {
        quelix::DecodedPicture decoded;
        quelix::DecodePng(photo, decoded);
    });
    const double photoGeneral = MedianMicroseconds(7, 1, [&](int) {
        QImage decoded;
        decoded.loadFromData(reinterpret_cast<const uchar*>(photo.data()), static_cast<int>(photo.size()));
    });
    // The first draw after decoding also prepares every picture (opacity pattern, colour key).
    double firstDrawTotal = 0;
    const double firstDraw = MedianProcessMicroseconds(7, [&](int) {
        quelix::EditorController loaded(files, prompts);
        loaded.Load(path);
        quelix::FolderPictureCache cache(files);
        cache.SetFolder(loaded.Document().folder);
        cache.Prefetch(quelix::UsedFileNames(loaded.Document()));
        const quelix::CanvasSize canvasSize = quelix::CanvasSizeFor(loaded.Document());
        QImage target(canvasSize.width, canvasSize.height, QImage::Format_RGB32);
        const double start = ProcessMicroseconds();
        quelix::QtCanvasPainter painter(target, cache);
        quelix::DrawCanvas(loaded.Document(), -1, painter, cache);
        firstDrawTotal += ProcessMicroseconds() - start;
    });
    (void)firstDraw;
    // Reference: the same pictures through Qt's general decoder, one after the other.
    std::vector<std::string> pictureBytes;
    for (const std::string& name : names)
        pictureBytes.push_back(*files.ReadFile(dir.path().toStdString() + "/" + name, quelix::ReadLimit::kPicture));
    const double generalDecode = MedianMicroseconds(7, 1, [&](int) {
        for (const std::string& bytes : pictureBytes) {
            QImage decoded;
            decoded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
        }
    });

    quelix::EditorController controller(files, prompts);
    controller.Load(path);
    quelix::FolderPictureCache pictures(files);
    pictures.SetFolder(controller.Document().folder);
    const quelix::CanvasSize size = quelix::CanvasSizeFor(controller.Document());
    QImage image(size.width, size.height, QImage::Format_RGB32);
    const double redraw = MedianMicroseconds(7, 3, [&](int) {
        quelix::QtCanvasPainter painter(image, pictures);
        quelix::DrawCanvas(controller.Document(), 5, painter, pictures);
    });

    // A drag: each mouse move moves the object and the marker (erased and drawn again).
    controller.SelectObject(5);
    const quelix::LayoutRecord& dragged = controller.Document().Object(5).record;
    controller.MouseDown(dragged.left + 100, dragged.top + 90);
    quelix::CanvasRect marker = quelix::ObjectRect(dragged);
    const double dragUpdate = MedianMicroseconds(9, 50, [&](int i) {
        controller.MouseMove(300 + i % 200, 300 + i % 100);
        const quelix::CanvasRect now = quelix::ObjectRect(dragged);
        quelix::QtCanvasPainter painter(image, pictures);
        quelix::DrawSelectionMarker(marker, painter);
        quelix::DrawSelectionMarker(now, painter);
        marker = now;
    });
    controller.MouseUp();

    std::printf("layout editor, 39 objects at 1920x1080 (CPU time, medians)\n");
    std::printf("  reference: read the layout file        %9.1f us\n", readBytes);
    std::printf("  reference: fill the canvas once        %9.1f us\n", fill);
    std::printf("  reference: Qt's decoder, 39 pictures   %9.1f us\n", generalDecode);
    std::printf("  load and draw, pictures decoded        %9.1f us  (%.1fx file read, budget 50000 us; all threads)\n",
                loadAndDraw, loadAndDraw / readBytes);
    std::printf("    the same in wall time                %9.1f us  (%u threads at most; grows with the machine's load)\n",
                loadAndDrawWall, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::printf("    of which loading the document        %9.1f us\n", loadOnly);
    std::printf("    of which decoding the 39 pictures    %9.1f us  (%.2fx Qt's decoder; all threads)\n", decodeOnly,
                decodeOnly / generalDecode);
    std::printf("  photograph-like 1920x1080 background   %9.1f us  (%.2fx Qt's decoder, %.1f us; %zu bytes)\n", photoQuick,
                photoQuick / photoGeneral, photoGeneral, photo.size());
    std::printf("    of which the first draw              %9.1f us  (mean; prepares the pictures)\n", firstDrawTotal / 7);
    std::printf("  full redraw from the picture cache     %9.1f us  (%.1fx canvas fill)\n", redraw, redraw / fill);
    std::printf("  one drag update (move and marker)      %9.1f us  (%.1fx canvas fill, budget 16000 us)\n", dragUpdate,
                dragUpdate / fill);
    std::printf("  full redraw per drag update would be   %9.1f us\n", redraw);
    return 0;
}
