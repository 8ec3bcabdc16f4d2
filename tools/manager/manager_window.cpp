#include "tools/manager/manager_window.h"

#include "formats/config/config_pointer_writer.h"
#include "formats/config/front_end_config.h"
#include "formats/config/language_file.h"
#include "formats/config/password_hash.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/sibling_programs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/credits_dialog.h"
#include "tools/manager/exception_roms.h"
#include "tools/manager/game_list_editor.h"
#include "tools/manager/game_list_page.h"
#include "tools/manager/language_dialog.h"
#include "tools/manager/meta_data_page.h"
#include "tools/manager/multi_emu_page.h"
#include "tools/manager/plugins_page.h"
#include "tools/manager/manager_texts.h"
#include "tools/manager/password_dialog.h"
#include "tools/manager/path_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QPalette>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace quelix {

namespace {

using namespace manager_texts;

QString U(const char* text) {
    return QString::fromUtf8(text);
}

// A load note joins the file's own bytes (Windows-1252) with this program's words (UTF-8): each part
// is decoded as what it is, or the accents of one of them come out garbled.
QString NoteText(const std::string& note) {
    for (const char* own : {kNoSettingNote, kKeptValueNote}) {
        const size_t at = note.find(own);
        if (at != std::string::npos)
            return FromSystemText(std::string_view(note).substr(0, at)) + U(own) +
                   FromSystemText(std::string_view(note).substr(at + std::strlen(own)));
    }
    return FromSystemText(note);
}

// The longest caption a language file may set: a longer text would only stretch the window.
constexpr qsizetype kLongestCaption = 500;

// The 28 modes of the ArcadeVGA list, in their order.
const char* const kArcadeVgaModes[] = {"240x240", "256x240", "256x256", "256x264", "288x240", "296x240", "304x240",
                                       "321x200", "321x240", "320x256", "336x240", "352x256", "352x264", "352x288",
                                       "368x240", "392x240", "384x288", "401x256", "448x240", "512x240", "512x288",
                                       "512x448", "512x512", "632x264", "640x240", "640x288", "640x480", "800x600"};
constexpr int kArcadeVgaModeCount = static_cast<int>(std::size(kArcadeVgaModes));

// The kinds of configuration: radio caption, its flag (none for the emulator kind), rom folder label,
// extension label, extension set when chosen.
struct Kind {
    const char* caption;
    const char* languageName;
    const char* flag;
    const char* romLabel;
    const char* extensionLabel;
    const char* extension;
    bool highlighted;
};
const Kind kKinds[] = {
    {kKindEmulator, "RadioButton1", nullptr, "Repertoire ROMS", "ROM Extension:", "ZIP", false},
    {kKindMenu, "CheckBoxMultiConfig", "ISSELECTIONSCREEN", "Repertoire CONFIGS", "", "CFG", true},
    {kKindJukebox, "CheckBoxJukeBox", "JUKEBOX", "Repertoire Musics", "MUSIC Extension", "MP3", true},
    {kKindVideo, "CheckBoxVideo", "VIDEO", "Repertoire Video", "Video Extension", "AVI", true},
    {kKindNoEmulator, "CheckboxWithoutEmulator", "NOEMULATOR", "Repertoire EXE/BAT", "EXE Extension:", "EXE", false},
};

// Windows colours are 0x00BBGGRR.
int32_t WindowsColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
QColor FromWindowsColour(int32_t value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

QStringList TopPages() {
    QStringList tops;
    for (const std::string& page : SettingPages()) {
        const QString top = QString::fromStdString(page).section(QLatin1Char('/'), 0, 0);
        if (!tops.contains(top))
            tops << top;
    }
    return tops;
}

} // namespace

ManagerWindow::ManagerWindow(ToolFolder& folder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs), binder_(settings_) {
    setWindowTitle(U(kWindowCaption));
    setObjectName(QStringLiteral("managerWindow"));
    // The desktop's own opener: no shell, and whatever editor the owner chose for text files.
    openTextFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    messages_ = {{"SaveMessage", U(kSaveMessage)},         {"QuitMessage", U(kQuitMessage)},
                 {"sSaveDone", U(kSaveDone)},              {"DoneMessage", U(kDoneMessage)},
                 {"sCreditDirError", U(kCreditDirError)},  {"sGAMELISTHIDDEN", U(kGameListHidden)}};
    binder_.edited = [this](const std::string& key) { Edited(key); };
    binder_.chooseFolder = [this](const std::string& key) -> std::optional<std::string> {
        const QString start = QDir(folder_.HostFolder()).filePath(FromSystemText(settings_.Value(key)));
        const std::optional<QString> chosen =
            dialogs_.ChooseFolder(this, QStringLiteral("Please specify a directory"), start);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        const std::string folder = ToSystemText(QDir::toNativeSeparators(*chosen));
        const bool changed = folder != settings_.Value(key);
        settings_.Set(key, folder);
        if (key == "ROMDIR") {
            // The emulator is handed the folder chosen for the roms.
            settings_.Set("RELATIVEROMDIR", folder);
            // A predefined list names the roms of the folder it was made from.
            if (changed && settings_.IsOn("USEGAMELIST")) {
                settings_.SetFlag("USEGAMELIST", false);
                dialogs_.Message(this, MessageKind::Information, windowTitle(), messages_.at("sGAMELISTHIDDEN"));
            }
        } else if (key == "METADATADIR") {
            // The titles of the new folder, and no unsaved change of the old one's.
            metaDataPage_->Load();
        } else if (key == "PLUGINDIR") {
            pluginsPage_->FolderChosen(changed);
        }
        return folder;
    };

    binder_.chooseFile = [this](const std::string& key, const std::string& filter) -> std::optional<std::string> {
        const QString start = QDir(folder_.HostFolder()).filePath(FromSystemText(settings_.Value(key)));
        const std::optional<QString> chosen =
            dialogs_.OpenFile(this, windowTitle(), start, QtFilter(filter));
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        return ToSystemText(QDir::toNativeSeparators(*chosen));
    };

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pages"));
    BuildPages();
    auto* panel = new QWidget(this);
    BuildBottomPanel(panel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(panel);
    resize(900, 680);
    saverMode_ = SaverModeOf(settings_);
    ShowAll();
}

ManagerWindow::~ManagerWindow() = default;

void ManagerWindow::BuildPages() {
    const QStringList tops = TopPages();
    std::map<QString, QTabWidget*> subTabs;
    for (const std::string& path : SettingPages()) {
        const QString full = QString::fromStdString(path);
        const QString top = full.section(QLatin1Char('/'), 0, 0);
        const QString sub = full.section(QLatin1Char('/'), 1);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("page_") + full);
        auto* form = new QFormLayout(page);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        scroll->setWidget(page);
        if (sub.isEmpty()) {
            tabs_->addTab(scroll, top);
        } else {
            QTabWidget*& inner = subTabs[top];
            if (!inner) {
                inner = new QTabWidget;
                inner->setObjectName(QStringLiteral("subpages_") + top);
                tabs_->addTab(inner, top);
            }
            inner->addTab(scroll, sub);
            subTabs_[path] = inner;
        }
        pages_[path] = page;
        forms_[path] = form;
    }
    for (int i = 0; i < tabs_->count(); ++i) {
        const std::string name = "TabSheet" + std::to_string(i + 1);
        const QString text = tabs_->tabText(i);
        AddCaption(name, [this, i](const QString& caption) { tabs_->setTabText(i, caption); }, text);
    }
    // The sub-pages follow the top pages' names, in page order.
    int sheet = tabs_->count() + 1;
    for (const std::string& path : SettingPages()) {
        const auto inner = subTabs_.find(path);
        if (inner == subTabs_.end())
            continue;
        QTabWidget* subPages = inner->second;
        int index = -1;
        for (int i = 0; i < subPages->count(); ++i) {
            if (subPages->widget(i)->isAncestorOf(pages_.at(path)))
                index = i;
        }
        if (index < 0)
            continue;
        AddCaption("TabSheet" + std::to_string(sheet++),
                   [subPages, index](const QString& caption) { subPages->setTabText(index, caption); },
                   subPages->tabText(index));
    }

    BuildGeneralPage();
    for (const SettingInfo& info : SettingsTable()) {
        if (info.control != SettingControl::Custom)
            binder_.AddControl(info, Form(info.page), Page(info.page));
    }
    BuildExtensionList();
    BuildExceptionPage();
    BuildSaverModeRadios();
    BuildFontControl("Options/Option 4", "SMARTTEXTFONTNAME", "SMARTTEXTFONTSIZE", "SMARTTEXTFONTCOLOR");
    BuildFontControl("Options/Option 4", "MISSINGMARQUEEFONT", nullptr, "MISSINGMARQUEETEXTCOLOR");
    BuildFontControl("Exploitation", "CREDITSFONT", nullptr, "CREDITSTEXTCOLOR");
    BuildPasswordControl();
    BuildLoadingScreenControl();
    BuildVerticalListButton();
    BuildEditableFoldersBox();
    BuildToolsPage();
    BuildPlaceholderPages();
    auto* exploitationNote = PlainLabel(
        U("Ces options ne fonctionnent qu'avec la version de l'emulateur qui lit et reecrit le fichier "
          "d'echange QuelixMame.xxx."),
        Page("Exploitation"));
    exploitationNote->setWordWrap(true);
    Form("Exploitation")->insertRow(0, exploitationNote);
    auto* credits = new QPushButton(U(kCreditsManagerButton), Page("Exploitation"));
    credits->setObjectName(QStringLiteral("creditsManager"));
    Form("Exploitation")->addRow(credits);
    connect(credits, &QPushButton::clicked, this, [this] { OpenCreditsManager(); });
    // The list fields are the manager's own while it names the lists.
    customShows_.push_back([this] {
        const bool automatic = settings_.IsOn("AUTOLISTNAME");
        for (const char* key : {"GAMELIST", "EXCLUDELIST"}) {
            auto* field = qobject_cast<QLineEdit*>(binder_.Control(key));
            if (!field)
                continue;
            field->setReadOnly(automatic);
            QPalette palette = field->palette();
            palette.setColor(QPalette::Base, automatic ? QColor(Qt::yellow) : QColor(Qt::white));
            field->setPalette(palette);
            if (auto* choose = findChild<QPushButton*>(QStringLiteral("choose_") + QLatin1String(key)))
                choose->setEnabled(!automatic);
        }
    });
}

QWidget* ManagerWindow::Page(const std::string& path) const {
    const auto found = pages_.find(path);
    return found == pages_.end() ? nullptr : found->second;
}

QFormLayout* ManagerWindow::Form(const std::string& page) const {
    return forms_.at(page);
}

void ManagerWindow::Register(const std::string& upperKey, QWidget* control) {
    control->setObjectName(QStringLiteral("setting_") + QString::fromStdString(upperKey));
    custom_[upperKey] = control;
}

void ManagerWindow::AddCaption(const std::string& languageName, std::function<void(const QString&)> set,
                               const QString& text) {
    set(text);
    captions_[languageName] = {std::move(set), text};
}

void ManagerWindow::BuildGeneralPage() {
    QWidget* page = Page("General");
    QFormLayout* form = Form("General");
    BuildKindGroup(form, page);

    auto* access = new QGroupBox(U(kAccessGroup), page);
    auto* accessLayout = new QVBoxLayout(access);
    auto box = [&](QCheckBox*& member, const char* caption, const char* name) {
        member = new QCheckBox(U(caption), access);
        member->setObjectName(QString::fromLatin1(name));
        accessLayout->addWidget(member);
        connect(member, &QCheckBox::toggled, this, [this] { UpdatePageAccess(); });
    };
    box(accessAdvanced_, kAccessAdvanced, "accessAdvanced");
    box(accessNames_, kAccessNames, "accessNames");
    box(accessExploitation_, kAccessExploitation, "accessExploitation");
    box(accessLighting_, kAccessLighting, "accessLighting");
    form->addRow(access);
    BuildResolutionGroup(form, page);
}

void ManagerWindow::BuildKindGroup(QFormLayout* form, QWidget* page) {
    auto* group = new QGroupBox(U(kKindGroup), page);
    group->setObjectName(QStringLiteral("kindGroup"));
    auto* layout = new QVBoxLayout(group);
    kinds_ = new QButtonGroup(group);
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        auto* radio = new QRadioButton(U(kKinds[i].caption), group);
        radio->setObjectName(QStringLiteral("kind_") + QString::number(i));
        kinds_->addButton(radio, i);
        layout->addWidget(radio);
        AddCaption(kKinds[i].languageName, [radio](const QString& text) { radio->setText(text); },
                   U(kKinds[i].caption));
    }
    connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { ChooseKind(id); });
    form->addRow(group);
}

void ManagerWindow::BuildResolutionGroup(QFormLayout* form, QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Video"), page);
    auto* grid = new QFormLayout(group);
    auto* arcadeVga = new QRadioButton(U(kArcadeVga), group);
    arcadeVga->setObjectName(QStringLiteral("arcadeVgaRadio"));
    auto* own = new QRadioButton(U(kOwnResolution), group);
    own->setObjectName(QStringLiteral("ownResolutionRadio"));
    auto* modes = new QComboBox(group);
    for (const char* mode : kArcadeVgaModes)
        modes->addItem(QString::fromLatin1(mode));
    Register("AVGAIDX", modes);
    auto* width = new QSpinBox(group);
    auto* height = new QSpinBox(group);
    width->setRange(0, 100000);
    height->setRange(0, 100000);
    Register("RESOLUTIONX", width);
    Register("RESOLUTIONY", height);
    grid->addRow(arcadeVga, modes);
    grid->addRow(own);
    grid->addRow(PlainLabel(U("Largeur :"), group), width);
    grid->addRow(PlainLabel(U("Hauteur :"), group), height);
    form->addRow(group);

    auto chooseMode = [this, modes](int index) {
        if (index < 0 || index >= kArcadeVgaModeCount)
            index = 0;
        const std::string mode = kArcadeVgaModes[index];
        const size_t x = mode.find('x');
        settings_.Set("RESOLUTIONX", mode.substr(0, x));
        settings_.Set("RESOLUTIONY", mode.substr(x + 1));
        settings_.Set("AVGAIDX", std::to_string(index));
        Edited("AVGAIDX");
    };
    connect(arcadeVga, &QRadioButton::clicked, this, [modes, chooseMode] { chooseMode(modes->currentIndex()); });
    connect(modes, &QComboBox::activated, this, [this, arcadeVga, chooseMode](int index) {
        if (arcadeVga->isChecked())
            chooseMode(index);
    });
    connect(own, &QRadioButton::clicked, this, [this, width, height] {
        settings_.Set("AVGAIDX", "-1");
        settings_.Set("RESOLUTIONX", std::to_string(width->value()));
        settings_.Set("RESOLUTIONY", std::to_string(height->value()));
        Edited("AVGAIDX");
    });
    for (auto [spin, key] : {std::pair{width, "RESOLUTIONX"}, std::pair{height, "RESOLUTIONY"}}) {
        connect(spin, &QSpinBox::valueChanged, this, [this, key = key, own](int value) {
            if (showing_)
                return;
            settings_.Set(key, std::to_string(value));
            if (!own->isChecked()) {
                own->setChecked(true);
                settings_.Set("AVGAIDX", "-1");
            }
            Edited(key);
        });
    }
    customShows_.push_back([this, arcadeVga, own, modes, width, height] {
        const int32_t index = settings_.Number("AVGAIDX");
        const bool vga = settings_.Present("AVGAIDX") && index >= 0 && index < kArcadeVgaModeCount;
        arcadeVga->setChecked(vga);
        own->setChecked(!vga);
        modes->setCurrentIndex(vga ? index : -1);
        width->setValue(settings_.Number("RESOLUTIONX"));
        height->setValue(settings_.Number("RESOLUTIONY"));
    });
}

void ManagerWindow::BuildExtensionList() {
    const std::string pageName = "Avancés/Options emulateurs";
    QWidget* page = Page(pageName);
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(row);
    field->setObjectName(QStringLiteral("extensionField"));
    auto* add = new QPushButton(U(kExtensionAdd), row);
    add->setObjectName(QStringLiteral("extensionAdd"));
    extensionList_ = new QListWidget(row);
    extensionList_->setObjectName(QStringLiteral("setting_EXT"));
    extensionList_->setMaximumHeight(120);
    auto* del = new QPushButton(U(kExtensionDel), row);
    del->setObjectName(QStringLiteral("extensionDel"));
    layout->addWidget(field);
    layout->addWidget(add);
    layout->addWidget(extensionList_, 1);
    layout->addWidget(del);
    Form(pageName)->addRow(PlainLabel(U("Extensions multiples :"), page), row);
    connect(add, &QPushButton::clicked, this, [this, field] {
        settings_.extensions.push_back(ToSystemText(field->text()));
        // Several extensions are used only with the flag on.
        settings_.SetFlag("MULTIEXTENSION", true);
        Edited("EXT");
    });
    connect(del, &QPushButton::clicked, this, [this] {
        const int row = extensionList_->currentRow();
        if (row < 0 || row >= static_cast<int>(settings_.extensions.size()))
            return;
        settings_.extensions.erase(settings_.extensions.begin() + row);
        Edited("EXT");
    });
    customShows_.push_back([this] {
        extensionList_->clear();
        for (const std::string& extension : settings_.extensions)
            extensionList_->addItem(FromSystemText(extension));
    });
}

void ManagerWindow::BuildExceptionPage() {
    const std::string pageName = "Avancés/Exception";
    QWidget* page = Page(pageName);
    QFormLayout* form = Form(pageName);
    auto* rom = new QComboBox(page);
    rom->setEditable(true);
    rom->setObjectName(QStringLiteral("exceptionRom"));
    auto* command = new QLineEdit(page);
    command->setObjectName(QStringLiteral("exceptionCommand"));
    auto* add = new QPushButton(U(kAddButton), page);
    add->setObjectName(QStringLiteral("exceptionAdd"));
    auto* del = new QPushButton(U(kDelButton), page);
    del->setObjectName(QStringLiteral("exceptionDel"));
    exceptionList_ = new QListWidget(page);
    exceptionList_->setObjectName(QStringLiteral("exceptionList"));
    form->addRow(PlainLabel(U("Rom :"), page), rom);
    form->addRow(PlainLabel(U("Commande :"), page), command);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    form->addRow(buttons);
    form->addRow(exceptionList_);
    connect(add, &QPushButton::clicked, this, [this, rom, command] {
        // A command of four characters or fewer is no command line.
        if (command->text().size() <= 4)
            return;
        settings_.otherLines.push_back(ToSystemText(rom->currentText().trimmed()) + "=" +
                                       ToSystemText(command->text()));
        Edited("EXCEPTION");
    });
    connect(del, &QPushButton::clicked, this, [this] {
        const int row = exceptionList_->currentRow();
        if (row < 0 || row >= static_cast<int>(settings_.otherLines.size()))
            return;
        settings_.otherLines.erase(settings_.otherLines.begin() + row);
        Edited("EXCEPTION");
    });
    // The names are gathered when the page comes into view: a rom folder of tens of thousands of files
    // is listed once per visit, not on every edit.
    auto refresh = [this, rom] {
        if (rom->isVisible())
            RefreshExceptionRoms(rom);
    };
    connect(tabs_, &QTabWidget::currentChanged, this, refresh);
    connect(subTabs_.at(pageName), &QTabWidget::currentChanged, this, refresh);
    customShows_.push_back([this] {
        exceptionList_->clear();
        for (const std::string& line : settings_.otherLines)
            exceptionList_->addItem(FromSystemText(line));
    });
}

void ManagerWindow::RefreshExceptionRoms(QComboBox* rom) {
    const std::string pattern = "*." + settings_.Value("ROMEXTENSION");
    std::vector<std::string> files;
    for (const FolderEntry& entry : folder_.Files().ListFolder(settings_.Value("ROMDIR"))) {
        if (!entry.isFolder && MatchWildcard(pattern, entry.name))
            files.push_back(entry.name);
    }
    static const std::vector<std::string> kNoList;
    const std::vector<std::string>& gameList =
        gameListPage_ && settings_.IsOn("USEGAMELIST") ? gameListPage_->Editor().GameList() : kNoList;
    QStringList names;
    for (const std::string& name : ExceptionRomNames(files, gameList))
        names << FromSystemText(name);
    const QString typed = rom->currentText();
    rom->clear();
    rom->addItems(names);
    rom->setEditText(typed);
}

void ManagerWindow::BuildSaverModeRadios() {
    const std::string pageName = "Screen Saver";
    QWidget* page = Page(pageName);
    QFormLayout* form = Form(pageName);
    struct Radio {
        const char* key; // as registered for the enable rules
        const char* languageName;
        const char* caption;
    };
    const Radio radios[] = {
        {"SAVERSNAPSHOTS", "RadioButtonSnap", kSaverSnapshots},
        {"SAVERFOLDER", "RadioButtonRep", kSaverFolder},
        {"AUTORUN", "RadioButtonRadomGame", FindSetting("AUTORUN")->caption.c_str()},
        {"SCREENSAVERUSEVIDEO", "RadioButtonVideoScreenSaver", FindSetting("SCREENSAVERUSEVIDEO")->caption.c_str()},
    };
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // Under "Actif ", which they depend on.
    int row = 0;
    QFormLayout::ItemRole role;
    if (QWidget* active = binder_.Control("SCREENSAVER"))
        form->getWidgetPosition(active, &row, &role);
    ++row;
    std::vector<QRadioButton*> buttons;
    for (int mode = 0; mode < 4; ++mode) {
        auto* radio = new QRadioButton(U(radios[mode].caption), page);
        Register(radios[mode].key, radio);
        group->addButton(radio, mode);
        form->insertRow(std::min(row++, form->rowCount()), radio);
        AddCaption(radios[mode].languageName, [radio](const QString& text) { radio->setText(text); },
                   U(radios[mode].caption));
        connect(radio, &QRadioButton::clicked, this, [this, mode] { ChooseSaverMode(mode); });
        buttons.push_back(radio);
    }
    customShows_.push_back([this, buttons] { buttons[static_cast<size_t>(saverMode_)]->setChecked(true); });
}

void ManagerWindow::ChooseSaverMode(int chosen) {
    if (showing_ || chosen < 0 || chosen > static_cast<int>(SaverMode::Video))
        return;
    const SaverMode mode = static_cast<SaverMode>(chosen);
    saverMode_ = mode;
    // One mode at a time: the flags of the others go off (only those that are on, so nothing is invented).
    if (mode != SaverMode::RandomGame && settings_.IsOn("AUTORUN"))
        settings_.SetFlag("AUTORUN", false);
    if (mode != SaverMode::Video && settings_.IsOn("SCREENSAVERUSEVIDEO"))
        settings_.SetFlag("SCREENSAVERUSEVIDEO", false);
    // The jukebox's slide show goes with the random song: leaving that mode unchecks it.
    if (mode != SaverMode::RandomGame && settings_.IsOn("SCREENSAVERMUSIC"))
        settings_.SetFlag("SCREENSAVERMUSIC", false);
    if (mode == SaverMode::RandomGame)
        settings_.SetFlag("AUTORUN", true);
    if (mode == SaverMode::Video)
        settings_.SetFlag("SCREENSAVERUSEVIDEO", true);
    // The snapshots are the pictures the saver shows.
    if (mode == SaverMode::Snapshots) {
        settings_.Set("SCREENSAVERDIR", settings_.Value("SNAPDIR"));
        settings_.Set("SCREENSAVEREXTENSION", settings_.Value("SNAPEXTENSION"));
    }
    Edited("SAVERMODE");
}

void ManagerWindow::BuildFontControl(const std::string& pageName, const char* nameKey, const char* sizeKey,
                                     const char* colourKey) {
    QWidget* page = Page(pageName);
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLineEdit(row);
    name->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("..."), row);
    choose->setObjectName(QStringLiteral("font_") + QString::fromLatin1(nameKey));
    auto* colour = new QPushButton(U("Couleur"), row);
    colour->setObjectName(QStringLiteral("colour_") + QString::fromLatin1(colourKey));
    layout->addWidget(name, 1);
    layout->addWidget(choose);
    layout->addWidget(colour);
    Register(nameKey, row);
    Form(pageName)->addRow(PlainLabel(QString::fromStdString(FindSetting(nameKey)->caption) + QStringLiteral(" ") +
                                          QString::fromLatin1(nameKey),
                                      page),
                           row);
    const std::string nameKeyText = nameKey;
    const std::string sizeKeyText = sizeKey ? sizeKey : "";
    const std::string colourKeyText = colourKey;
    connect(choose, &QPushButton::clicked, this, [this, nameKeyText, sizeKeyText] {
        QFont initial(FromSystemText(settings_.Value(nameKeyText)));
        if (!sizeKeyText.empty() && settings_.Number(sizeKeyText) > 0)
            initial.setPointSize(settings_.Number(sizeKeyText));
        const std::optional<QFont> font = dialogs_.ChooseFont(this, initial);
        if (!font)
            return;
        settings_.Set(nameKeyText, ToSystemText(font->family()));
        if (!sizeKeyText.empty())
            settings_.Set(sizeKeyText, std::to_string(font->pointSize()));
        Edited(nameKeyText);
    });
    connect(colour, &QPushButton::clicked, this, [this, colourKeyText] {
        const std::optional<QColor> chosen =
            dialogs_.ChooseColour(this, FromWindowsColour(settings_.Number(colourKeyText)));
        if (!chosen)
            return;
        settings_.Set(colourKeyText, std::to_string(WindowsColour(*chosen)));
        Edited(colourKeyText);
    });
    customShows_.push_back([this, name, colour, nameKeyText, colourKeyText] {
        name->setText(FromSystemText(settings_.Value(nameKeyText)));
        const QColor shown = FromWindowsColour(settings_.Number(colourKeyText));
        colour->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
    });
}

void ManagerWindow::BuildPasswordControl() {
    const std::string pageName = "Options/Option 3";
    QWidget* page = Page(pageName);
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(row);
    field->setReadOnly(true);
    field->setObjectName(QStringLiteral("passwordField"));
    auto* define = new QPushButton(U(kDefinePasswordButton), row);
    define->setObjectName(QStringLiteral("ButtonDefinePassword"));
    layout->addWidget(field, 1);
    layout->addWidget(define);
    Register("PASSWORD", row);
    Form(pageName)->addRow(PlainLabel(U("Mot de passe :"), page), row);
    AddCaption("ButtonDefinePassword", [define](const QString& text) { define->setText(text); },
               U(kDefinePasswordButton));
    connect(define, &QPushButton::clicked, this, [this] { OpenPasswordDialog(); });
    customShows_.push_back([this, field] {
        const std::string value = settings_.Value("PASSWORD");
        // A hash tells nothing worth showing; a plain value is what the file already shows.
        field->setText(IsPasswordHash(value) ? U("****** (chiffré)") : FromSystemText(value));
    });
}

void ManagerWindow::OpenPasswordDialog() {
    delete passwordDialog_;
    passwordDialog_ = new PasswordDialog(this);
    if (!passwordPrompt_.isEmpty())
        passwordDialog_->Prompt()->setText(passwordPrompt_);
    connect(passwordDialog_, &QDialog::accepted, this, [this] {
        const std::optional<std::string> hash = HashPassword(passwordDialog_->Sequence().toStdString());
        if (!hash) {
            dialogs_.Message(this, MessageKind::Warning, windowTitle(), U(kPasswordHashFailed));
            return;
        }
        settings_.Set("PASSWORD", *hash);
        Edited("PASSWORD");
    });
    passwordDialog_->open();
}

void ManagerWindow::OpenCreditsManager() {
    const std::string creditsFolder = settings_.Value("CREDITSDIR");
    if (!folder_.Files().IsFolder(creditsFolder)) {
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), messages_.at("sCreditDirError"));
        return;
    }
    delete creditsDialog_;
    creditsDialog_ = new CreditsDialog(folder_, dialogs_, creditsFolder, settings_.Value("ROMDIR"), this);
    creditsDialog_->open();
}

void ManagerWindow::BuildEditableFoldersBox() {
    const std::string pageName = "Repertoires/Principaux";
    auto* box = new QCheckBox(U(kEditableFolders), Page(pageName));
    box->setObjectName(QStringLiteral("editableFolders"));
    Form(pageName)->insertRow(0, box);
    // Folders are chosen with their "..." buttons; typing into them is asked for explicitly, so a
    // stray key press cannot change where the cabinet looks for its files.
    // Which fields it unlocks, and which it never does, is the table's (each setting's Typing).
    binder_.SetFoldersEditable(false);
    connect(box, &QCheckBox::toggled, this, [this](bool editable) { binder_.SetFoldersEditable(editable); });
}

void ManagerWindow::BuildVerticalListButton() {
    const std::string pageName = "Options/Options 2";
    auto* button = new QPushButton(U(kVerticalListButton), Page(pageName));
    button->setObjectName(QStringLiteral("btVerticalList"));
    Form(pageName)->addRow(button);
    connect(button, &QPushButton::clicked, this, [this] { OpenVerticalList(); });
}

void ManagerWindow::OpenVerticalList() {
    const QString path = folder_.HostPath(kVerticalListFile);
    if (!openTextFile || !openTextFile(path))
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), U(kCannotOpenFile) + path);
}

void ManagerWindow::BuildLoadingScreenControl() {
    const std::string pageName = "Options/Options 2";
    QWidget* page = Page(pageName);
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox(U(kLoadingScreenBox), row);
    box->setObjectName(QStringLiteral("CheckBoxLoadScreen"));
    auto* field = new QLineEdit(row);
    field->setObjectName(QStringLiteral("loadingScreenField"));
    layout->addWidget(box);
    layout->addWidget(field, 1);
    Register("LOADINGSCREEN", row);
    Form(pageName)->addRow(row);
    AddCaption("CheckBoxLoadScreen", [box](const QString& text) { box->setText(text); }, U(kLoadingScreenBox));
    connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
        settings_.Set("LOADINGSCREEN", checked ? ToSystemText(field->text()) : std::string(kNone));
        Edited("LOADINGSCREEN");
    });
    connect(field, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        if (!box->isChecked())
            return;
        settings_.Set("LOADINGSCREEN", ToSystemText(text));
        Edited("LOADINGSCREEN");
    });
    customShows_.push_back([this, box, field] {
        const std::string value = settings_.Value("LOADINGSCREEN");
        const bool custom = UpperCase1252(value) != kNone;
        box->setChecked(custom);
        if (custom)
            field->setText(FromSystemText(value));
    });
}

void ManagerWindow::BuildToolsPage() {
    const std::string pageName = "Outils";
    QWidget* page = Page(pageName);
    QFormLayout* form = Form(pageName);
    struct Tool {
        const char* caption;
        const char* languageName;
        const char* program;
    };
    const Tool tools[] = {
        {kKeysToolButton, "BtQuelixKey", "quelix-keys"},
        {kWizardToolButton, "btMulticonf", "quelix-menu-wizard"},
        {kModuleToolButton, "btPnpManager", "quelix-module-manager"},
        {kHardwareToolButton, "BtHardware", "quelix-hardware"},
        {"Lancer Quelix FE", "", "quelix"},
    };
    for (const Tool& tool : tools) {
        auto* button = new QPushButton(U(tool.caption), page);
        button->setObjectName(QStringLiteral("tool_") + QString::fromLatin1(tool.program));
        form->addRow(button);
        const QString program = QString::fromLatin1(tool.program);
        connect(button, &QPushButton::clicked, this, [this, program] { StartTool(program); });
        if (*tool.languageName)
            AddCaption(tool.languageName, [button](const QString& text) { button->setText(text); }, U(tool.caption));
    }
    auto* relative = new QPushButton(U(kRelativeButton), page);
    relative->setObjectName(QStringLiteral("ButtonRelativepath"));
    form->addRow(relative);
    AddCaption("ButtonRelativepath", [relative](const QString& text) { relative->setText(text); }, U(kRelativeButton));
    connect(relative, &QPushButton::clicked, this, [this] { MakePathsRelative(); });
    auto* purge = new QPushButton(U(kPurgeButton), page);
    purge->setObjectName(QStringLiteral("btPurgeGameList"));
    form->addRow(purge);
    AddCaption("btPurgeGameList", [purge](const QString& text) { purge->setText(text); }, U(kPurgeButton));
    connect(purge, &QPushButton::clicked, this, [this] { OnPurgeClicked(); });
}

void ManagerWindow::BuildPlaceholderPages() {
    gameListPage_ = new GameListPage(folder_, dialogs_, settings_, Page("Game List"));
    Form("Game List")->addRow(gameListPage_);
    // The rom folder may have changed since the page was last shown.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() && tabs_->currentWidget()->isAncestorOf(gameListPage_))
            gameListPage_->RefreshFolder();
    });
    metaDataPage_ = new MetaDataPage(folder_, dialogs_, settings_, Page("Meta Data"));
    Form("Meta Data")->addRow(metaDataPage_);
    pluginsPage_ = new PluginsPage(folder_, dialogs_, settings_, Page("Avancés/Plug'ins"));
    Form("Avancés/Plug'ins")->addRow(pluginsPage_);
    multiEmuPage_ = new MultiEmuPage(folder_, dialogs_, settings_, Page("Game List Multi-emu"));
    Form("Game List Multi-emu")->addRow(multiEmuPage_);
}

void ManagerWindow::BuildBottomPanel(QWidget* panel) {
    auto* layout = new QHBoxLayout(panel);
    auto* active = PlainLabel(U(kActiveFileLabel), panel);
    pathLabel_ = PlainLabel(QString(), panel);
    pathLabel_->setObjectName(QStringLiteral("pathLabel"));
    // A deep path must not widen the row, and the window with it, past the screen and push the buttons
    // out of reach: the label takes what room is left, and its tip shows the whole path.
    pathLabel_->setSizePolicy(QSizePolicy::Ignored, pathLabel_->sizePolicy().verticalPolicy());
    layout->addWidget(active);
    layout->addWidget(pathLabel_, 1);
    struct Button {
        const char* caption;
        const char* name;
        void (ManagerWindow::*slot)();
    };
    const Button buttons[] = {{kLoadButton, "Button1", &ManagerWindow::OnLoadClicked},
                              {kSaveButton, "btSave", &ManagerWindow::OnSaveClicked},
                              {kQuitButton, "btQuit", &ManagerWindow::OnQuitClicked},
                              {kStartupButton, "ButtonStartupConf", &ManagerWindow::OnStartupClicked}};
    for (const Button& b : buttons) {
        auto* button = new QPushButton(U(b.caption), panel);
        button->setObjectName(QString::fromLatin1(b.name));
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.slot);
        AddCaption(b.name, [button](const QString& text) { button->setText(text); }, U(b.caption));
    }
}

void ManagerWindow::ShowAll() {
    showing_ = true;
    binder_.Show();
    for (const auto& show : customShows_)
        show();
    ShowKind();
    pathLabel_->setText(FromSystemText(currentPath_));
    pathLabel_->setToolTip(pathLabel_->text());
    showing_ = false;
    RunEnableRules();
    UpdatePageAccess();
}

void ManagerWindow::ShowKind() {
    int kind = 0;
    for (int i = 1; i < static_cast<int>(std::size(kKinds)); ++i) {
        // Only "YES" chooses a kind, as the front end reads these flags.
        if (settings_.Value(kKinds[i].flag) == "YES") {
            kind = i;
            break;
        }
    }
    kinds_->button(kind)->setChecked(true);
    const Kind& chosen = kKinds[kind];
    if (QLabel* label = binder_.Label("ROMDIR")) {
        label->setText(U(chosen.romLabel));
        label->setAutoFillBackground(chosen.highlighted);
        label->setStyleSheet(chosen.highlighted ? QStringLiteral("background-color: yellow") : QString());
    }
    if (QWidget* emulator = binder_.Control("MAMEEXE")) {
        emulator->setVisible(kind == 0);
        binder_.Label("MAMEEXE")->setVisible(kind == 0);
    }
    if (QLabel* label = binder_.Label("ROMEXTENSION")) {
        label->setText(U(chosen.extensionLabel));
        label->setVisible(kind != 1);
        binder_.Control("ROMEXTENSION")->setVisible(kind != 1);
    }
}

void ManagerWindow::ChooseKind(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kKinds)))
        return;
    for (int i = 1; i < static_cast<int>(std::size(kKinds)); ++i) {
        // A flag the file did not have is not invented for the kinds not chosen.
        if (i == kind)
            settings_.SetFlag(kKinds[i].flag, true);
        else if (settings_.Present(kKinds[i].flag))
            settings_.SetFlag(kKinds[i].flag, false);
    }
    settings_.Set("ROMEXTENSION", kKinds[kind].extension);
    Edited("KIND");
}

void ManagerWindow::RunEnableRules() {
    const auto isOn = [this](std::string_view condition) {
        // The saver's mode radios are the window's choice, not a setting.
        if (condition == "SAVERSNAPSHOTS")
            return saverMode_ == SaverMode::Snapshots;
        if (condition == "SAVERFOLDER")
            return saverMode_ == SaverMode::Folder;
        return settings_.IsOn(condition);
    };
    for (const auto& [target, state] : EvaluateEnableRules(isOn)) {
        QWidget* control = binder_.Placed(target);
        if (!control) {
            const auto found = custom_.find(target);
            control = found == custom_.end() ? nullptr : found->second;
        }
        if (!control)
            continue;
        QLabel* label = binder_.Label(target);
        if (state.decidesVisible) {
            control->setVisible(state.visible);
            if (label)
                label->setVisible(state.visible);
        }
        if (state.decidesEnabled) {
            control->setEnabled(state.enabled);
            if (label)
                label->setEnabled(state.enabled);
        }
    }
}

bool ManagerWindow::PageTabVisible(const std::string& path) const {
    const QString top = QString::fromStdString(path).section(QLatin1Char('/'), 0, 0);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->tabText(i) == top || tabs_->widget(i)->objectName() == QStringLiteral("subpages_") + top)
            return tabs_->isTabVisible(i);
    }
    // The tab's caption may come from a language file: look the page up by its widget.
    QWidget* page = Page(path);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->isAncestorOf(page))
            return tabs_->isTabVisible(i);
    }
    return false;
}

void ManagerWindow::UpdatePageAccess() {
    const bool advanced = accessAdvanced_->isChecked();
    const bool useList = settings_.IsOn("USEGAMELIST");
    const bool multi = settings_.IsOn("USEENHANCELIST");
    const std::map<std::string, bool> visible = {
        {"Avancés", advanced},
        {"Options", advanced},
        {"Commandes Externes", advanced},
        {"Game List", advanced && useList && !multi},
        {"Game List Multi-emu", advanced && useList && multi},
        {"Meta Data", accessNames_->isChecked()},
        {"Exploitation", accessExploitation_->isChecked()},
        {"LED-Wiz ", accessLighting_->isChecked()},
        {"GP49-Wiz", accessLighting_->isChecked()},
    };
    const QStringList tops = TopPages();
    for (int i = 0; i < tabs_->count() && i < tops.size(); ++i) {
        const auto found = visible.find(tops[i].toStdString());
        tabs_->setTabVisible(i, found == visible.end() || found->second);
    }
}

void ManagerWindow::ShowPage(const std::string& path) {
    const QString full = QString::fromStdString(path);
    const std::string top = full.section(QLatin1Char('/'), 0, 0).toStdString();
    if (top == "Avancés" || top == "Options" || top == "Commandes Externes" || top == "Game List" ||
        top == "Game List Multi-emu")
        accessAdvanced_->setChecked(true);
    if (top == "Game List" || top == "Game List Multi-emu") {
        settings_.SetFlag("USEGAMELIST", true);
        settings_.SetFlag("USEENHANCELIST", top == "Game List Multi-emu");
        ShowAll();
    }
    if (top == "Meta Data")
        accessNames_->setChecked(true);
    if (top == "Exploitation")
        accessExploitation_->setChecked(true);
    if (top == "LED-Wiz " || top == "GP49-Wiz")
        accessLighting_->setChecked(true);
    QWidget* page = Page(path);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->isAncestorOf(page))
            tabs_->setCurrentIndex(i);
    }

    const auto inner = subTabs_.find(path);
    if (inner != subTabs_.end()) {
        for (int i = 0; i < inner->second->count(); ++i) {
            if (inner->second->widget(i)->isAncestorOf(page))
                inner->second->setCurrentIndex(i);
        }
    }
}

void ManagerWindow::Edited(const std::string& upperKey) {
    if (showing_)
        return;
    // The two sort boxes: clicking one sets the other the other way.
    if (upperKey == "SORTED")
        settings_.SetFlag("SORTED2", !settings_.IsOn("SORTED"));
    else if (upperKey == "SORTED2")
        settings_.SetFlag("SORTED", !settings_.IsOn("SORTED2"));
    // Unchecking the smart text also unchecks its own-font box (both of its keys).
    if (upperKey == "USESMARTTEXT" && !settings_.IsOn("USESMARTTEXT") && settings_.IsOn("USESMARTTEXTFONTNAME"))
        settings_.SetFlag("USESMARTTEXTFONTNAME", false);
    // One box writes both keys.
    if (upperKey == "USESMARTTEXTFONTNAME" || upperKey == "USESMARTTEXT")
        if (settings_.Present("USESMARTTEXTCOLOR") || settings_.IsOn("USESMARTTEXTFONTNAME"))
            settings_.SetFlag("USESMARTTEXTCOLOR", settings_.IsOn("USESMARTTEXTFONTNAME"));
    if (upperKey == "AUTOLISTNAME" || upperKey == "USEENHANCELIST")
        ApplyAutomaticListNames(currentPath_);
    // The mode's index goes with the mode.
    if (upperKey == "GPWIZFRONTENDMODE") {
        const SettingInfo* info = FindSetting("GPWIZFRONTENDMODE");
        const std::string value = settings_.Value("GPWIZFRONTENDMODE");
        for (size_t i = 0; i < info->choices.size(); ++i) {
            if (value == info->choices[i].value)
                settings_.Set("GPWIZFRONTENDMODEIDX", std::to_string(i));
        }
    }
    ShowAll();
}

bool ManagerWindow::LoadConfiguration(const std::string& path) {
    const FileRead read = folder_.Read(path, ReadLimit::kSettings);
    if (!read.bytes) {
        dialogs_.Message(this, MessageKind::Warning, windowTitle(),
                         U(kUnreadableFile) + FromSystemText(DescribeFileError(path, read.error, ReadLimit::kSettings)));
        return false;
    }
    std::vector<std::string> notes;
    ManagerSettings loaded = ParseConfiguration(*read.bytes, &notes);
    settings_ = std::move(loaded);
    saverMode_ = SaverModeOf(settings_);
    currentPath_ = path;
    if (!settings_.IsOn("USEENHANCELIST"))
        gameListPage_->LoadGameList();
    else
        multiEmuPage_->Load();
    metaDataPage_->Load();
    pluginsPage_->Load(path);
    // After the lists were read from the names the file gave, so a save moves them, not empties them.
    ApplyAutomaticListNames(path);
    ShowAll();
    if (!notes.empty()) {
        QStringList lines;
        for (const std::string& note : notes)
            lines << NoteText(note);
        dialogs_.Message(this, MessageKind::Information, windowTitle(), lines.join(QLatin1Char('\n')));
    }
    return true;
}

bool ManagerWindow::SaveConfiguration(const std::string& path) {
    ApplyAutomaticListNames(path);
    bool stripped = false;
    const std::string text = FormatConfiguration(settings_, &stripped);
    const SaveOutcome outcome = folder_.Save(path, text);
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, windowTitle(), outcome.message);
        return false;
    }
    currentPath_ = path;
    pluginsPage_->Save(path);
    // Changed titles go with the configuration.
    if (metaDataPage_->Changed())
        metaDataPage_->Save();
    // The predefined (or multi-emulator) list goes with the configuration; a list file that could not
    // be read is never written over.
    if (settings_.IsOn("USEGAMELIST")) {
        const bool multi = settings_.IsOn("USEENHANCELIST");
        if (multi ? multiEmuPage_->Writable() : gameListPage_->Writable()) {
            const SaveOutcome list = folder_.Save(settings_.Value("GAMELIST"), multi ? multiEmuPage_->ListText()
                                                                                       : gameListPage_->GameListText());
            if (!list.saved)
                dialogs_.Message(this, MessageKind::Error, windowTitle(), list.message);
        }
    }
    ShowAll();
    if (stripped)
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), U(kLineBreaksStripped));
    return true;
}

void ManagerWindow::OnLoadClicked() {
    const std::optional<QString> chosen =
        dialogs_.OpenFile(this, U(kLoadButton), folder_.HostFolder(), QtFilter(kConfigFilter));
    if (!chosen || chosen->isEmpty())
        return;
    if (LoadConfiguration(ToSystemText(*chosen)))
        tabs_->setCurrentIndex(0);
}

void ManagerWindow::OnSaveClicked() {
    const QString start = QDir(folder_.HostFolder()).filePath(FromSystemText(std::string(FileNameOf(currentPath_))));
    const std::optional<QString> chosen = dialogs_.SaveFile(this, U(kSaveButton), start, QtFilter(kConfigFilter));
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = ToSystemText(*chosen);
    if (folder_.Files().IsFile(path) && !dialogs_.Confirm(this, windowTitle(), messages_.at("SaveMessage")))
        return;
    if (SaveConfiguration(path))
        Info(U(kOk));
}

void ManagerWindow::OnQuitClicked() {
    if (!dialogs_.Confirm(this, windowTitle(), messages_.at("QuitMessage")))
        return;
    ended_ = true;
    close();
}

void ManagerWindow::OnStartupClicked() {
    const SaveOutcome outcome = folder_.Save("Config.Quelix", FormatConfigPointer(currentPath_));
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, windowTitle(), outcome.message);
        return;
    }
    startupPath_ = currentPath_;
    Info(U(kOk));
}

void ManagerWindow::OnPurgeClicked() {
    for (const char* suffix : {".dynagamelst", ".dynaextlst"}) {
        const std::string cache = currentPath_ + suffix;
        if (folder_.Files().IsFile(cache))
            folder_.Files().Remove(cache);
    }
    Info(messages_.at("DoneMessage"));
}

void ManagerWindow::MakePathsRelative() {
    const std::string managerFolder = ToSystemText(folder_.HostFolder());
    const std::string romFolder = settings_.Value("ROMDIR");
    // The emulator keeps the absolute rom folder.
    if (IsAbsolutePath(romFolder))
        settings_.Set("RELATIVEROMDIR", romFolder);
    for (const char* key : {"MARQUEEDIR", "CUSTOMDIR1", "CUSTOMDIR2", "ROMDIR", "SNAPDIR", "TEMPLATEDIR", "METADATADIR",
                            "MAMEEXE", "SNAPVIDEODIR", "PICTURELISTDIR", "LOADINGSCREEN"}) {
        const std::string value = settings_.Value(key);
        const std::string relative = RelativeToFolder(value, managerFolder);
        if (relative != value)
            settings_.Set(key, relative);
    }
    settings_.SetFlag("USERELATIVEROMDIR", true);
    Edited("RELATIVE");
}

void ManagerWindow::ApplyAutomaticListNames(const std::string& configPath) {
    if (!settings_.IsOn("AUTOLISTNAME") || configPath.empty())
        return;
    const AutomaticListNames names =
        ListNamesFor(configPath, ToSystemText(folder_.HostFolder()), settings_.IsOn("USEENHANCELIST"));
    // Set only when different, so a file that already had these names saves unchanged.
    if (settings_.Value("GAMELIST") != names.gameList)
        settings_.Set("GAMELIST", names.gameList);
    if (settings_.Value("EXCLUDELIST") != names.excludeList)
        settings_.Set("EXCLUDELIST", names.excludeList);
}

void ManagerWindow::StartTool(const QString& program) {
    QStringList folders = SiblingSearchFolders();
    // In the build tree the front end lives beside the tools' folder.
    folders.insert(1, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../frontend")));
    const SiblingStart start =
        StartProgramFrom(folders, program, {QStringLiteral("--cabinet"), folder_.HostFolder()}, folder_.HostFolder());
    if (!start.started)
        dialogs_.Message(this, MessageKind::Warning, windowTitle(), start.message);
}

void ManagerWindow::Info(const QString& text) {
    dialogs_.Message(this, MessageKind::Information, windowTitle(), text);
}

QString ManagerWindow::MessageText(const std::string& name) const {
    const auto found = messages_.find(name);
    return found == messages_.end() ? QString() : found->second;
}

std::vector<std::string> ManagerWindow::ApplyLanguage(const std::string& path) {
    std::vector<std::string> unknown;
    binder_.RestoreCaptions();
    for (auto& [name, caption] : captions_)
        caption.first(caption.second);
    messages_ = {{"SaveMessage", U(kSaveMessage)},        {"QuitMessage", U(kQuitMessage)},
                 {"sSaveDone", U(kSaveDone)},             {"DoneMessage", U(kDoneMessage)},
                 {"sCreditDirError", U(kCreditDirError)}, {"sGAMELISTHIDDEN", U(kGameListHidden)}};
    passwordPrompt_.clear();
    ShowKind(); // the rom folder's label follows the kind, whatever the language
    if (path.empty())
        return unknown;
    const FileRead read = folder_.Read(path, ReadLimit::kSettings);
    if (!read.bytes) {
        if (read.error != FileError::Missing)
            dialogs_.Message(this, MessageKind::Warning, windowTitle(),
                             FromSystemText(DescribeFileError(path, read.error, ReadLimit::kSettings)));
        return unknown;
    }
    for (const auto& [name, bytes] : ParseLanguageFile(*read.bytes)) {
        QString text = FromSystemText(bytes).left(kLongestCaption);
        if (binder_.SetCaption(name, text))
            continue;
        const auto caption = captions_.find(name);
        if (caption != captions_.end()) {
            caption->second.first(text);
            continue;
        }
        const auto message = messages_.find(name);
        if (message != messages_.end()) {
            message->second = text;
            continue;
        }
        if (name == "LabelPasswordSeq") {
            passwordPrompt_ = text;
            continue;
        }
        unknown.push_back(name);
    }
    ShowKind();
    std::sort(unknown.begin(), unknown.end());
    return unknown;
}

void ManagerWindow::ShowLanguageDialog() {
    QStringList files;
    for (const FolderEntry& entry : folder_.Files().ListFolder(".")) {
        if (!entry.isFolder && MatchWildcard(kLanguageFilePattern, entry.name) &&
            !EqualsIgnoreCase1252(entry.name, kChosenLanguageFileName))
            files << FromSystemText(entry.name);
    }
    files.sort(Qt::CaseInsensitive);
    delete languageDialog_;
    languageDialog_ = new LanguageDialog(files, this);
    connect(languageDialog_, &QDialog::accepted, this, [this] {
        const QString chosen = languageDialog_->Chosen();
        const std::string path =
            chosen.isEmpty() ? std::string() : ToSystemText(QDir(folder_.HostFolder()).filePath(chosen));
        ApplyLanguage(path);
        if (languageDialog_->SaveBox()->isChecked()) {
            const SaveOutcome outcome = folder_.Save(kChosenLanguageFileName, path + "\r\n");
            if (!outcome.saved)
                dialogs_.Message(this, MessageKind::Error, windowTitle(), outcome.message);
        }
    });
    languageDialog_->open();
}

void ManagerWindow::StartUp() {
    // The configuration the front end would activate; a missing pointer is a normal state.
    FrontEndConfig pointer;
    ReadConfigPointer(pointer, folder_.Files(), kConfigPointerName);
    startupPath_ = pointer.nameToActivate;
    if (folder_.Files().IsFile(startupPath_))
        LoadConfiguration(startupPath_);
    currentPath_ = startupPath_;

    // The translation files of the folder, for TRANSFILE.
    if (auto* transfile = qobject_cast<QComboBox*>(binder_.Control("TRANSFILE"))) {
        QStringList names;
        for (const FolderEntry& entry : folder_.Files().ListFolder(".")) {
            if (!entry.isFolder && MatchWildcard("*.emu", entry.name))
                names << FromSystemText(entry.name);
        }
        names.sort(Qt::CaseInsensitive);
        transfile->clear();
        transfile->addItems(names);
    }
    // The hardware manager's LED-Wiz folder, when this configuration names none.
    if (QString::fromStdString(settings_.Value("LEDWIZDIR")).trimmed().isEmpty()) {
        if (const std::optional<std::string> wizcfg = folder_.Files().ReadFile("quelixhardware.wizcfg", ReadLimit::kSettings)) {
            const std::string first = FirstLineOf(*wizcfg);
            if (!first.empty())
                settings_.Set("LEDWIZDIR", first);
        }
    }
    ShowAll();

    if (const std::optional<std::string> chosen =
            folder_.Files().ReadFile(kChosenLanguageFileName, ReadLimit::kSettings))
        ApplyLanguage(FirstLineOf(*chosen));
    else
        ShowLanguageDialog();
}

} // namespace quelix
