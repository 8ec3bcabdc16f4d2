#include "tools/layouteditor/palette.h"

#include "formats/layout/layout_sub_formats.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quelix {

namespace texts = layouteditor_texts;

const std::array<std::pair<std::string_view, std::string_view>, 8> kClickZoneActions = {{
    {"Go Next Game ", "NEXTGAME"},
    {"Go Previous Game", "PREVGAME"},
    {"Go Next Page", "NEXTPAGE"},
    {"Go Previous Page", "PREVPAGE"},
    {"Run Game / Enter config", "RUNGAME"},
    {"Go Back in config tree", "GOBACK"},
    {"Exit Quelix", "EXIT"},
    {"", ""},
}};

namespace {

constexpr const char* kPageNames[kPageCount] = {"General", "Effects",       "Images",      "Font",
                                                "Mask",    "List Editor",   "Action",      "Display Event",
                                                "Scroll Text", "Trajectory", "Reflection"};

constexpr const char* kScrollNames[] = {"Up",         "Down",    "Left",      "Right", "Up/Right",
                                        "Down/Right", "Up/Left", "Down/Left", "<none>"};

constexpr const char* kDisplayEvents[] = {"Always displayed.",
                                          "User move to a next game in the list",
                                          "User move to a previous game in the list",
                                          "User is on the last game in the list",
                                          "User is on the first game in the list",
                                          "No user action is performed ",
                                          "Always except when the User is on the last game in the list",
                                          "Always except when the User is on the first game in the list",
                                          ""};

// Number fields hold any value a layout can: a field narrower than the file would change a loaded
// value on the next Apply.
QSpinBox* Number(const char* name, int low = -kLayoutPixelLimit, int high = kLayoutPixelLimit) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    return box;
}

QCheckBox* Check(const char* text, const char* name) {
    auto* box = new QCheckBox(QString::fromLatin1(text));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A framed square that shows a picture scaled to fit, or nothing.
constexpr int kPreviewSize = 96;
QLabel* Preview(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(kPreviewSize, kPreviewSize);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* Button(const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The most list rows "Nb Items :" takes.
constexpr int kNbItemsMost = 100;

void SetNumber(QSpinBox* box, int32_t value) {
    box->setValue(std::clamp(value, box->minimum(), box->maximum()));
}

} // namespace

std::vector<PalettePage> PagesOf(int index) {
    using P = PalettePage;
    if (index == kKindListTxt)
        return {kPageGeneral, kPageEffects, kPageImages, kPageFont, kPageMask, kPageListEditor};
    if (index == kKindList)
        return {kPageGeneral, kPageEffects, kPageImages, kPageMask, kPageListEditor};
    if (index == kKindInfo)
        return {kPageGeneral, kPageFont};
    if (IsClickZone(index))
        return {kPageGeneral, kPageAction};
    if (index == kKindMarquee || index == kKindCustom1 || index == kKindCustom2)
        return {kPageGeneral, kPageEffects, kPageImages, kPageMask, kPageDisplayEvent};
    if (IsScrollText(index))
        return {kPageGeneral, kPageEffects, kPageImages, kPageMask, kPageDisplayEvent, kPageScrollText, kPageTrajectory};
    if (IsReflection(index))
        return {kPageGeneral, kPageEffects, kPageImages, kPageMask, kPageTrajectory, kPageReflection};
    return std::vector<P>{kPageGeneral, kPageEffects, kPageImages, kPageMask, kPageDisplayEvent, kPageTrajectory};
}

Palette::Palette(EditorController& controller, Dialogs& dialogs, PaletteCommands commands, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), controller_(controller), dialogs_(dialogs),
      commands_(std::move(commands)) {
    setObjectName(QStringLiteral("palette"));
    setWindowTitle(QString::fromUtf8(texts::kPaletteCaption));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget;
    layout->addWidget(tabs_);
    pages_[kPageGeneral] = BuildGeneral();
    pages_[kPageEffects] = BuildEffects();
    pages_[kPageImages] = BuildImages();
    pages_[kPageFont] = BuildFont();
    pages_[kPageMask] = BuildMask();
    pages_[kPageListEditor] = BuildListEditor();
    pages_[kPageAction] = BuildAction();
    pages_[kPageDisplayEvent] = BuildDisplayEvent();
    pages_[kPageScrollText] = BuildScrollText();
    pages_[kPageTrajectory] = BuildTrajectory();
    pages_[kPageReflection] = BuildReflection();
    for (int page = 0; page < kPageCount; ++page) {
        tabs_->addTab(pages_[page], QString::fromLatin1(kPageNames[page]));
        tabs_->setTabVisible(page, false);
    }
    // The row choosers follow "Nb Items :" each time their page comes into view.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (!filling_ && Record() && (page == kPageFont || page == kPageEffects))
            FillRowChoosers();
    });
    Fill();
}

void Palette::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* shown = screen();
    if (shown == nullptr)
        return;
    const QRect room = shown->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        move(pos() + QPoint(x - frame.left(), y - frame.top()));
}

LayoutRecord* Palette::Record() {
    if (!controller_.HasDocument() || controller_.Selected() < 0)
        return nullptr;
    return &controller_.Document().Object(controller_.Selected()).record;
}

void Palette::AtOnce(const std::function<void(LayoutRecord&)>& edit) {
    if (filling_)
        return;
    if (LayoutRecord* record = Record()) {
        edit(*record);
        if (commands_.changed)
            commands_.changed();
    }
}

bool Palette::PageShown(PalettePage page) const {
    return tabs_->isTabVisible(page);
}

QWidget* Palette::BuildGeneral() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* geometry = new QGridLayout;
    x_ = Number("x");
    y_ = Number("y");
    w_ = Number("w");
    h_ = Number("h");
    geometry->addWidget(new QLabel(QStringLiteral("X :")), 0, 0);
    geometry->addWidget(x_, 0, 1);
    geometry->addWidget(new QLabel(QStringLiteral("Y:")), 0, 2);
    geometry->addWidget(y_, 0, 3);
    geometry->addWidget(new QLabel(QStringLiteral("W:")), 1, 0);
    geometry->addWidget(w_, 1, 1);
    geometry->addWidget(new QLabel(QStringLiteral("H:")), 1, 2);
    geometry->addWidget(h_, 1, 3);
    layout->addLayout(geometry);
    textField_ = new QWidget;
    auto* textForm = new QFormLayout(textField_);
    text_ = new QLineEdit(QStringLiteral("Custom dir :"));
    text_->setObjectName(QStringLiteral("text"));
    textForm->addRow(QStringLiteral("Text  for the configuration tool :"), text_);
    layout->addWidget(textField_);
    listFields_ = new QWidget;
    auto* listForm = new QFormLayout(listFields_);
    nbItems_ = Number("nbItems", 0, kNbItemsMost);
    selectionPos_ = Number("selectionPos");
    space_ = Number("space");
    fixSelection_ = Check("Fix Selection", "fixSelection");
    includeSpace_ = Check("Include space in selection", "includeSpace");
    selectionForeground_ = Check("Selection ForeGround", "selectionForeground");
    listForm->addRow(QStringLiteral("Nb Items :"), nbItems_);
    listForm->addRow(QStringLiteral("Selection Position :"), selectionPos_);
    listForm->addRow(fixSelection_);
    listForm->addRow(QStringLiteral("Space between items:"), space_);
    listForm->addRow(includeSpace_);
    listForm->addRow(selectionForeground_);
    layout->addWidget(listFields_);
    auto* alignRow = new QHBoxLayout;
    alignmentLabel_ = new QLabel(QStringLiteral("Alignment :"));
    alignment_ = new QComboBox;
    alignment_->setObjectName(QStringLiteral("alignment"));
    alignment_->addItems({QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("CENTER")});
    alignRow->addWidget(alignmentLabel_);
    alignRow->addWidget(alignment_);
    layout->addLayout(alignRow);
    auto* apply = Button("Apply", "applyGeneral");
    connect(apply, &QPushButton::clicked, this, &Palette::Apply);
    layout->addWidget(apply);
    layout->addStretch();
    return page;
}

QWidget* Palette::BuildEffects() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    alpha_ = Number("alpha", -1000, 1000);
    selectionAlpha_ = Number("selectionAlpha", -1000, 1000);
    speed_ = Number("speed", 0, 255);
    scrolling_ = new QComboBox;
    scrolling_->setObjectName(QStringLiteral("scrolling"));
    for (const char* name : kScrollNames)
        scrolling_->addItem(QString::fromLatin1(name));
    perRowAlpha_ = Check("Use a specific Alpha for each list item ", "perRowAlpha");
    alphaRow_ = new QComboBox;
    alphaRow_->setObjectName(QStringLiteral("alphaRow"));
    scrollDelay_ = Number("scrollDelay", 0, 1000000);
    useTransparent_ = Check("Use Layout Transparent Color", "useTransparent");
    mirrored_ = Check("Mirrored", "mirrored");
    flipped_ = Check("Flipped", "flipped");
    form->addRow(QStringLiteral("Alpha :"), alpha_);
    form->addRow(QStringLiteral("Selection Alpha :"), selectionAlpha_);
    form->addRow(QStringLiteral("Speed:"), speed_);
    form->addRow(QStringLiteral("Scrollling :"), scrolling_);
    form->addRow(perRowAlpha_, alphaRow_);
    form->addRow(QStringLiteral("Scroll delay :"), scrollDelay_);
    form->addRow(useTransparent_);
    form->addRow(mirrored_);
    form->addRow(flipped_);
    auto* apply = Button("Apply Effect", "applyEffect");
    form->addRow(apply);
    form->addRow(HelpButton("alphaHelp", texts::kAlphaHelp));
    connect(apply, &QPushButton::clicked, this, &Palette::Apply);
    connect(speed_, &QSpinBox::valueChanged, this, [this](int value) {
        if (filling_ || value <= 0 || !useImageMask_->isChecked())
            return;
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), QString::fromUtf8(texts::kScrollingWithMask));
        useImageMask_->setChecked(false);
    });
    connect(perRowAlpha_, &QCheckBox::toggled, this, [this](bool on) {
        AtOnce([on](LayoutRecord& r) { r.listalphadef = FlagValue(on); });
        if (filling_ || !Record())
            return;
        if (alphaRow_->currentIndex() < 0)
            alphaRow_->setCurrentIndex(0);
        const auto rows = ParseListAlphaDefinitions(Record()->listalphadefinitions);
        const size_t row = static_cast<size_t>(std::max(0, alphaRow_->currentIndex()));
        alpha_->setValue(on ? (row < rows.size() ? rows[row] : 255) : Record()->alpha);
    });
    connect(alphaRow_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (filling_ || !perRowAlpha_->isChecked() || !Record() || row < 0)
            return;
        const auto rows = ParseListAlphaDefinitions(Record()->listalphadefinitions);
        alpha_->setValue(static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : 255);
    });
    connect(scrollDelay_, &QSpinBox::valueChanged, this,
            [this](int value) { AtOnce([value](LayoutRecord& r) { r.scrolldelay = value; }); });
    connect(useTransparent_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.usetransparentcolor = FlagValue(on); }); });
    connect(mirrored_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.mirrored = FlagValue(on); }); });
    connect(flipped_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.flipped = FlagValue(on); }); });
    return page;
}

QWidget* Palette::BuildImages() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    changeImage_ = Button("change Image", "changeImage");
    changeSelection_ = Button("change selection", "changeSelection");
    importVideo_ = Button("Import Video", "importVideo");
    deleteVideo_ = Button("Del", "deleteVideo");
    importSelectionVideo_ = Button("Import Video", "importSelectionVideo");
    deleteSelectionVideo_ = Button("Del", "deleteSelectionVideo");
    videoSound_ = Check("Video sound enabled", "videoSound");
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(changeImage_);
    imageRow->addWidget(importVideo_);
    imageRow->addWidget(deleteVideo_);
    imageRow->addWidget(HelpButton("videoHelp", texts::kVideoHelp));
    auto* selectionRow = new QHBoxLayout;
    selectionRow->addWidget(changeSelection_);
    selectionRow->addWidget(importSelectionVideo_);
    selectionRow->addWidget(deleteSelectionVideo_);
    selectionRow->addWidget(HelpButton("selectionVideoHelp", texts::kVideoHelp));
    previews_[0] = Preview("previewImage");
    previews_[1] = Preview("previewSelection");
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(previews_[0]);
    previewRow->addWidget(previews_[1]);
    previewRow->addStretch();
    layout->addLayout(imageRow);
    layout->addWidget(videoSound_);
    layout->addLayout(selectionRow);
    layout->addLayout(previewRow);
    layout->addStretch();
    connect(changeImage_, &QPushButton::clicked, this, [this] {
        if (commands_.changePicture && Record())
            commands_.changePicture(ObjectInfo(controller_.Selected()).dynamic ? PictureSlot::Missing : PictureSlot::Image);
    });
    connect(changeSelection_, &QPushButton::clicked, this, [this] {
        if (commands_.changePicture)
            commands_.changePicture(PictureSlot::Selection);
    });
    connect(importVideo_, &QPushButton::clicked, this, [this] { if (commands_.importVideo) commands_.importVideo(false); });
    connect(deleteVideo_, &QPushButton::clicked, this, [this] { if (commands_.deleteVideo) commands_.deleteVideo(false); });
    connect(importSelectionVideo_, &QPushButton::clicked, this,
            [this] { if (commands_.importVideo) commands_.importVideo(true); });
    connect(deleteSelectionVideo_, &QPushButton::clicked, this,
            [this] { if (commands_.deleteVideo) commands_.deleteVideo(true); });
    connect(videoSound_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || !Record())
            return;
        controller_.Document().Object(controller_.Selected()).videosound = FlagValue(on);
    });
    return page;
}

QWidget* Palette::BuildFont() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* change = Button("Change Font", "changeFont");
    auto* colour = Button("Change Color", "changeColour");
    perRowFont_ = Check("Use a specific font for each list item ", "perRowFont");
    fontRow_ = new QComboBox;
    fontRow_->setObjectName(QStringLiteral("fontRow"));
    fontSample_ = new QLabel(QStringLiteral("Font Sample 0123456789"));
    fontSample_->setObjectName(QStringLiteral("fontSample"));
    layout->addWidget(change);
    layout->addWidget(colour);
    fontRowHint_ = new QLabel(QString::fromUtf8(texts::kPerRowFontHint.data(),
                                                 static_cast<qsizetype>(texts::kPerRowFontHint.size())));
    fontRowHint_->setObjectName(QStringLiteral("fontRowHint"));
    fontRowHint_->setTextFormat(Qt::PlainText);
    layout->addWidget(perRowFont_);
    layout->addWidget(fontRow_);
    layout->addWidget(fontRowHint_);
    layout->addWidget(fontSample_);
    layout->addStretch();
    // Which font the buttons change: the object's, or the chosen row's.
    auto rowFonts = [this]() {
        std::vector<ListRowFont> rows(kMaxListEntries, ListRowFont{24, 24, 0xFFFFFF, "Arial"});
        const auto parsed = ParseListFontDefinitions(Record()->listfontdefinitions);
        std::copy(parsed.begin(), parsed.end(), rows.begin());
        return rows;
    };
    auto storeRows = [this](const std::vector<ListRowFont>& rows) {
        std::string text;
        for (int i = 0; i < controller_.ChooserRows(); ++i) {
            const ListRowFont& f = rows[static_cast<size_t>(i)];
            text += std::to_string(f.sizeX) + "," + std::to_string(f.sizeY) + "," + std::to_string(f.colour) + "," +
                    f.face + ";";
        }
        Record()->listfontdefinitions = text;
    };
    connect(change, &QPushButton::clicked, this, [this, rowFonts, storeRows] {
        LayoutRecord* r = Record();
        if (!r)
            return;
        const bool perRow = IsOn(r->listfontdef) && fontRow_->currentIndex() >= 0;
        auto rows = rowFonts();
        const ListRowFont current = perRow ? rows[static_cast<size_t>(fontRow_->currentIndex())]
                                           : ListRowFont{r->font_sizex, r->font_sizey, r->font_color, r->fontname};
        QFont initial(FromSystemText(current.face));
        if (current.sizeX > 0)
            initial.setPointSize(current.sizeX);
        const FontStyle style = fontStyles_[FontKey()];
        initial.setBold(style.bold);
        initial.setItalic(style.italic);
        initial.setUnderline(style.underline);
        initial.setStrikeOut(style.strikeOut);
        auto chosen = dialogs_.ChooseFont(this, initial);
        if (!chosen)
            return;
        fontStyles_[FontKey()] = {chosen->bold(), chosen->italic(), chosen->underline(), chosen->strikeOut()};
        const QFontInfo info(*chosen);
        ListRowFont font{chosen->pointSize() > 0 ? chosen->pointSize() : info.pointSize(), info.pixelSize(),
                         current.colour, ToSystemText(chosen->family())};
        if (perRow) {
            rows[static_cast<size_t>(fontRow_->currentIndex())] = font;
            storeRows(rows);
        } else {
            r->fontname = font.face;
            r->font_sizex = font.sizeX;
            r->font_sizey = font.sizeY;
        }
        ShowFontSample();
        if (commands_.changed)
            commands_.changed();
    });
    connect(colour, &QPushButton::clicked, this, [this, rowFonts, storeRows] {
        LayoutRecord* r = Record();
        if (!r)
            return;
        const bool perRow = IsOn(r->listfontdef) && fontRow_->currentIndex() >= 0;
        auto rows = rowFonts();
        const int32_t current = perRow ? rows[static_cast<size_t>(fontRow_->currentIndex())].colour : r->font_color;
        const Rgb rgb = FromWindowsColour(current);
        auto chosen = dialogs_.ChooseColour(this, QColor(rgb.r, rgb.g, rgb.b));
        if (!chosen)
            return;
        const int32_t value = chosen->red() | (chosen->green() << 8) | (chosen->blue() << 16);
        if (perRow) {
            rows[static_cast<size_t>(fontRow_->currentIndex())].colour = value;
            storeRows(rows);
        } else {
            r->font_color = value;
        }
        ShowFontSample();
        if (commands_.changed)
            commands_.changed();
    });
    connect(perRowFont_, &QCheckBox::toggled, this, [this](bool on) {
        AtOnce([on](LayoutRecord& r) { r.listfontdef = FlagValue(on); });
        if (!filling_ && fontRow_->currentIndex() < 0)
            fontRow_->setCurrentIndex(0);
        ShowFontSample();
    });
    connect(fontRow_, &QComboBox::currentIndexChanged, this, [this] { ShowFontSample(); });
    return page;
}

void Palette::ShowFontSample() {
    LayoutRecord* r = Record();
    if (!r)
        return;
    ListRowFont font{r->font_sizex, r->font_sizey, r->font_color, r->fontname};
    if (IsOn(r->listfontdef) && fontRow_->currentIndex() >= 0) {
        const auto rows = ParseListFontDefinitions(r->listfontdefinitions);
        const size_t row = static_cast<size_t>(fontRow_->currentIndex());
        font = row < rows.size() ? rows[row] : ListRowFont{24, 24, 0xFFFFFF, "Arial"};
    }
    QFont sample(FromSystemText(font.face));
    if (font.sizeY > 0)
        sample.setPixelSize(std::min(font.sizeY, 200));
    const auto style = fontStyles_.find(FontKey());
    if (style != fontStyles_.end()) {
        sample.setBold(style->second.bold);
        sample.setItalic(style->second.italic);
        sample.setUnderline(style->second.underline);
        sample.setStrikeOut(style->second.strikeOut);
    }
    fontRowHint_->setVisible(IsOn(r->listfontdef) && !fontRow_->isHidden());
    fontSample_->setFont(sample);
    const Rgb rgb = FromWindowsColour(font.colour);
    fontSample_->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3); background: black;").arg(rgb.r).arg(rgb.g).arg(rgb.b));
}

QWidget* Palette::BuildMask() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* changeMask = Button("change Image Mask", "changeImageMask");
    auto* changeSelectionMask = Button("change selection Mask", "changeSelectionMask");
    useImageMask_ = Check("Use Image Mask", "useImageMask");
    useSelectionMask_ = Check("Use Selection Mask", "useSelectionMask");
    gradualMask_ = Check("Gradual Alpha using Mask", "gradualMask");
    auto* apply = Button("Apply", "applyMask");
    for (QWidget* widget : std::initializer_list<QWidget*>{changeMask, useImageMask_, changeSelectionMask,
                                                           useSelectionMask_, gradualMask_, apply})
        layout->addWidget(widget);
    layout->addWidget(HelpButton("maskHelp", texts::kMaskHelp));
    previews_[2] = Preview("previewImageMask");
    previews_[3] = Preview("previewSelectionMask");
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(previews_[2]);
    previewRow->addWidget(previews_[3]);
    previewRow->addStretch();
    layout->addLayout(previewRow);
    layout->addStretch();
    connect(changeMask, &QPushButton::clicked, this, [this] { if (commands_.changeMask) commands_.changeMask(false); });
    connect(changeSelectionMask, &QPushButton::clicked, this,
            [this] { if (commands_.changeMask) commands_.changeMask(true); });
    connect(useImageMask_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || !on || speed_->value() <= 0)
            return;
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), QString::fromUtf8(texts::kMaskWithScrolling));
        useImageMask_->setChecked(false);
    });
    connect(gradualMask_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.gradualmask = FlagValue(on); }); });
    connect(apply, &QPushButton::clicked, this, &Palette::Apply);
    return page;
}

QWidget* Palette::BuildListEditor() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    freeMode_ = new QRadioButton(QStringLiteral("List Free Mode"));
    freeMode_->setObjectName(QStringLiteral("freeMode"));
    offsetMode_ = new QRadioButton(QStringLiteral("List offset definitions"));
    offsetMode_->setObjectName(QStringLiteral("offsetMode"));
    auto* group = new QButtonGroup(page);
    group->addButton(freeMode_);
    group->addButton(offsetMode_);
    positions_ = new QPlainTextEdit;
    positions_->setObjectName(QStringLiteral("positions"));
    positions_->setPlainText(QStringLiteral("0,0,200,50;\n0,50,200,50;\n0,100,200,50;\n0,150,200,50;\n0,200,200,50;\n0,250,200,50;"));
    offsets_ = new QLineEdit(QString(QStringLiteral("0,")).repeated(18));
    offsets_->setObjectName(QStringLiteral("offsets"));
    followOffset_ = Check("Selection follows offset", "followOffset");
    hsel_ = Number("hsel", -1280, 1280);
    vsel_ = Number("vsel", -1280, 1280);
    rsel_ = Number("rsel", -1280, 1280);
    bsel_ = Number("bsel", -1280, 1280);
    layout->addWidget(freeMode_);
    layout->addWidget(positions_);
    layout->addWidget(offsetMode_);
    layout->addWidget(offsets_);
    layout->addWidget(followOffset_);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Horiz :")), 0, 0);
    grid->addWidget(hsel_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Verti :")), 0, 2);
    grid->addWidget(vsel_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Right :")), 1, 0);
    grid->addWidget(rsel_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bottom :")), 1, 2);
    grid->addWidget(bsel_, 1, 3);
    layout->addLayout(grid);
    auto* freeEditor = Button("Editor", "freeModeEditor");
    auto* offsetEditor = Button("Editor", "offsetModeEditor");
    auto* editors = new QHBoxLayout;
    editors->addWidget(new QLabel(QStringLiteral("Free Mode")));
    editors->addWidget(freeEditor);
    editors->addWidget(new QLabel(QStringLiteral("Offset Mode")));
    editors->addWidget(offsetEditor);
    layout->addLayout(editors);
    connect(freeEditor, &QPushButton::clicked, this, [this] { if (commands_.openListEditor) commands_.openListEditor(true); });
    connect(offsetEditor, &QPushButton::clicked, this,
            [this] { if (commands_.openListEditor) commands_.openListEditor(false); });
    auto* apply = Button("Apply", "applyList");
    layout->addWidget(apply);
    layout->addWidget(HelpButton("listEditorHelp", texts::kListEditorHelp));
    connect(apply, &QPushButton::clicked, this, &Palette::Apply);
    connect(hsel_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.listhseloffset = v; }); });
    connect(vsel_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.listvseloffset = v; }); });
    connect(rsel_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.listrseloffset = v; }); });
    connect(bsel_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.listbseloffset = v; }); });
    return page;
}

QWidget* Palette::BuildAction() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Action to perfom when click on this zone :")));
    action_ = new QComboBox;
    action_->setObjectName(QStringLiteral("action"));
    for (const auto& [entry, keyword] : kClickZoneActions)
        action_->addItem(QString::fromLatin1(entry.data(), static_cast<int>(entry.size())));
    layout->addWidget(action_);
    layout->addWidget(new QLabel(QStringLiteral("NOTE : Clickzone works only with Horizontal Layouts")));
    layout->addWidget(new QLabel(QStringLiteral("used  with Horizontal Screen Orientation.")));
    layout->addStretch();
    connect(action_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        AtOnce([index](LayoutRecord& r) { r.action = std::string(kClickZoneActions[static_cast<size_t>(index)].second); });
    });
    return page;
}

QWidget* Palette::BuildDisplayEvent() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    displayEvent_ = new QComboBox;
    displayEvent_->setObjectName(QStringLiteral("displayEvent"));
    for (const char* entry : kDisplayEvents)
        displayEvent_->addItem(QString::fromLatin1(entry));
    // The longest entries would make the whole palette 600 pixels wide: the field shows the start of
    // an entry and its list opens wide enough for all of them.
    displayEvent_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    displayEvent_->setMinimumContentsLength(24);
    displayEvent_->view()->setMinimumWidth(displayEvent_->view()->sizeHintForColumn(0) + 24);
    blink_ = Check("the object blink ", "blink");
    visibleFor_ = Number("visibleFor", 0, 10000000);
    hiddenFor_ = Number("hiddenFor", 0, 10000000);
    visibleFor_->setSingleStep(10);
    hiddenFor_->setSingleStep(10);
    form->addRow(QStringLiteral("The image is displayed  when :"), displayEvent_);
    form->addRow(blink_);
    form->addRow(QStringLiteral("visible for :"), visibleFor_);
    form->addRow(QStringLiteral("Hidden for :"), hiddenFor_);
    connect(displayEvent_, &QComboBox::currentIndexChanged, this,
            [this](int index) { AtOnce([index](LayoutRecord& r) { r.displayevent = index; }); });
    connect(blink_, &QCheckBox::toggled, this, [this](bool on) { AtOnce([on](LayoutRecord& r) { r.blink = FlagValue(on); }); });
    connect(visibleFor_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.visibleblink = v; }); });
    connect(hiddenFor_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.hiddenblink = v; }); });
    return page;
}

QWidget* Palette::BuildScrollText() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    charsPerRow_ = Number("charsPerRow", 0, 10000);
    fontWidth_ = Number("bitmapFontWidth", 0, 10000);
    fontHeight_ = Number("bitmapFontHeight", 0, 10000);
    scrollSpeed_ = Number("scrollSpeed", -10000, 10000);
    scrollText_ = new QLineEdit(QStringLiteral("Powered by QuelixFE"));
    scrollText_->setObjectName(QStringLiteral("scrollText"));
    textDelay_ = Number("textDelay", 0, 1000000);
    form->addRow(QStringLiteral("Nb char by row on font picture :"), charsPerRow_);
    form->addRow(QStringLiteral("Bitmap Font Width :"), fontWidth_);
    form->addRow(QStringLiteral("Bitmap Font Height :"), fontHeight_);
    form->addRow(QStringLiteral("Scroll Speed :"), scrollSpeed_);
    form->addRow(QStringLiteral("Text to display :"), scrollText_);
    form->addRow(new QLabel(QStringLiteral("(if empty will look for file <gameinfodir>\\gamename.info to  find")));
    form->addRow(new QLabel(QStringLiteral("information to  display , if not found will display game title )")));
    auto* apply = Button("Apply", "applyScrollText");
    form->addRow(apply);
    form->addRow(QStringLiteral("Delay :"), textDelay_);
    connect(apply, &QPushButton::clicked, this, [this] {
        AtOnce([this](LayoutRecord& r) {
            r.nbcharbyrow = charsPerRow_->value();
            r.bitmapfontwitdth = fontWidth_->value();
            r.bitmapfontheight = fontHeight_->value();
            r.txtscrollspeed = scrollSpeed_->value();
            r.defaultext = ToSystemText(scrollText_->text());
        });
    });
    connect(textDelay_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.txtscrolldelay = v; }); });
    return page;
}

QWidget* Palette::BuildTrajectory() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    useTrajectory_ = Check("Use Trajectory file :", "useTrajectory");
    trajectoryFile_ = new QLineEdit;
    trajectoryFile_->setReadOnly(true);
    trajectoryFile_->setObjectName(QStringLiteral("trajectoryFile"));
    auto* choose = Button("...", "chooseTrajectory");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(trajectoryFile_);
    fileRow->addWidget(choose);
    replication_ = Number("replication", 0, 255);
    startIndex_ = Number("startIndex", 0, 1000000);
    replicationIndex_ = Number("replicationIndex", 0, 1000000);
    moveEach_ = Number("moveEach", 0, 1000000);
    ignoreResize_ = Check("Ignore Resizing", "ignoreResize");
    ignoreResize_->setChecked(true);
    onePass_ = Check("Only one pass", "onePass");
    xToAdd_ = Number("xToAdd");
    yToAdd_ = Number("yToAdd");
    form->addRow(useTrajectory_, fileRow);
    auto* replicationRow = new QHBoxLayout;
    replicationRow->addWidget(replication_);
    auto* times = new QLabel(QStringLiteral("times."));
    times->setObjectName(QStringLiteral("replicationTimes"));
    times->setBuddy(replication_);
    replicationRow->addWidget(times);
    replicationRow->addStretch();
    form->addRow(QStringLiteral("the object is Replicated :"), replicationRow);
    form->addRow(QStringLiteral("Start Index :"), startIndex_);
    form->addRow(QStringLiteral("Index  of Replic is previous object index +"), replicationIndex_);
    form->addRow(QStringLiteral("Move each :"), moveEach_);
    form->addRow(ignoreResize_);
    form->addRow(onePass_);
    form->addRow(new QLabel(QStringLiteral("Value to add to orginal value :")));
    form->addRow(QStringLiteral("X:"), xToAdd_);
    form->addRow(QStringLiteral("Y:"), yToAdd_);
    connect(choose, &QPushButton::clicked, this, [this] {
        if (commands_.chooseTrajectory)
            commands_.chooseTrajectory();
    });
    connect(useTrajectory_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.usetrajectory = FlagValue(on); }); });
    connect(replication_, &QSpinBox::valueChanged, this,
            [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectoryreplication = v; }); });
    connect(startIndex_, &QSpinBox::valueChanged, this,
            [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectorystartindex = v; }); });
    connect(replicationIndex_, &QSpinBox::valueChanged, this,
            [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectoryreplicationindex = v; }); });
    connect(moveEach_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectorydelay = v; }); });
    connect(ignoreResize_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.trajectoryignoreresize = FlagValue(on); }); });
    connect(onePass_, &QCheckBox::toggled, this,
            [this](bool on) { AtOnce([on](LayoutRecord& r) { r.trajectoryonepass = FlagValue(on); }); });
    connect(xToAdd_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectoryxtoadd = v; }); });
    connect(yToAdd_, &QSpinBox::valueChanged, this, [this](int v) { AtOnce([v](LayoutRecord& r) { r.trajectoryytoadd = v; }); });
    return page;
}

QWidget* Palette::BuildReflection() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    srcX_ = Number("srcX");
    srcY_ = Number("srcY");
    srcW_ = Number("srcW");
    srcH_ = Number("srcH");
    form->addRow(new QLabel(QStringLiteral("Reflection source  :")));
    form->addRow(QStringLiteral("X :"), srcX_);
    form->addRow(QStringLiteral("Y:"), srcY_);
    form->addRow(QStringLiteral("W:"), srcW_);
    form->addRow(QStringLiteral("H:"), srcH_);
    auto* apply = Button("Apply", "applyReflection");
    form->addRow(apply);
    connect(apply, &QPushButton::clicked, this, [this] {
        AtOnce([this](LayoutRecord& r) {
            r.srcleft = srcX_->value();
            r.srctop = srcY_->value();
            r.srcwidth = srcW_->value();
            r.srcheight = srcH_->value();
        });
    });
    return page;
}

void Palette::SetListEditorResult(const std::string& text, bool freeMode) {
    if (freeMode)
        positions_->setPlainText(FromSystemText(text));
    else
        offsets_->setText(FromSystemText(text));
}

QPushButton* Palette::HelpButton(const char* name, std::string_view text) {
    auto* button = Button("?", name);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    const QString help = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    connect(button, &QPushButton::clicked, this, [this, help] {
        dialogs_.Message(this, MessageKind::Information, QString::fromUtf8(texts::kQuickHelpCaption.data(),
                         static_cast<qsizetype>(texts::kQuickHelpCaption.size())), help);
    });
    return button;
}

std::pair<int, int> Palette::FontKey() const {
    const int index = controller_.Selected();
    const bool perRow = index >= 0 && controller_.HasDocument() &&
                        IsOn(controller_.Document().Object(index).record.listfontdef) && fontRow_->currentIndex() >= 0;
    return {index, perRow ? fontRow_->currentIndex() : -1};
}

void Palette::ShowPreviews(const LayoutRecord& record) {
    const std::string* names[4] = {&record.imagefilename, &record.selectionfilename, &record.imagemaskfilename,
                                   &record.selectionmaskfilename};
    for (int i = 0; i < 4; ++i) {
        const QImage image = commands_.picture && !names[i]->empty() ? commands_.picture(*names[i]) : QImage();
        if (image.isNull()) {
            previews_[i]->clear();
            continue;
        }
        previews_[i]->setPixmap(QPixmap::fromImage(
            image.scaled(kPreviewSize - 2, kPreviewSize - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void Palette::FillRowChoosers() {
    const int rows = controller_.ChooserRows();
    for (QComboBox* chooser : {alphaRow_, fontRow_}) {
        const int current = chooser->currentIndex();
        chooser->clear();
        for (int i = 0; i < rows; ++i)
            chooser->addItem(QStringLiteral("Game Name %1").arg(i));
        // A chooser always names a row, so ticking "per row" never leaves it blank and a file that
        // already has per-row fonts or opacities shows the first row's at once.
        chooser->setCurrentIndex(current >= 0 && current < rows ? current : 0);
    }
}

void Palette::ShowGeometry(const LayoutRecord& record) {
    filling_ = true;
    SetNumber(x_, record.left);
    SetNumber(y_, record.top);
    SetNumber(w_, record.width);
    SetNumber(h_, record.height);
    filling_ = false;
}

void Palette::Fill() {
    LayoutRecord* record = Record();
    const int index = controller_.Selected();
    if (!record || !IsShown(*record)) {
        for (int page = 0; page < kPageCount; ++page)
            tabs_->setTabVisible(page, false);
        setWindowTitle(QString::fromUtf8(texts::kNoObjectSelected));
        return;
    }
    filling_ = true;
    const LayoutRecord& r = *record;
    ShowGeometry(r);
    filling_ = true;
    text_->setText(FromSystemText(r.text));
    // Typed values stay within 0 to 100; a hand-edited file's value beyond them is shown as it is, so
    // that Apply does not silently change it (the canvas draws at most 255 rows of it).
    nbItems_->setRange(std::min(0, r.nbitems), std::max(kNbItemsMost, r.nbitems));
    nbItems_->setValue(r.nbitems);
    SetNumber(selectionPos_, r.selectionpos);
    fixSelection_->setChecked(IsOn(r.fixselection));
    SetNumber(space_, r.offset);
    includeSpace_->setChecked(IsOn(r.includeoffset));
    selectionForeground_->setChecked(IsOn(r.selectionforeground));
    for (int i = 0; i < alignment_->count(); ++i)
        if (EqualsIgnoreCase1252(ToSystemText(alignment_->itemText(i)), r.textalign))
            alignment_->setCurrentIndex(i);
    SetNumber(alpha_, r.alpha);
    SetNumber(selectionAlpha_, r.alphaselection);
    SetNumber(speed_, r.speed);
    scrolling_->setCurrentIndex(r.scroll >= 0 && r.scroll < 8 ? r.scroll : 8);
    perRowAlpha_->setChecked(IsOn(r.listalphadef));
    SetNumber(scrollDelay_, r.scrolldelay);
    useTransparent_->setChecked(IsOn(r.usetransparentcolor));
    mirrored_->setChecked(IsOn(r.mirrored));
    flipped_->setChecked(IsOn(r.flipped));
    videoSound_->setChecked(IsOn(controller_.Document().Object(index).videosound));
    perRowFont_->setChecked(IsOn(r.listfontdef));
    useImageMask_->setChecked(IsOn(r.useimagemask));
    useSelectionMask_->setChecked(IsOn(r.useselectionmask));
    gradualMask_->setChecked(IsOn(r.gradualmask));
    (IsOn(r.listfreemode) ? freeMode_ : offsetMode_)->setChecked(true);
    // The object's own values, empty ones included: Apply writes back what the boxes hold.
    QString lines = FromSystemText(r.listitemspositions);
    lines.replace(QLatin1Char(';'), QStringLiteral(";\n")); // one row a line
    positions_->setPlainText(lines.trimmed());
    offsets_->setText(FromSystemText(r.dynamicoffset));
    followOffset_->setChecked(IsOn(r.includehorizontaloffset));
    SetNumber(hsel_, r.listhseloffset);
    SetNumber(vsel_, r.listvseloffset);
    SetNumber(rsel_, r.listrseloffset);
    SetNumber(bsel_, r.listbseloffset);
    for (size_t i = 0; i < kClickZoneActions.size(); ++i)
        if (r.action == kClickZoneActions[i].second)
            action_->setCurrentIndex(static_cast<int>(i));
    displayEvent_->setCurrentIndex(r.displayevent >= 0 && r.displayevent < 8 ? r.displayevent : 8);
    blink_->setChecked(IsOn(r.blink));
    SetNumber(visibleFor_, r.visibleblink);
    SetNumber(hiddenFor_, r.hiddenblink);
    SetNumber(charsPerRow_, r.nbcharbyrow);
    SetNumber(fontWidth_, r.bitmapfontwitdth);
    SetNumber(fontHeight_, r.bitmapfontheight);
    SetNumber(scrollSpeed_, r.txtscrollspeed);
    scrollText_->setText(FromSystemText(r.defaultext));
    SetNumber(textDelay_, r.txtscrolldelay);
    useTrajectory_->setChecked(IsOn(r.usetrajectory));
    trajectoryFile_->setText(FromSystemText(r.trajectoryfile));
    SetNumber(replication_, r.trajectoryreplication);
    SetNumber(startIndex_, r.trajectorystartindex);
    SetNumber(replicationIndex_, r.trajectoryreplicationindex);
    SetNumber(moveEach_, r.trajectorydelay);
    ignoreResize_->setChecked(IsOn(r.trajectoryignoreresize));
    onePass_->setChecked(IsOn(r.trajectoryonepass));
    SetNumber(xToAdd_, r.trajectoryxtoadd);
    SetNumber(yToAdd_, r.trajectoryytoadd);
    SetNumber(srcX_, r.srcleft);
    SetNumber(srcY_, r.srctop);
    SetNumber(srcW_, r.srcwidth);
    SetNumber(srcH_, r.srcheight);
    FillRowChoosers();
    ShowPreviews(r);

    const bool list = index == kKindListTxt || index == kKindList;
    listFields_->setVisible(list);
    textField_->setVisible(index == kKindCustom1 || index == kKindCustom2);
    alignment_->setVisible(index == kKindListTxt || index == kKindInfo);
    alignmentLabel_->setVisible(index == kKindListTxt || index == kKindInfo);
    speed_->setEnabled(ScrollsInPlace(index));
    scrolling_->setEnabled(ScrollsInPlace(index));
    selectionAlpha_->setEnabled(list);
    perRowAlpha_->setVisible(index == kKindList);
    alphaRow_->setVisible(index == kKindList);
    perRowFont_->setVisible(index == kKindListTxt);
    fontRow_->setVisible(index == kKindListTxt);
    const bool video = index == kKindLayout || IsImage(index);
    importVideo_->setVisible(video);
    deleteVideo_->setVisible(video);
    videoSound_->setVisible(video);
    const bool selection = ObjectInfo(index).hasSelection;
    changeSelection_->setVisible(selection);
    importSelectionVideo_->setVisible(selection);
    deleteSelectionVideo_->setVisible(selection);
    // A "?" and a preview stand only beside what they are about.
    findChild<QPushButton*>(QStringLiteral("videoHelp"))->setVisible(video);
    findChild<QPushButton*>(QStringLiteral("selectionVideoHelp"))->setVisible(selection);
    previews_[1]->setVisible(selection);
    findChild<QPushButton*>(QStringLiteral("changeSelectionMask"))->setVisible(selection);
    useSelectionMask_->setVisible(selection);
    previews_[3]->setVisible(selection);
    mirrored_->setVisible(!list && index != kKindInfo && !IsClickZone(index));
    flipped_->setVisible(!list && index != kKindInfo && !IsClickZone(index));
    gradualMask_->setVisible(!list && index != kKindInfo && !IsClickZone(index));

    const std::vector<PalettePage> shown = PagesOf(index);
    const int current = tabs_->currentIndex();
    for (int page = 0; page < kPageCount; ++page)
        tabs_->setTabVisible(page, std::find(shown.begin(), shown.end(), page) != shown.end());
    if (current < 0 || !tabs_->isTabVisible(current))
        tabs_->setCurrentIndex(kPageGeneral);
    setWindowTitle(QString::fromUtf8(texts::kPropertiesFor) + FromSystemText(kLayoutObjectNames[static_cast<size_t>(index)]));
    filling_ = false;
    ShowFontSample();
}

void Palette::Apply() {
    if (!Record())
        return;
    ApplyValues v;
    v.nbitems = nbItems_->value();
    v.left = x_->value();
    v.top = y_->value();
    v.width = w_->value();
    v.height = h_->value();
    v.text = ToSystemText(text_->text());
    v.selectionpos = selectionPos_->value();
    v.fixselection = fixSelection_->isChecked();
    v.offset = space_->value();
    v.includeoffset = includeSpace_->isChecked();
    v.includehorizontaloffset = followOffset_->isChecked();
    v.selectionforeground = selectionForeground_->isChecked();
    v.dynamicoffset = ToSystemText(offsets_->text());
    v.useimagemask = useImageMask_->isChecked();
    v.gradualmask = gradualMask_->isChecked();
    v.useselectionmask = useSelectionMask_->isChecked();
    for (const QString& line : positions_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        v.positionLines.push_back(ToSystemText(line.trimmed()));
    v.freeMode = freeMode_->isChecked();
    v.speed = speed_->value();
    v.scroll = scrolling_->currentIndex();
    v.alpha = alpha_->value();
    v.alphaRow = perRowAlpha_->isChecked() ? std::max(0, alphaRow_->currentIndex()) : -1;
    v.alphaselection = selectionAlpha_->value();
    v.textalign = ToSystemText(alignment_->currentText());
    controller_.Apply(v);
    FillRowChoosers(); // "Nb Items :" may have changed the rows
    if (commands_.changed)
        commands_.changed();
}

} // namespace quelix
