// The editor's window offscreen: a layout made through the widgets is read back by the front end's
// reader exactly as set; the palette's pages, Apply, the mask/scrolling rule, dragging, properties.
#include "tools/layouteditor/editor_window.h"

#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_sub_formats.h"
#include "platform/disk_file_system.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/layouteditor/canvas_view.h"
#include "tools/layouteditor/document/editor_texts.h"
#include "tools/layouteditor/layout_properties_dialog.h"
#include "tools/layouteditor/list_editor_dialog.h"
#include "tools/layouteditor/new_layout_dialog.h"
#include "tools/layouteditor/palette.h"
#include "tools/layouteditor/trajectory_tool_dialog.h"
#include "../common/wait_until.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace quelix {
namespace {

namespace texts = layouteditor_texts;

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        files_ = std::make_unique<DiskFileSystem>(dir_.path().toStdString());
        window_ = std::make_unique<EditorWindow>(*files_, dialogs_, dir_.path());
        window_->show();
    }
    // "New" with the dialog filled and accepted (or cancelled).
    void New(int x, int y, bool accept = true) {
        window_->runDialog = [&](QDialog& dialog) {
            auto* newDialog = dynamic_cast<NewLayoutDialog*>(&dialog);
            EXPECT_NE(newDialog, nullptr);
            newDialog->SetFolder(dir_.path());
            newDialog->SetResolution(x, y);
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        window_->Action(QStringLiteral("new"))->trigger();
    }
    template <typename T> T* Palette(const char* name) {
        T* widget = window_->PaletteWindow()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* button) { QTest::mouseClick(Palette<QPushButton>(button), Qt::LeftButton); }
    LayoutRecord& Object(int index) { return window_->Controller().Document().Object(index).record; }
    QByteArray LayoutBytes() {
        QFile file(dir_.filePath(QStringLiteral("layout.cfg")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<DiskFileSystem> files_;
    std::unique_ptr<EditorWindow> window_;
};

TEST_F(EditorWindowTest, ALayoutMadeThroughTheWidgetsReadsBackAsSet) {
    New(1920, 1080);
    ASSERT_TRUE(window_->Controller().HasDocument());
    EXPECT_TRUE(window_->Action(QStringLiteral("save"))->isEnabled());

    window_->ObjectAction(kKindListTxt)->trigger();
    EXPECT_EQ(window_->PaletteWindow()->windowTitle(), QStringLiteral("Properties for : listtxt"));
    EXPECT_TRUE(window_->PaletteWindow()->PageShown(kPageListEditor));
    EXPECT_FALSE(window_->PaletteWindow()->PageShown(kPageTrajectory));
    Palette<QSpinBox>("x")->setValue(150);
    Palette<QSpinBox>("y")->setValue(90);
    Palette<QSpinBox>("nbItems")->setValue(8);
    Palette<QComboBox>("alignment")->setCurrentIndex(2);
    Click("applyGeneral");

    window_->ObjectAction(kKindSnap)->trigger();
    Palette<QSpinBox>("alpha")->setValue(128);
    Click("applyEffect");
    Palette<QCheckBox>("mirrored")->setChecked(true);

    window_->ObjectAction(kKindClickZone1)->trigger();
    Palette<QComboBox>("action")->setCurrentIndex(2);

    window_->ObjectAction(kKindImage1)->trigger();
    Palette<QCheckBox>("useTrajectory")->setChecked(true);
    Palette<QSpinBox>("moveEach")->setValue(40);
    QTemporaryDir elsewhere;
    QFile trajectory(elsewhere.filePath(QStringLiteral("Path.traj")));
    ASSERT_TRUE(trajectory.open(QIODevice::WriteOnly));
    trajectory.write("//x,y,width,height,layersX\r\n10,20,0,0,-1;\r\n30,40,0,0,-1;\r\n");
    trajectory.close();
    dialogs_.Expect(trajectory.fileName());
    Click("chooseTrajectory");
    EXPECT_EQ(Palette<QLineEdit>("trajectoryFile")->text(), QStringLiteral("Path.traj"));

    dialogs_.Expect(true);
    window_->Action(QStringLiteral("save"))->trigger();
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(texts::kDone));
    const QByteArray bytes = LayoutBytes();
    ASSERT_FALSE(bytes.isEmpty());

    LayoutText text;
    LayoutDocument read;
    LayoutReadContext context;
    context.files = files_.get();
    context.layoutFolder = dir_.path().toStdString();
    ReadLayoutBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), text, read, context);
    EXPECT_EQ(text.kind, LayoutFileKind::ObjectFormat);
    EXPECT_EQ(read.globals.resolutionx, 1920);
    EXPECT_EQ(read.globals.resolutiony, 1080);
    EXPECT_EQ(read.objects[kKindListTxt].left, 150);
    EXPECT_EQ(read.objects[kKindListTxt].top, 90);
    EXPECT_EQ(read.objects[kKindListTxt].nbitems, 8);
    EXPECT_EQ(read.objects[kKindListTxt].textalign, "CENTER");
    EXPECT_EQ(read.objects[kKindListTxt].visible, -1);
    EXPECT_EQ(read.objects[kKindList].visible, 0);
    EXPECT_EQ(read.objects[kKindSnap].alpha, 128);
    EXPECT_EQ(read.objects[kKindSnap].mirrored, -1);
    EXPECT_EQ(read.objects[kKindClickZone1].action, "NEXTPAGE");
    EXPECT_EQ(read.objects[kKindImage1].usetrajectory, -1);
    EXPECT_EQ(read.objects[kKindImage1].trajectorydelay, 40);
    EXPECT_EQ(read.objects[kKindImage1].trajectoryfile, "Path.traj");
    ASSERT_EQ(read.objects[kKindImage1].trajectoryPoints.size(), 2u);
    EXPECT_EQ(read.objects[kKindImage1].trajectoryPoints[1].x, 30);
    EXPECT_EQ(read.objects[kKindLayout].width, 640);
    // The draw list holds the shown objects only.
    EXPECT_EQ(read.drawList.size(), 4u);
}

TEST_F(EditorWindowTest, NewCancelledKeepsTheOpenDocument) {
    New(800, 600);
    New(1024, 768, false);
    EXPECT_EQ(window_->Controller().Document().resolutionX, 800);
}

TEST_F(EditorWindowTest, PanelRowsSelectAndHiddenObjectsSelectNothing) {
    New(640, 480);
    QListWidget* panel = window_->Panel();
    EXPECT_EQ(panel->item(0)->text(), QStringLiteral("snap"));
    EXPECT_EQ(panel->item(10)->text(), QStringLiteral("Layout/Video"));
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(panel->item(3)).center());
    EXPECT_EQ(window_->PaletteWindow()->windowTitle(), QString::fromUtf8(texts::kNoObjectSelected));
    // Double-click shows it and selects it.
    QTest::mouseDClick(panel->viewport(), Qt::LeftButton, {}, panel->visualItemRect(panel->item(3)).center());
    EXPECT_EQ(window_->Controller().Selected(), kKindMarquee);
    EXPECT_TRUE(window_->ObjectAction(kKindMarquee)->isChecked());
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("increaseLayer")), Qt::LeftButton);
    EXPECT_EQ(Object(kKindMarquee).layer, 4);
    EXPECT_EQ(panel->item(4)->text(), QStringLiteral("marquee"));
    EXPECT_EQ(panel->currentRow(), 4);
}

TEST_F(EditorWindowTest, DraggingMovesTheObjectAndTheFieldsFollow) {
    New(640, 480);
    window_->ObjectAction(kKindCustom0)->trigger(); // at 100, 100, 100 by 100
    CanvasView* canvas = window_->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 140), QPointF(170, 140), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &move);
    EXPECT_EQ(Palette<QSpinBox>("x")->value(), 120);
    EXPECT_EQ(Palette<QSpinBox>("y")->value(), 90);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(170, 140));
    EXPECT_EQ(Object(kKindCustom0).left, 120);
    EXPECT_EQ(window_->PointerLabel()->text(), QStringLiteral("( 170 , 140 )"));
}

TEST_F(EditorWindowTest, MaskAndScrollingExcludeEachOther) {
    New(640, 480);
    window_->ObjectAction(kKindImage1)->trigger();
    Palette<QSpinBox>("speed")->setValue(3);
    Palette<QCheckBox>("useImageMask")->setChecked(true);
    EXPECT_FALSE(Palette<QCheckBox>("useImageMask")->isChecked());
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(texts::kMaskWithScrolling));
    Palette<QSpinBox>("speed")->setValue(0);
    Palette<QCheckBox>("useImageMask")->setChecked(true);
    Palette<QSpinBox>("speed")->setValue(2);
    EXPECT_FALSE(Palette<QCheckBox>("useImageMask")->isChecked());
    EXPECT_EQ(dialogs_.MessageTexts().last(), QString::fromUtf8(texts::kScrollingWithMask));
}

// The row choosers of the Font and Effects pages list "Game Name 0" to "Game Name <nbitems>".
TEST_F(EditorWindowTest, RowChoosersListOneEntryMoreThanTheItems) {
    New(640, 480);
    struct Case {
        int nbItems;
        int entries;
        bool fromFile; // beyond what the field takes: as a hand-edited file gives it
    };
    window_->ObjectAction(kKindList)->trigger();
    QTabWidget* pages = window_->PaletteWindow()->Tabs();
    for (const Case c : {Case{5, 6, false}, Case{0, 1, false}, Case{100, 101, false}, Case{255, 255, true},
                         Case{300, 255, true}}) {
        pages->setCurrentIndex(kPageGeneral);
        if (c.fromFile) {
            Object(kKindList).nbitems = c.nbItems;
            window_->PaletteWindow()->Fill();
        } else {
            Palette<QSpinBox>("nbItems")->setValue(c.nbItems);
        }
        Click("applyGeneral");
        pages->setCurrentIndex(kPageEffects);
        auto* alphaRow = Palette<QComboBox>("alphaRow");
        ASSERT_EQ(alphaRow->count(), c.entries) << c.nbItems;
        EXPECT_EQ(alphaRow->itemText(0), QStringLiteral("Game Name 0"));
        EXPECT_GE(alphaRow->currentIndex(), 0) << c.nbItems; // never blank
        EXPECT_EQ(alphaRow->itemText(c.entries - 1), QStringLiteral("Game Name %1").arg(c.entries - 1));
    }
}

TEST_F(EditorWindowTest, PerRowFontChangesOnlyTheChosenRow) {
    New(640, 480);
    window_->ObjectAction(kKindListTxt)->trigger();
    Palette<QSpinBox>("nbItems")->setValue(3);
    Click("applyGeneral");
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageFont);
    auto* perRow = Palette<QCheckBox>("perRowFont");
    auto* row = Palette<QComboBox>("fontRow");
    ASSERT_EQ(row->count(), 4);
    perRow->setChecked(true);
    EXPECT_TRUE(IsOn(Object(kKindListTxt).listfontdef));
    EXPECT_EQ(row->currentIndex(), 0); // a row is chosen at once
    row->setCurrentIndex(2);
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(30);
    dialogs_.Expect(chosen);
    Click("changeFont");
    dialogs_.Expect(QColor(255, 0, 0));
    Click("changeColour");
    const std::vector<ListRowFont> rows = ParseListFontDefinitions(Object(kKindListTxt).listfontdefinitions);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].face, "DejaVu Sans");
    EXPECT_EQ(rows[2].sizeX, 30);
    EXPECT_EQ(rows[2].colour, 0x0000FF); // red as a Windows colour
    for (size_t i : {size_t{0}, size_t{1}, size_t{3}}) {
        EXPECT_EQ(rows[i].face, "Arial") << i;
        EXPECT_EQ(rows[i].colour, 0xFFFFFF) << i;
    }
    // The object's own font is untouched.
    EXPECT_NE(Object(kKindListTxt).fontname, "DejaVu Sans");
}

// The row chooser names a row as soon as a list is selected, and the sample shows the font that
// applies: the list's own while per-row fonts are off, the chosen row's while they are on.
TEST_F(EditorWindowTest, FontRowChooserShowsARowAndItsFontAtOnce) {
    struct Case {
        bool perRowInFile;
        const char* face;     // shown at once
        const char* rowOneFace; // shown after choosing row 1
        int pixels;
    };
    for (const Case c : {Case{false, "List Face", "List Face", 30}, Case{true, "Row Zero Face", "Row One Face", 18}}) {
        window_ = std::make_unique<EditorWindow>(*files_, dialogs_, dir_.path()); // a chooser never used
        window_->show();
        New(640, 480);
        LayoutRecord& list = Object(kKindListTxt);
        list.nbitems = 3;
        list.fontname = "List Face";
        list.font_sizex = 22;
        list.font_sizey = 30;
        list.listfontdef = FlagValue(c.perRowInFile);
        list.listfontdefinitions = "14,18,255,Row Zero Face;16,20,65280,Row One Face;";
        window_->ObjectAction(kKindListTxt)->trigger();
        window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageFont);
        auto* row = Palette<QComboBox>("fontRow");
        auto* sample = Palette<QLabel>("fontSample");
        EXPECT_EQ(row->currentIndex(), 0) << c.face;
        EXPECT_EQ(row->currentText(), QStringLiteral("Game Name 0")) << c.face;
        EXPECT_EQ(Palette<QCheckBox>("perRowFont")->isChecked(), c.perRowInFile);
        EXPECT_EQ(sample->font().family(), QString::fromLatin1(c.face));
        EXPECT_EQ(sample->font().pixelSize(), c.pixels) << c.face;
        row->setCurrentIndex(1);
        EXPECT_EQ(sample->font().family(), QString::fromLatin1(c.rowOneFace));
    }
    // Fewer rows than the chosen one: the chooser falls back to the first row, never to blank.
    Palette<QSpinBox>("nbItems")->setValue(0);
    Click("applyGeneral");
    EXPECT_EQ(Palette<QComboBox>("fontRow")->currentIndex(), 0);
}

TEST_F(EditorWindowTest, PerRowAlphaSetsTheChosenRowOnApply) {
    New(640, 480);
    window_->ObjectAction(kKindList)->trigger();
    Palette<QSpinBox>("nbItems")->setValue(4);
    Click("applyGeneral");
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageEffects);
    const int32_t alpha = Object(kKindList).alpha;
    Palette<QCheckBox>("perRowAlpha")->setChecked(true);
    EXPECT_TRUE(IsOn(Object(kKindList).listalphadef));
    Palette<QComboBox>("alphaRow")->setCurrentIndex(3);
    Palette<QSpinBox>("alpha")->setValue(100);
    Click("applyEffect");
    const std::vector<int32_t> rows = ParseListAlphaDefinitions(Object(kKindList).listalphadefinitions);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], 100);
    EXPECT_EQ(Object(kKindList).alpha, alpha); // the object's opacity stays
}

TEST_F(EditorWindowTest, QuestionMarksShowTheirQuickHelp) {
    New(640, 480);
    struct Case {
        int object;
        PalettePage page;
        const char* button;
        std::string_view text;
    };
    const Case cases[] = {
        {kKindImage1, kPageImages, "videoHelp", texts::kVideoHelp},
        {kKindImage1, kPageEffects, "alphaHelp", texts::kAlphaHelp},
        {kKindImage1, kPageMask, "maskHelp", texts::kMaskHelp},
        {kKindList, kPageListEditor, "listEditorHelp", texts::kListEditorHelp},
        {kKindList, kPageImages, "selectionVideoHelp", texts::kVideoHelp},
    };
    for (const Case& c : cases) {
        if (window_->Controller().Selected() != c.object)
            window_->ObjectAction(c.object)->trigger();
        window_->PaletteWindow()->Tabs()->setCurrentIndex(c.page);
        Click(c.button);
        ASSERT_FALSE(dialogs_.calls.empty()) << c.button;
        EXPECT_EQ(dialogs_.calls.back().caption, QStringLiteral("Quick Help")) << c.button;
        EXPECT_EQ(dialogs_.calls.back().text, QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())))
            << c.button;
    }
}

TEST_F(EditorWindowTest, PalettePreviewsShowTheObjectsPictures) {
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(source.filePath(QStringLiteral("red.png"))));
    New(640, 480);
    Object(kKindImage1 + 1).imagefilename = "missing.png";
    window_->ObjectAction(kKindImage1)->trigger();
    auto* preview = Palette<QLabel>("previewImage");
    auto* selection = Palette<QLabel>("previewSelection");
    auto* mask = Palette<QLabel>("previewImageMask");
    ASSERT_TRUE(preview && selection && mask);
    dialogs_.Expect(source.filePath(QStringLiteral("red.png")));
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageImages);
    Click("changeImage");
    ASSERT_FALSE(preview->pixmap().isNull());
    EXPECT_EQ(preview->pixmap().width(), 94); // scaled to fit, proportions kept
    EXPECT_EQ(preview->pixmap().height(), 47);
    EXPECT_EQ(preview->pixmap().toImage().pixelColor(47, 23), QColor(Qt::red));
    EXPECT_TRUE(selection->pixmap().isNull());
    EXPECT_TRUE(mask->pixmap().isNull());
    dialogs_.Expect(source.filePath(QStringLiteral("red.png")));
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageMask);
    Click("changeImageMask");
    EXPECT_FALSE(mask->pixmap().isNull());
    // A picture that is not in the folder shows nothing.
    window_->ObjectAction(kKindImage1 + 1)->trigger();
    EXPECT_EQ(window_->Controller().Selected(), kKindImage1 + 1);
    EXPECT_TRUE(preview->pixmap().isNull());
}

// The layout file has no key for a font's style: it lives in the editor, per object and per row, and
// shows in the sample until another document is opened.
TEST_F(EditorWindowTest, FontStylesShowInTheSampleAndStayWithTheirFont) {
    New(640, 480);
    window_->ObjectAction(kKindListTxt)->trigger();
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageFont);
    auto* sample = Palette<QLabel>("fontSample");
    auto* hint = Palette<QLabel>("fontRowHint");
    EXPECT_TRUE(hint->isHidden());
    QFont boldItalic(QStringLiteral("DejaVu Sans"));
    boldItalic.setPointSize(20);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    dialogs_.Expect(boldItalic);
    Click("changeFont");
    EXPECT_TRUE(sample->font().bold());
    EXPECT_TRUE(sample->font().italic());
    // A row has a style of its own; the object's comes back when per-row fonts are off.
    Palette<QCheckBox>("perRowFont")->setChecked(true);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_FALSE(sample->font().bold());
    QFont underlined(QStringLiteral("DejaVu Sans"));
    underlined.setPointSize(12);
    underlined.setUnderline(true);
    dialogs_.Expect(underlined);
    Click("changeFont");
    EXPECT_TRUE(sample->font().underline());
    EXPECT_FALSE(sample->font().bold());
    Palette<QCheckBox>("perRowFont")->setChecked(false);
    EXPECT_TRUE(hint->isHidden());
    EXPECT_TRUE(sample->font().bold());
    EXPECT_FALSE(sample->font().underline());
    // Cancelled: the style stays.
    dialogs_.Expect(ScriptedDialogs::Cancel{});
    Click("changeFont");
    EXPECT_TRUE(sample->font().bold());
    // Another document forgets the styles.
    New(640, 480);
    window_->ObjectAction(kKindListTxt)->trigger();
    EXPECT_FALSE(sample->font().bold());
}

TEST_F(EditorWindowTest, PropertiesKeepALargeResolution) {
    New(2560, 1440);
    window_->runDialog = [](QDialog& dialog) {
        auto* properties = dynamic_cast<LayoutPropertiesDialog*>(&dialog);
        EXPECT_NE(properties, nullptr);
        properties->Apply();
        return int(QDialog::Accepted);
    };
    window_->Action(QStringLiteral("properties"))->trigger();
    EXPECT_EQ(window_->Controller().Document().resolutionX, 2560);
    EXPECT_EQ(window_->Controller().Document().resolutionY, 1440);
}

TEST_F(EditorWindowTest, NbItemsTakesZeroToAHundredAndKeepsAFilesLargerValue) {
    New(640, 480);
    window_->ObjectAction(kKindListTxt)->trigger();
    auto* items = Palette<QSpinBox>("nbItems");
    struct Case {
        int typed, kept;
    };
    for (const Case c : {Case{150, 100}, Case{100, 100}, Case{-3, 0}, Case{0, 0}, Case{42, 42}}) {
        items->setValue(c.typed);
        Click("applyGeneral");
        EXPECT_EQ(Object(kKindListTxt).nbitems, c.kept) << c.typed;
    }
    // A hand-edited file's 200 rows survive Apply; the next object's field is back to 0 to 100.
    Object(kKindList).nbitems = 200;
    window_->ObjectAction(kKindList)->trigger();
    EXPECT_EQ(items->value(), 200);
    Click("applyGeneral");
    EXPECT_EQ(Object(kKindList).nbitems, 200);
    window_->ObjectAction(kKindListTxt)->trigger();
    items->setValue(150);
    EXPECT_EQ(items->value(), 100);
}

TEST_F(EditorWindowTest, SelectionAndVideoControlsShowOnlyForObjectsThatHaveThem) {
    New(640, 480);
    struct Case {
        int object;
        bool selection, video;
    };
    const char* selectionControls[] = {"changeSelection", "importSelectionVideo", "selectionVideoHelp",
                                       "changeSelectionMask", "useSelectionMask", "previewSelection",
                                       "previewSelectionMask"};
    const char* videoControls[] = {"importVideo", "deleteVideo", "videoHelp", "videoSound"};
    for (const Case c : {Case{kKindListTxt, true, false}, Case{kKindList, true, false}, Case{kKindLayout, false, true},
                         Case{kKindImage1 + 2, false, true}, Case{kKindSnap, false, false}}) {
        window_->ObjectAction(c.object)->trigger();
        for (const char* name : selectionControls)
            EXPECT_EQ(Palette<QWidget>(name)->isHidden(), !c.selection) << name << " of " << c.object;
        for (const char* name : videoControls)
            EXPECT_EQ(Palette<QWidget>(name)->isHidden(), !c.video) << name << " of " << c.object;
    }
}

// The replication count reads as one sentence: caption, field, then "times." on the same line.
TEST_F(EditorWindowTest, ReplicationFieldReadsAsASentence) {
    New(640, 480);
    window_->ObjectAction(kKindImage1)->trigger();
    window_->PaletteWindow()->show();
    window_->PaletteWindow()->Tabs()->setCurrentIndex(kPageTrajectory);
    QCoreApplication::processEvents();
    auto* field = Palette<QSpinBox>("replication");
    auto* times = Palette<QLabel>("replicationTimes");
    ASSERT_TRUE(field && times);
    EXPECT_EQ(times->text(), QStringLiteral("times."));
    ASSERT_TRUE(times->isVisible());
    ASSERT_EQ(times->parentWidget(), field->parentWidget());
    const QRect f = field->geometry();
    const QRect t = times->geometry();
    EXPECT_GE(t.left(), f.right()); // after the field ...
    EXPECT_LT(t.top(), f.bottom()); // ... on its line
    EXPECT_GT(t.bottom(), f.top());
    // The caption before the field is still its own.
    bool caption = false;
    for (const QLabel* label : window_->PaletteWindow()->findChildren<QLabel*>())
        caption = caption || (label->text() == QStringLiteral("the object is Replicated :") && label->isVisible());
    EXPECT_TRUE(caption);
    field->setValue(4);
    EXPECT_EQ(Object(kKindImage1).trajectoryreplication, 4);
}

TEST_F(EditorWindowTest, AFailedLoadLeavesTheOpenLayout) {
    New(640, 480);
    window_->ObjectAction(kKindSnap)->trigger();
    QFile bad(dir_.filePath(QStringLiteral("bad.cfg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("ZVK=01QLX\r\n\x01\x02\x03\r\n");
    bad.close();
    window_->LoadLayoutFile(dir_.filePath(QStringLiteral("bad.cfg")));
    EXPECT_TRUE(dialogs_.MessageTexts().last().startsWith(QString::fromUtf8(texts::kLoadFailed)));
    EXPECT_TRUE(IsShown(Object(kKindSnap)));
    EXPECT_EQ(window_->Controller().Selected(), kKindSnap);
}

TEST_F(EditorWindowTest, ListEditorWritesThePositionsThatApplyStores) {
    New(640, 480);
    window_->ObjectAction(kKindList)->trigger();
    window_->runDialog = [](QDialog& dialog) {
        auto* editor = dynamic_cast<ListEditorDialog*>(&dialog);
        EXPECT_NE(editor, nullptr);
        editor->Model().Select(0);
        editor->Perform(); // the first shape: every item the size of item 0
        editor->Model().Items()[1].x = 77;
        editor->ApplyAndClose();
        return int(QDialog::Accepted);
    };
    Click("freeModeEditor");
    EXPECT_EQ(Object(kKindList).listitemspositions, ""); // only Apply changes the object
    Palette<QRadioButton>("freeMode")->setChecked(true);
    Click("applyList");
    EXPECT_EQ(Object(kKindList).listitemspositions,
              "40,40,100,20;77,65,100,20;40,90,100,20;40,115,100,20;40,140,100,20;");
    EXPECT_EQ(Object(kKindList).listfreemode, -1);
}

TEST_F(EditorWindowTest, PreviewStartsTheFrontEndAndRemovesTheFileOnceRead) {
    New(640, 480);
    // A stand-in front end: records its arguments and working folder, says it has read the layout,
    // then waits to be told to end.
    const QString script = dir_.filePath(QStringLiteral("fake-quelix"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\npwd >> \"$0.args\"\n"
               "printf 'Preview layout read\\r\\n' >&2\nwhile [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window_->frontEndProgram = script;
    window_->Action(QStringLiteral("previewLeft"))->trigger();
    QProcess* process = window_->PreviewProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->waitForStarted(5000));
    const QString temporary = dir_.filePath(QStringLiteral("tmplayout.cfg"));
    EXPECT_TRUE(quelix_test::WaitUntil([&] { return !QFile::exists(temporary); }));
    EXPECT_EQ(process->state(), QProcess::Running); // the front end goes on; only the file went
    QFile args(script + QStringLiteral(".args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = args.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "-O:2");
    EXPECT_EQ(lines[1], ("-preview:" + dir_.path() + "\\tmplayout.cfg").toUtf8());
    EXPECT_EQ(lines[2], QDir(dir_.path()).canonicalPath().toUtf8());
    QFile(script + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(process->waitForFinished(5000));
}

TEST_F(EditorWindowTest, PreviewReadyLineInPiecesStillRemovesTheFile) {
    New(640, 480);
    // The ready line written in two pieces, the second only once the first has been taken.
    const QString script = dir_.filePath(QStringLiteral("fake-quelix"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf 'Preview lay' >&2\nwhile [ ! -e \"$0.next\" ]; do sleep 0.05; done\n"
               "printf 'out read\\r\\n' >&2\nwhile [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    window_->frontEndProgram = script;
    window_->Action(QStringLiteral("previewHorizontal"))->trigger();
    QProcess* process = window_->PreviewProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->waitForStarted(5000));
    const QString temporary = dir_.filePath(QStringLiteral("tmplayout.cfg"));
    process->setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(process->waitForReadyRead(5000));
    EXPECT_TRUE(QFile::exists(temporary)); // half a line says nothing yet
    QFile(script + QStringLiteral(".next")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(quelix_test::WaitUntil([&] { return !QFile::exists(temporary); }));
    EXPECT_EQ(process->state(), QProcess::Running);
    QFile(script + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(process->waitForFinished(5000));
}

TEST_F(EditorWindowTest, PreviewWithoutAFrontEndSaysSo) {
    New(640, 480);
    window_->frontEndProgram = dir_.filePath(QStringLiteral("no-such-program"));
    window_->Action(QStringLiteral("previewHorizontal"))->trigger();
    EXPECT_TRUE(quelix_test::WaitUntil([&] { return !dialogs_.MessageTexts().isEmpty(); }));
    EXPECT_TRUE(dialogs_.MessageTexts().last().startsWith(QString::fromUtf8(texts::kPreviewFailed)));
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("tmplayout.cfg"))));
}

TEST_F(EditorWindowTest, RecordedTrajectoryIsSavedWithItsHeader) {
    New(640, 480);
    EXPECT_FALSE(window_->Action(QStringLiteral("stopEdition"))->isEnabled());
    window_->Action(QStringLiteral("startEdition"))->trigger();
    EXPECT_FALSE(window_->Action(QStringLiteral("startEdition"))->isEnabled());
    for (const QPoint point : {QPoint(10, 20), QPoint(30, 40)})
        QTest::mouseClick(window_->Canvas(), Qt::LeftButton, {}, point);
    window_->Action(QStringLiteral("stopEdition"))->trigger();
    QTest::mouseClick(window_->Canvas(), Qt::LeftButton, {}, QPoint(50, 60));
    const QString path = dir_.filePath(QStringLiteral("rec.traj"));
    dialogs_.Expect(path);
    window_->Action(QStringLiteral("saveTrajectory"))->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("//x,y,width,height,layersX\r\n10,20,0,0,-1;\r\n30,40,0,0,-1;\r\n50,60,0,0,-1;\r\n"));
    EXPECT_TRUE(dialogs_.MessageTexts().last().startsWith(QStringLiteral("Trajectory Saved in :")));
    EXPECT_TRUE(window_->Action(QStringLiteral("startEdition"))->isEnabled());
    EXPECT_FALSE(window_->Action(QStringLiteral("saveTrajectory"))->isEnabled());
}

TEST_F(EditorWindowTest, TrajectoryToolsDeriveGenerateAndAskBeforeReplacing) {
    TrajectoryToolDialog tools(*files_, dialogs_);
    tools.SetReference({"//header", "10,20,120,60,-1;"});
    tools.Option("yIsYPlusH")->setChecked(true);
    tools.ApplyParallax();
    EXPECT_EQ(tools.NewLines(), (std::vector<std::string>{"//header", "-10,250,200,30,-1"}));
    tools.Field("endX")->setValue(10);
    tools.Field("endY")->setValue(5);
    tools.Field("stepX")->setValue(5);
    tools.Field("stepY")->setValue(0);
    tools.GenerateLines();
    EXPECT_EQ(tools.Field("stepY")->value(), 1);
    EXPECT_EQ(tools.GeneratedLines().back(), "10,5,0,0,-1");
    const QString path = dir_.filePath(QStringLiteral("new.traj"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    dialogs_.Expect(path);
    dialogs_.Expect(false);
    tools.Save(tools.NewLines());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    existing.close();
    dialogs_.Expect(path);
    dialogs_.Expect(true);
    tools.Save(tools.NewLines());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("//header\r\n-10,250,200,30,-1\r\n"));
    EXPECT_EQ(dialogs_.MessageTexts().last(), QStringLiteral("Saved!"));
}

} // namespace
} // namespace quelix
