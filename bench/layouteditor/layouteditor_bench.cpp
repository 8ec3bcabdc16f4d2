// Layout editor figures: loading a 39-object 1920 by 1080 layout and drawing its whole canvas (with
// the pictures decoded, and again from the picture cache), and one update of a drag (the marker
// moved, as every mouse move does). Prints medians (thread CPU time; wall time where pictures are
// decoded on several threads) and ratios to references
// measured in the same run: reading the file's bytes, and filling the canvas once.
#include "platform/disk_file_system.h"
#include "tools/layouteditor/document/canvas_renderer.h"
#include "tools/layouteditor/document/editor_controller.h"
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
    const double loadAndDraw = MedianWallMicroseconds(7, [&](int) {
        quelix::EditorController controller(files, prompts);
        controller.Load(path);
        quelix::FolderPictureCache pictures(files);
        pictures.SetFolder(controller.Document().folder);
        pictures.Prefetch(quelix::UsedFileNames(controller.Document()));
        const quelix::CanvasSize size = quelix::CanvasSizeFor(controller.Document());
        QImage image(size.width, size.height, QImage::Format_RGB32);
        quelix::QtCanvasPainter painter(image, pictures);
        quelix::DrawCanvas(controller.Document(), -1, painter, pictures);
    });

    const double loadOnly = MedianMicroseconds(7, 1, [&](int) {
        quelix::EditorController controller(files, prompts);
        controller.Load(path);
    });
    std::vector<std::string> names;
    for (int i = 0; i < quelix::kLayoutObjectCount; ++i)
        names.push_back("object" + std::to_string(i) + ".png");
    const double decodeOnly = MedianWallMicroseconds(7, [&](int) {
        quelix::FolderPictureCache cache(files);
        cache.SetFolder(dir.path().toStdString());
        cache.Prefetch(names);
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

    std::printf("layout editor, 39 objects at 1920x1080 (thread CPU time, medians)\n");
    std::printf("  reference: read the layout file        %9.1f us\n", readBytes);
    std::printf("  reference: fill the canvas once        %9.1f us\n", fill);
    std::printf("  load and draw, pictures decoded (wall) %9.1f us  (%.1fx file read, budget 50000 us)\n", loadAndDraw,
                loadAndDraw / readBytes);
    std::printf("    of which loading the document        %9.1f us\n", loadOnly);
    std::printf("    of which decoding the 39 pictures    %9.1f us  (wall, %u threads at most)\n", decodeOnly,
                std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::printf("  full redraw from the picture cache     %9.1f us  (%.1fx canvas fill)\n", redraw, redraw / fill);
    std::printf("  one drag update (move and marker)      %9.1f us  (%.1fx canvas fill, budget 16000 us)\n", dragUpdate,
                dragUpdate / fill);
    std::printf("  full redraw per drag update would be   %9.1f us\n", redraw);
    return 0;
}
