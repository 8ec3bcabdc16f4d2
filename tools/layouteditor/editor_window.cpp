#include "tools/layouteditor/editor_window.h"

#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/sibling_programs.h"
#include "tools/common/system_text.h"
#include "tools/layouteditor/canvas_view.h"
#include "tools/layouteditor/document/editor_texts.h"
#include "tools/layouteditor/document/media_copy.h"
#include "tools/layouteditor/layout_properties_dialog.h"
#include "tools/layouteditor/list_editor_dialog.h"
#include "tools/layouteditor/new_layout_dialog.h"
#include "tools/layouteditor/palette.h"
#include "tools/layouteditor/trajectory_tool_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace quelix {

namespace texts = layouteditor_texts;

namespace {

QString Text(std::string_view text) {
    QString shown = FromSystemText(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The built-in pictures of the object list panel.
QPixmap PanelPicture(const QString& kind) {
    QPixmap pixmap(50, 50);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == QLatin1String("hidden")) {
        painter.setPen(QPen(QColor(90, 90, 90), 3));
        painter.drawEllipse(8, 16, 34, 18);
        painter.drawLine(8, 42, 42, 8);
    } else if (kind == QLatin1String("undefined")) {
        painter.setPen(QPen(QColor(200, 40, 40), 3));
        painter.drawRect(6, 6, 38, 38);
        painter.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter, QStringLiteral("?"));
    } else if (kind == QLatin1String("listtxt")) {
        painter.setPen(Qt::white);
        for (int y = 10; y < 45; y += 9)
            painter.drawLine(8, y, 42, y);
    } else if (kind == QLatin1String("list")) {
        for (int y = 6; y < 45; y += 13)
            painter.fillRect(8, y, 34, 9, QColor(80, 120, 220));
    } else if (kind == QLatin1String("zone")) {
        painter.setPen(QPen(Qt::yellow, 2, Qt::DashDotLine));
        painter.drawRect(6, 10, 38, 30);
    }
    return pixmap;
}

} // namespace

void DialogPrompts::Inform(const std::string& text) {
    dialogs_.Message(parent_, MessageKind::Information, Text(texts::kMainCaption), Text(text));
}

bool DialogPrompts::Ask(const std::string& text) {
    return dialogs_.Confirm(parent_, Text(texts::kMainCaption), Text(text));
}

EditorWindow::EditorWindow(FileSystem& files, Dialogs& dialogs, QString startFolder, QWidget* parent)
    : QMainWindow(parent), files_(files), dialogs_(dialogs), promptParent_(this), prompts_(dialogs, promptParent_),
      controller_(files, prompts_), pictures_(files), startFolder_(std::move(startFolder)) {
    runDialog = [](QDialog& dialog) { return dialog.exec(); };
    setWindowTitle(Text(texts::kMainCaption));
    setObjectName(QStringLiteral("editorWindow"));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    canvas_ = new CanvasView;
    canvas_->onPress = [this](int x, int y) { OnPress(x, y); };
    canvas_->onMove = [this](int x, int y) { OnMove(x, y); };
    canvas_->onRelease = [this](int x, int y) { OnRelease(x, y); };
    scroll_ = new QScrollArea;
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll_, 1);

    auto* side = new QVBoxLayout;
    panel_ = new QListWidget;
    panel_->setObjectName(QStringLiteral("objectList"));
    panel_->setFixedWidth(190);
    panel_->setIconSize(QSize(50, 50));
    panel_->setStyleSheet(QStringLiteral("QListWidget { background: black; color: white; font-family: impact; "
                                         "font-size: 10pt; } QListWidget::item:selected { background: #303080; }"));
    for (int row = 0; row < kLayoutObjectCount; ++row)
        panel_->addItem(Text(texts::kUndefinedRow));
    connect(panel_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        controller_.SelectRow(panel_->row(item));
        SelectionChanged();
    });
    connect(panel_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int index = controller_.Rows()[static_cast<size_t>(panel_->row(item))];
        if (index >= 0)
            ToggleObject(index);
    });
    side->addWidget(panel_, 1);
    auto* increase = new QPushButton(QStringLiteral("Increase Layer"));
    auto* decrease = new QPushButton(QStringLiteral("Decrease Layer"));
    auto* showHide = new QPushButton(QStringLiteral("Show/Hide"));
    increase->setObjectName(QStringLiteral("increaseLayer"));
    decrease->setObjectName(QStringLiteral("decreaseLayer"));
    showHide->setObjectName(QStringLiteral("showHide"));
    connect(increase, &QPushButton::clicked, this, [this] {
        controller_.IncreaseLayer();
        RefreshPanel();
        Redraw();
    });
    connect(decrease, &QPushButton::clicked, this, [this] {
        controller_.DecreaseLayer();
        RefreshPanel();
        Redraw();
    });
    connect(showHide, &QPushButton::clicked, this, [this] {
        const int row = controller_.LastRow();
        if (row >= 0 && controller_.Rows()[static_cast<size_t>(row)] >= 0)
            ToggleObject(controller_.Rows()[static_cast<size_t>(row)]);
    });
    side->addWidget(increase);
    side->addWidget(decrease);
    side->addWidget(showHide);
    layout->addLayout(side);
    documentWidgets_ = {panel_, increase, decrease, showHide};
    setCentralWidget(central);

    PaletteCommands commands;
    commands.changed = [this] {
        RefreshPanel();
        Redraw();
    };
    commands.changePicture = [this](PictureSlot slot) { DefinePicture(slot); };
    commands.picture = [this](const std::string& name) {
        return pictures_.Has(name) ? pictures_.Picture(name) : QImage();
    };
    commands.changeMask = [this](bool selection) {
        if (auto chosen = ChooseFile("Png Image|*.png")) {
            controller_.SetMask(selection, *chosen);
            palette_->Fill();
            palette_->Tabs()->setCurrentIndex(kPageMask);
            Redraw();
        }
    };
    commands.importVideo = [this](bool selection) {
        const int index = controller_.Selected();
        if (index < 0)
            return;
        if (auto chosen = ChooseFile("AVI Video|*.avi")) {
            const std::string name = selection ? "selection.avi" : std::string(kLayoutObjectNames[static_cast<size_t>(index)]) + ".avi";
            CopyOutcome outcome = CopyIntoFolder(files_, *chosen, controller_.Document().folder, name);
            (void)outcome; // the copy commands report nothing
        }
    };
    commands.deleteVideo = [this](bool selection) {
        const int index = controller_.Selected();
        if (index < 0)
            return;
        const std::string name = selection ? "selection.avi" : std::string(kLayoutObjectNames[static_cast<size_t>(index)]) + ".avi";
        const std::string path = JoinPath(controller_.Document().folder, name);
        if (files_.IsFile(path) && prompts_.Ask(std::string(texts::kDeleteStart) + path + std::string(texts::kDeleteEnd)))
            files_.Remove(path);
    };
    commands.chooseTrajectory = [this] {
        if (auto chosen = ChooseFile("Trajectory|*.traj")) {
            controller_.SetTrajectoryFile(*chosen);
            palette_->Fill();
        }
    };
    commands.openListEditor = [this](bool freeMode) {
        const int index = controller_.Selected();
        if (index < 0)
            return;
        const EditorDocument& document = controller_.Document();
        ListEditorDialog dialog(document.Object(index).record, freeMode, document.resolutionX, document.resolutionY,
                                [this, freeMode](const std::string& text, bool runApply) {
                                    palette_->SetListEditorResult(text, freeMode);
                                    if (runApply)
                                        palette_->Apply();
                                },
                                this);
        runDialog(dialog);
    };
    palette_ = new Palette(controller_, dialogs_, std::move(commands), this);

    pointer_ = new QLabel(Text(texts::kPointerInitial));
    pointer_->setObjectName(QStringLiteral("pointer"));
    BuildMenus();
    for (QWidget* widget : documentWidgets_)
        widget->setEnabled(false);
    Redraw();
}

EditorWindow::~EditorWindow() {
    if (preview_) {
        // The front end goes on running; only the pipe to it ends.
        preview_->disconnect();
        if (!previewFile_.isEmpty())
            controller_.RemovePreviewFile();
    }
}

QAction* EditorWindow::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void EditorWindow::BuildMenus() {
    auto add = [this](QMenu* menu, const char* text, const char* name, auto slot) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* layoutMenu = menuBar()->addMenu(QStringLiteral("Layout"));
    QAction* newAction = add(layoutMenu, "New", "new", [this] { NewLayout(); });
    newAction->setToolTip(QStringLiteral("New Layout"));
    QAction* load = add(layoutMenu, "Load...", "load", [this] { LoadLayout(); });
    load->setToolTip(QStringLiteral("Load Layout"));
    QAction* save = add(layoutMenu, "Save...", "save", [this] { SaveLayout(); });
    save->setToolTip(QStringLiteral("Save Layout"));
    QAction* clean = add(layoutMenu, "Clean and Save...", "cleanAndSave", [this] { CleanAndSave(); });
    QAction* properties = add(layoutMenu, "Properties", "properties", [this] { LayoutProperties(); });
    properties->setToolTip(QStringLiteral("Layout properties"));
    documentActions_ = {save, clean, properties};

    QMenu* objects = menuBar()->addMenu(QStringLiteral("Objects"));
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        QAction* action = objects->addAction(FromSystemText(ObjectInfo(i).menuEntry));
        action->setCheckable(true);
        action->setObjectName(QStringLiteral("object%1").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { ToggleObject(i); });
        objectActions_[static_cast<size_t>(i)] = action;
    }
    documentActions_.append(objects->menuAction());

    QMenu* images = menuBar()->addMenu(QStringLiteral("Images"));
    imageAction_ = add(images, "Define image for selected object", "defineImage", [this] { DefinePicture(PictureSlot::Image); });
    imageAction_->setToolTip(QStringLiteral("Define Image"));
    selectionImageAction_ = add(images, "Define selection image for selected object", "defineSelectionImage",
                                [this] { DefinePicture(PictureSlot::Selection); });
    selectionImageAction_->setToolTip(QStringLiteral("Define selection image"));
    missingImageAction_ = add(images, "Define \"Missing Object\" image for selected object", "defineMissingImage",
                              [this] { DefinePicture(PictureSlot::Missing); });
    missingImageAction_->setToolTip(QStringLiteral("Define Missing Image"));
    documentActions_.append(images->menuAction());

    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    add(view, "Preview in QuelixFE Horizontal", "previewHorizontal", [this] { Preview(1); });
    add(view, "Preview in QuelixFE Vertical <--", "previewLeft", [this] { Preview(2); });
    add(view, "Preview in QuelixFE Vertical -->", "previewRight", [this] { Preview(3); });
    documentActions_.append(view->menuAction());

    QMenu* trajectory = menuBar()->addMenu(QStringLiteral("Trajectory"));
    auto syncRecorder = [this] {
        const TrajectoryRecorder::Menu state = recorder_.MenuState();
        startEdition_->setEnabled(state.start);
        stopEdition_->setEnabled(state.stop);
        saveTrajectory_->setEnabled(state.save);
        cancelTrajectory_->setEnabled(state.cancel);
        Redraw();
    };
    startEdition_ = add(trajectory, "Start Edition", "startEdition", [this, syncRecorder] {
        recorder_.Start();
        statusBar()->showMessage(Text(texts::kRecordStart));
        syncRecorder();
    });
    stopEdition_ = add(trajectory, "Stop Edition", "stopEdition", [this, syncRecorder] {
        recorder_.Stop();
        statusBar()->showMessage(Text(texts::kRecordStopped));
        syncRecorder();
    });
    saveTrajectory_ = add(trajectory, "Save Trajectory", "saveTrajectory", [this, syncRecorder] {
        auto chosen = dialogs_.SaveFile(this, QStringLiteral("Save Trajectory"), QDir::currentPath(),
                                        QtFilter(texts::kRecordedTrajectoryFilter));
        if (chosen && !chosen->isEmpty()) {
            const std::string path = ToSystemText(*chosen);
            if (files_.WriteFile(path, recorder_.Text()))
                prompts_.Inform(std::string(texts::kTrajectorySavedIn) + path);
            else
                prompts_.Inform("Cannot write " + path + ".");
        }
        recorder_.Finish();
        statusBar()->clearMessage();
        syncRecorder();
    });
    cancelTrajectory_ = add(trajectory, "Cancel", "cancelTrajectory", [this, syncRecorder] {
        recorder_.Finish();
        statusBar()->clearMessage();
        syncRecorder();
    });
    QAction* helper = add(trajectory, "Trajectory Helper Tool", "trajectoryHelper", [this] {
        TrajectoryToolDialog dialog(files_, dialogs_, this);
        runDialog(dialog);
    });
    (void)helper;
    const TrajectoryRecorder::Menu state = recorder_.MenuState();
    stopEdition_->setEnabled(state.stop);
    saveTrajectory_->setEnabled(state.save);
    cancelTrajectory_->setEnabled(state.cancel);

    QToolBar* tools = addToolBar(QStringLiteral("Layout"));
    tools->addAction(newAction);
    tools->addAction(load);
    tools->addAction(save);
    tools->addAction(properties);
    tools->addSeparator();
    tools->addWidget(pointer_);
    for (QAction* action : documentActions_)
        action->setEnabled(false);
    imageAction_->setEnabled(false);
    selectionImageAction_->setEnabled(false);
    missingImageAction_->setEnabled(false);
}

void EditorWindow::SyncAfterDocumentChange() {
    for (QAction* action : documentActions_)
        action->setEnabled(true);
    for (QWidget* widget : documentWidgets_)
        widget->setEnabled(true);
    pictures_.SetFolder(controller_.Document().folder);
    pictures_.Forget();
    palette_->ForgetFontStyles();
    pictures_.Prefetch(UsedFileNames(controller_.Document()));
    RefreshPanel();
    SelectionChanged();
}

void EditorWindow::RefreshPanel() {
    if (!controller_.HasDocument())
        return;
    const EditorDocument& document = controller_.Document();
    for (int row = 0; row < kLayoutObjectCount; ++row) {
        QListWidgetItem* item = panel_->item(row);
        const int index = controller_.Rows()[static_cast<size_t>(row)];
        if (index < 0) {
            item->setText(Text(texts::kUndefinedRow));
            item->setIcon(QIcon());
            continue;
        }
        const EditorObject& object = document.Object(index);
        item->setText(FromSystemText(ObjectInfo(index).panelLabel));
        QPixmap picture;
        if (!IsShown(object.record)) {
            picture = PanelPicture(QStringLiteral("hidden"));
        } else if (pictures_.Has(object.record.imagefilename)) {
            if (index == kKindListTxt)
                picture = PanelPicture(QStringLiteral("listtxt"));
            else if (index == kKindList)
                picture = PanelPicture(QStringLiteral("list"));
            else
                picture = QPixmap::fromImage(pictures_.Picture(object.record.imagefilename).scaled(50, 50));
        } else if (IsClickZone(index) || IsReflection(index)) {
            picture = PanelPicture(QStringLiteral("zone"));
        } else {
            picture = PanelPicture(QStringLiteral("undefined"));
        }
        item->setIcon(QIcon(picture));
        objectActions_[static_cast<size_t>(index)]->setChecked(IsShown(object.record));
    }
    if (controller_.LastRow() >= 0)
        panel_->setCurrentRow(controller_.LastRow());
}

void EditorWindow::SelectionChanged() {
    const int index = controller_.Selected();
    imageAction_->setEnabled(index >= 0 && !ObjectInfo(index).dynamic);
    selectionImageAction_->setEnabled(index >= 0 && ObjectInfo(index).hasSelection);
    missingImageAction_->setEnabled(index >= 0 && ObjectInfo(index).dynamic);
    if (controller_.LastRow() >= 0)
        panel_->setCurrentRow(controller_.LastRow());
    palette_->Fill();
    Redraw();
}

void EditorWindow::Redraw() {
    if (!controller_.HasDocument()) {
        canvas_->SetImage(QImage(640, 480, QImage::Format_RGB32));
        canvas_->Image().fill(QColor(192, 220, 192));
        return;
    }
    // The canvas keeps its picture while its size stays: a fresh one costs its pages at every redraw.
    const CanvasSize size = CanvasSizeFor(controller_.Document());
    if (canvas_->Image().size() != QSize(size.width, size.height) || canvas_->Image().format() != QImage::Format_RGB32)
        canvas_->SetImage(QImage(size.width, size.height, QImage::Format_RGB32));
    QImage& image = canvas_->Image();
    {
        QtCanvasPainter painter(image, pictures_);
        DrawCanvas(controller_.Document(), controller_.Selected(), painter, pictures_);
    }
    if (recorder_.State() != RecorderState::Idle) {
        // Recorded trajectory points: a yellow cross each.
        QPainter marks(&image);
        for (size_t i = 1; i < recorder_.Lines().size(); ++i) {
            int x = 0, y = 0;
            if (std::sscanf(recorder_.Lines()[i].c_str(), "%d,%d", &x, &y) == 2) {
                marks.fillRect(x - 1, y - 1, 2, 2, Qt::yellow);
                marks.fillRect(x - 3, y - 1, 7, 3, Qt::yellow);
                marks.fillRect(x - 1, y - 3, 3, 7, Qt::yellow);
            }
        }
    }
    canvas_->update();
}

void EditorWindow::NewLayout() {
    NewLayoutDialog dialog(dialogs_, this);
    if (runDialog(dialog) != QDialog::Accepted)
        return; // the open document stays as it was
    const QString folder = dialog.Folder();
    if (!controller_.NewLayout(ToSystemText(folder), dialog.ResolutionX(), dialog.ResolutionY()))
        return;
    SyncAfterDocumentChange();
}

void EditorWindow::LoadLayout() {
    auto chosen = dialogs_.OpenFile(this, QStringLiteral("Load Layout"), QDir::currentPath(), QtFilter(texts::kLayoutFilter));
    if (chosen && !chosen->isEmpty())
        LoadLayoutFile(*chosen);
}

void EditorWindow::LoadLayoutFile(const QString& hostPath) {
    if (!controller_.Load(ToSystemText(hostPath)))
        return;
    QDir::setCurrent(QFileInfo(hostPath).absolutePath());
    SyncAfterDocumentChange();
}

void EditorWindow::SaveLayout() {
    controller_.Save();
}

void EditorWindow::CleanAndSave() {
    controller_.CleanAndSave();
}

void EditorWindow::LayoutProperties() {
    if (!controller_.HasDocument())
        return;
    LayoutPropertiesDialog dialog(controller_, dialogs_, [this] { Redraw(); }, this);
    runDialog(dialog);
    controller_.Document().SpreadTransparentColour();
    Redraw();
}

void EditorWindow::ToggleObject(int index) {
    controller_.ToggleObject(index);
    RefreshPanel();
    SelectionChanged();
}

std::optional<std::string> EditorWindow::ChooseFile(const char* filter) {
    auto chosen = dialogs_.OpenFile(this, QStringLiteral("Open"), QDir::currentPath(), QtFilter(filter));
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    MakeLayoutFolderCurrent();
    return ToSystemText(*chosen);
}

bool EditorWindow::MakeLayoutFolderCurrent() {
    if (!controller_.HasDocument())
        return false;
    return QDir::setCurrent(FromSystemText(files_.HostPath(controller_.Document().folder)));
}

void EditorWindow::DefinePicture(PictureSlot slot) {
    if (controller_.Selected() < 0)
        return;
    if (auto chosen = ChooseFile("Png Image|*.png")) {
        if (controller_.SetPicture(slot, *chosen)) {
            palette_->Fill();
            palette_->Tabs()->setCurrentIndex(kPageImages);
        }
        RefreshPanel();
        Redraw();
    }
}

void EditorWindow::OnPress(int x, int y) {
    if (recorder_.State() != RecorderState::Idle) {
        recorder_.Click(x, y);
        Redraw();
        return;
    }
    controller_.MouseDown(x, y);
    if (controller_.Dragging() != DragMode::None)
        dragMarker_ = ObjectRect(controller_.Document().Object(controller_.Selected()).record);
}

void EditorWindow::OnMove(int x, int y) {
    pointer_->setText(Text(texts::kPointerStart) + QString::number(x) + Text(texts::kPointerMiddle) + QString::number(y) +
                      Text(texts::kPointerEnd));
    if (controller_.Dragging() == DragMode::None) {
        switch (controller_.ShapeAt(x, y)) {
        case PointerShape::Hand:
            canvas_->setCursor(Qt::PointingHandCursor);
            break;
        case PointerShape::SizeDiagonal:
            canvas_->setCursor(Qt::SizeFDiagCursor);
            break;
        default:
            canvas_->setCursor(Qt::ArrowCursor);
        }
        return;
    }
    if (!controller_.MouseMove(x, y))
        return;
    // Only the marker moves while dragging: erase the old one, draw the new one.
    const LayoutRecord& record = controller_.Document().Object(controller_.Selected()).record;
    const CanvasRect now = ObjectRect(record);
    {
        QtCanvasPainter painter(canvas_->Image(), pictures_);
        DrawSelectionMarker(dragMarker_, painter);
        DrawSelectionMarker(now, painter);
    }
    auto area = [](const CanvasRect& r) { return QRect(r.left - 8, r.top - 8, r.Width() + 16, r.Height() + 16); };
    canvas_->update(area(dragMarker_).united(area(now)));
    dragMarker_ = now;
    palette_->ShowGeometry(record);
}

void EditorWindow::OnRelease(int, int) {
    if (controller_.Dragging() == DragMode::None)
        return;
    controller_.MouseUp();
    canvas_->setCursor(Qt::ArrowCursor);
    Redraw();
}

void EditorWindow::Preview(int orientation) {
    if (!controller_.HasDocument())
        return;
    QString program = frontEndProgram;
    if (program.isEmpty())
        program = FindProgram(QStringLiteral("quelix"), SiblingSearchFolders());
    if (program.isEmpty()) {
        prompts_.Inform(std::string(texts::kPreviewNotFound));
        return;
    }
    auto path = controller_.WritePreviewFile();
    if (!path)
        return;
    QStringList arguments;
    if (orientation == 2)
        arguments << QStringLiteral("-O:2");
    else if (orientation == 3)
        arguments << QStringLiteral("-O:3");
    arguments << QStringLiteral("-preview:") + FromSystemText(*path);
    if (preview_)
        preview_->disconnect();
    preview_ = std::make_unique<QProcess>();
    previewFile_ = FromSystemText(*path);
    preview_->setProgram(QFileInfo(program).absoluteFilePath());
    preview_->setArguments(arguments);
    preview_->setWorkingDirectory(startFolder_);
    preview_->setProcessChannelMode(QProcess::SeparateChannels);
    preview_->setStandardOutputFile(QProcess::nullDevice());
    // The temporary file goes once the front end says it has read it, or when it ends.
    auto removeFile = [this] {
        if (previewFile_.isEmpty())
            return;
        controller_.RemovePreviewFile();
        previewFile_.clear();
    };
    QProcess* process = preview_.get();
    // The ready line may arrive in pieces: what came before is kept, as long as the line is.
    auto pending = std::make_shared<QByteArray>();
    connect(process, &QProcess::readyReadStandardError, this, [process, removeFile, pending] {
        const QByteArray ready(texts::kPreviewReadyLine.data(), static_cast<qsizetype>(texts::kPreviewReadyLine.size()));
        *pending += process->readAllStandardError();
        if (pending->contains(ready)) {
            removeFile();
            pending->clear();
        } else if (pending->size() > ready.size()) {
            *pending = pending->right(ready.size());
        }
    });
    connect(process, &QProcess::finished, this, [removeFile] { removeFile(); });
    connect(process, &QProcess::errorOccurred, this, [this, removeFile](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            removeFile();
            prompts_.Inform(std::string(texts::kPreviewFailed) + ToSystemText(preview_->errorString()));
        }
    });
    preview_->start();
}

} // namespace quelix
