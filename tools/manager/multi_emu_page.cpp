#include "tools/manager/multi_emu_page.h"

#include "formats/config/front_end_config.h"
#include "formats/lists/game_list_files.h"
#include "platform/file_system.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/manager_texts.h"
#include "tools/manager/settings_binder.h"
#include "tools/manager/settings_model.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelix {

namespace {
QString U(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

GameDetailsDialog::GameDetailsDialog(const std::string& line, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Details"));
    setObjectName(QStringLiteral("gameDetailsDialog"));
    const EnhancedListEntry entry = ParseEnhancedListLine(line);
    title_ = new QLineEdit(FromSystemText(entry.title), this);
    title_->setObjectName(QStringLiteral("detailsTitle"));
    auto* rom = new QLineEdit(FromSystemText(entry.fileName).trimmed(), this);
    rom->setReadOnly(true);
    auto* configuration = new QLineEdit(FromSystemText(entry.configuration), this);
    configuration->setReadOnly(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btGameOk"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("BtGameCancel"));
    auto* form = new QFormLayout(this);
    form->addRow(PlainLabel(U("Nom du jeu afficher :"), this), title_);
    form->addRow(PlainLabel(U("Fichier ROM associé :"), this), rom);
    form->addRow(PlainLabel(U("Configuration Associée :"), this), configuration);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString GameDetailsDialog::Title() const {
    return title_->text();
}

MultiEmuPage::MultiEmuPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs), settings_(settings) {
    setObjectName(QStringLiteral("multiEmuPage"));
    origin_ = new QLineEdit(this);
    origin_->setReadOnly(true);
    origin_->setObjectName(QStringLiteral("originConfiguration"));
    auto* chooseOrigin = new QPushButton(QStringLiteral("..."), this);
    chooseOrigin->setObjectName(QStringLiteral("chooseOrigin"));
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("availableGames"));
    available_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    available_->setUniformItemSizes(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("multiEmuList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("textToAdd"));
    addText_ = new QCheckBox(U("Ajouter ce texte a chaque titre de jeu"), this);
    addText_->setObjectName(QStringLiteral("CheckBoxAddSmartText"));
    sorted_ = new QCheckBox(U("Trier"), this);
    sorted_->setObjectName(QStringLiteral("CheckBoxSortMultiGameList"));
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(U(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* add = button(">", "multiAdd");
    QPushButton* addAll = button(">>", "multiAddAll");
    QPushButton* remove = button("<", "multiRemove");
    QPushButton* clear = button("<<", "multiClear");
    QPushButton* details = button("Modifier  / Detail", "btModifyExtendlist");

    auto* originRow = new QHBoxLayout;
    originRow->addWidget(PlainLabel(U("Configuration d'origne des jeux :   "), this));
    originRow->addWidget(origin_, 1);
    originRow->addWidget(chooseOrigin);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {add, addAll, remove, clear})
        moves->addWidget(b);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addLayout(originRow, 0, 0, 1, 3);
    grid->addWidget(PlainLabel(U("Liste des jeux disponibles pour la config selectionner:  "), this), 1, 0);
    grid->addWidget(PlainLabel(U("Game List Multi-Emulateur :"), this), 1, 2);
    grid->addWidget(available_, 2, 0);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(list_, 2, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(addText_);
    options->addWidget(text_, 1);
    options->addWidget(sorted_);
    options->addWidget(details);
    grid->addLayout(options, 3, 0, 1, 3);

    connect(chooseOrigin, &QPushButton::clicked, this, [this] {
        const auto chosen = dialogs_.OpenFile(this, U("Configuration d'origne des jeux :"), folder_.HostFolder(),
                                              QtFilter(manager_texts::kConfigFilter));
        if (chosen && !chosen->isEmpty())
            ChooseOrigin(ToSystemText(*chosen));
    });
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(addAll, &QPushButton::clicked, this, [this] { AddAll(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearList(); });
    connect(details, &QPushButton::clicked, this, [this] { ShowDetails(); });
    connect(sorted_, &QCheckBox::clicked, this, [this] { Show(); });
}

std::vector<size_t> MultiEmuPage::Selected(QListWidget* list) const {
    std::vector<size_t> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows.push_back(static_cast<size_t>(list->row(item)));
    return rows;
}

void MultiEmuPage::Show() {
    if (sorted_->isChecked())
        editor_.Sort();
    // All rows at once: one insertion, not one per line of a long list.
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(editor_.Lines().size()));
    for (const std::string& line : editor_.Lines())
        titles << FromSystemText(MultiEmuEditor::ShownTitle(line));
    list_->clear();
    list_->addItems(titles);
}

void MultiEmuPage::Load() {
    const std::string path = settings_.Value("GAMELIST");
    const FileRead read = folder_.Read(path, ReadLimit::kList);
    writable_ = read.bytes.has_value() || read.error == FileError::Missing;
    editor_.SetLines(read.bytes ? ParseNameLines(*read.bytes) : std::vector<std::string>());
    Show();
}

std::string MultiEmuPage::ListText() const {
    return FormatNameLines(editor_.Lines());
}

void MultiEmuPage::ChooseOrigin(const std::string& path) {
    origin_->setText(FromSystemText(path));
    if (!folder_.Files().IsFile(path)) {
        available_->hide();
        return;
    }
    const std::string romFolder = LookUpConfigKey(folder_.Files(), path, "ROMDIR");
    const std::string metadata = LookUpConfigKey(folder_.Files(), path, "METADATADIR");
    std::vector<std::string> files;
    for (const FolderEntry& entry : folder_.Files().ListFolder(romFolder)) {
        if (!entry.isFolder)
            files.push_back(entry.name);
    }
    const std::optional<std::string> titles =
        folder_.Files().ReadFile(JoinPath(metadata, "FullList.txt"), ReadLimit::kList);
    editor_.SetOrigin(path, std::move(files), titles ? *titles : std::string());
    QStringList names;
    names.reserve(static_cast<qsizetype>(editor_.Available().size()));
    for (const std::string& file : editor_.Available())
        names << FromSystemText(file);
    available_->clear();
    available_->addItems(names);
    available_->show();
}

void MultiEmuPage::AddSelected() {
    editor_.Add(Selected(available_), addText_->isChecked(), ToSystemText(text_->text()));
    Show();
}

void MultiEmuPage::AddAll() {
    editor_.AddAll(addText_->isChecked(), ToSystemText(text_->text()));
    Show();
}

void MultiEmuPage::RemoveSelected() {
    editor_.Remove(Selected(list_));
    Show();
}

void MultiEmuPage::ClearList() {
    editor_.Clear();
    Show();
}

void MultiEmuPage::ShowDetails() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(editor_.Lines().size()))
        return;
    delete details_;
    details_ = new GameDetailsDialog(editor_.Lines()[static_cast<size_t>(row)], this);
    connect(details_, &QDialog::accepted, this, [this, row] {
        editor_.SetTitle(static_cast<size_t>(row), ToSystemText(details_->Title()));
        Show();
    });
    details_->open();
}

} // namespace quelix
