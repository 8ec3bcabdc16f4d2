#pragma once
// "Quelix Front End / Layout Editor v0.19": the canvas, the object list panel, the layer buttons and
// the menus "Layout", "Objects", "Images", "View" and "Trajectory"; the palette beside it.
#include "tools/layouteditor/document/editor_controller.h"
#include "tools/layouteditor/document/trajectory_recorder.h"
#include "tools/layouteditor/qt_canvas_painter.h"

#include <QMainWindow>
#include <QProcess>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;

namespace quelix {

class CanvasView;
class Dialogs;
class NewLayoutDialog;
class Palette;

class DialogPrompts final : public EditorPrompts {
public:
    DialogPrompts(Dialogs& dialogs, QWidget*& parent) : dialogs_(dialogs), parent_(parent) {}
    void Inform(const std::string& text) override;
    bool Ask(const std::string& text) override;

private:
    Dialogs& dialogs_;
    QWidget*& parent_;
};

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // files: the disk (absolute host paths); startFolder: where the front end is started from.
    EditorWindow(FileSystem& files, Dialogs& dialogs, QString startFolder, QWidget* parent = nullptr);
    ~EditorWindow() override;

    EditorController& Controller() { return controller_; }
    Palette* PaletteWindow() const { return palette_; }
    CanvasView* Canvas() const { return canvas_; }
    QListWidget* Panel() const { return panel_; }
    QLabel* PointerLabel() const { return pointer_; }
    QAction* Action(const QString& objectName) const;
    QAction* ObjectAction(int index) const { return objectActions_[static_cast<size_t>(index)]; }

    // How modal dialogs run: exec() normally; tests fill and accept them instead.
    std::function<int(QDialog&)> runDialog;

    // Commands (menus, tool bar, buttons).
    void NewLayout();
    void LoadLayout();
    void LoadLayoutFile(const QString& hostPath);
    void SaveLayout();
    void CleanAndSave();
    void LayoutProperties();
    void ToggleObject(int index);
    void DefinePicture(PictureSlot slot);
    void Preview(int orientation); // 1 horizontal, 2 and 3 vertical
    void Redraw();

    // The front end program started by Preview (absolute path); found beside the editor or on PATH.
    QString frontEndProgram;
    QProcess* PreviewProcess() const { return preview_.get(); }

private:
    void BuildMenus();
    void RefreshPanel();
    void SyncAfterDocumentChange();
    void SelectionChanged();
    void OnPress(int x, int y);
    void OnMove(int x, int y);
    void OnRelease(int x, int y);
    std::optional<std::string> ChooseFile(const char* filter);
    bool MakeLayoutFolderCurrent();

    FileSystem& files_;
    Dialogs& dialogs_;
    QWidget* promptParent_ = nullptr;
    DialogPrompts prompts_;
    EditorController controller_;
    FolderPictureCache pictures_;
    TrajectoryRecorder recorder_;
    QString startFolder_;
    CanvasView* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QListWidget* panel_ = nullptr;
    QLabel* pointer_ = nullptr;
    Palette* palette_ = nullptr;
    std::array<QAction*, kLayoutObjectCount> objectActions_{};
    QList<QAction*> documentActions_;
    QList<QWidget*> documentWidgets_;
    QAction *imageAction_ = nullptr, *selectionImageAction_ = nullptr, *missingImageAction_ = nullptr;
    QAction *startEdition_ = nullptr, *stopEdition_ = nullptr, *saveTrajectory_ = nullptr, *cancelTrajectory_ = nullptr;
    CanvasRect dragMarker_{};
    std::unique_ptr<QProcess> preview_;
    QString previewFile_;
};

} // namespace quelix
