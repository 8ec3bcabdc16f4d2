#include "tools/manager/game_list_page.h"

#include "formats/lists/game_list_files.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/manager_texts.h"
#include "tools/manager/settings_binder.h"
#include "tools/manager/settings_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

// A folder field of the configuration as the file system reads it.
std::string Folder(const ManagerSettings& settings, const char* key) {
    return settings.Value(key);
}

} // namespace

int NameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(names_.size()))
        return {};
    return FromSystemText(names_[static_cast<size_t>(index.row())]);
}

void NameListModel::Reset() {
    beginResetModel();
    endResetModel();
}

GameListPage::GameListPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs), settings_(settings) {
    setObjectName(QStringLiteral("gameListPage"));
    gameModel_ = new NameListModel(editor_.GameList(), this);
    otherModel_ = new NameListModel(editor_.NotSelected(), this);
    auto makeView = [this](NameListModel* model, const char* name) {
        auto* view = new QListView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setModel(model);
        view->setUniformItemSizes(true);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return view;
    };
    gameView_ = makeView(gameModel_, "gameListView");
    otherView_ = makeView(otherModel_, "notSelectedView");
    categoryFiles_ = new QComboBox(this);
    categoryFiles_->setObjectName(QStringLiteral("categoryFiles"));
    categories_ = new QComboBox(this);
    categories_->setObjectName(QStringLiteral("categories"));
    onlyPresent_ = new QCheckBox(U("Seulement les roms presentes"), this);
    onlyPresent_->setObjectName(QStringLiteral("CheckBoxRomOwnedOnly"));
    onlyPresent_->setChecked(true);
    sorted_ = new QCheckBox(U("Trier par ordre alphabetique"), this);
    sorted_->setObjectName(QStringLiteral("CheckBoxAlphaSort"));

    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(U(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* add = button(">", "gameAdd");
    QPushButton* remove = button("<", "gameRemove");
    QPushButton* addAll = button(">>", "gameAddAll");
    QPushButton* removeAll = button("<<", "gameRemoveAll");
    QPushButton* transfer = button("Transfert categorie >>", "ButtonAutoSort");
    QPushButton* removeCategory = button("<< Enlever categorie", "ButtonRemoveCat");
    QPushButton* exclusion = button("Sauver comme liste d'exclusion", "ButtonSaveExclude");

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {add, remove, addAll, removeAll})
        moves->addWidget(b);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(PlainLabel(U("Roms non-selectionées :"), this), 0, 0);
    grid->addWidget(PlainLabel(U("Contenu du fichier GameList :"), this), 0, 2);
    grid->addWidget(otherView_, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(gameView_, 1, 2);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(PlainLabel(U("Fichier Categories:"), this));
    categoryRow->addWidget(categoryFiles_, 1);
    categoryRow->addWidget(PlainLabel(U("Choix de la categorie :"), this));
    categoryRow->addWidget(categories_, 1);
    grid->addLayout(categoryRow, 2, 0, 1, 3);
    auto* actions = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(transfer), static_cast<QWidget*>(removeCategory),
                       static_cast<QWidget*>(onlyPresent_), static_cast<QWidget*>(sorted_),
                       static_cast<QWidget*>(exclusion)})
        actions->addWidget(w);
    grid->addLayout(actions, 3, 0, 1, 3);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("gameListProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    grid->addWidget(progress_, 4, 0, 1, 3);
    // The walks of the list report here; the bar is drawn at once, as the lists wait for the end.
    editor_.progress = [this](size_t done, size_t total) {
        const int most = static_cast<int>(std::min<size_t>(std::max<size_t>(total, 1), INT_MAX));
        progress_->setRange(0, most);
        progress_->setValue(total == 0 ? most : static_cast<int>(std::min<size_t>(done, INT_MAX)));
        if (progress_->isVisible())
            progress_->repaint();
    };

    connect(add, &QPushButton::clicked, this, [this] {
        editor_.Add(SelectedRows(otherView_));
        Changed();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        editor_.Remove(SelectedRows(gameView_));
        Changed();
    });
    connect(addAll, &QPushButton::clicked, this, [this] {
        editor_.AddAll();
        Changed();
    });
    connect(removeAll, &QPushButton::clicked, this, [this] {
        editor_.RemoveAll();
        Changed();
    });
    connect(sorted_, &QCheckBox::clicked, this, [this] { Changed(); });
    connect(categoryFiles_, &QComboBox::textActivated, this, [this](const QString& name) { ChooseCategoryFile(name); });
    connect(transfer, &QPushButton::clicked, this, [this] { TransferCategory(); });
    connect(removeCategory, &QPushButton::clicked, this, [this] { RemoveCategory(); });
    connect(exclusion, &QPushButton::clicked, this, [this] { SaveAsExclusionList(); });
}

std::vector<size_t> GameListPage::SelectedRows(QListView* view) const {
    std::vector<size_t> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<size_t>(index.row()));
    return rows;
}

void GameListPage::Changed() {
    if (sorted_->isChecked())
        editor_.SortGameList();
    gameModel_->Reset();
    otherModel_->Reset();
}

void GameListPage::LoadGameList() {
    const std::string path = settings_.Value("GAMELIST");
    const FileRead read = folder_.Read(path, ReadLimit::kList);
    writable_ = read.bytes.has_value() || read.error == FileError::Missing;
    editor_.SetGameList(read.bytes ? ParseNameLines(*read.bytes) : std::vector<std::string>());
    Changed();
    if (!writable_)
        dialogs_.Message(this, MessageKind::Warning, window()->windowTitle(),
                         FromSystemText(DescribeFileError(path, read.error, ReadLimit::kList)));
}

void GameListPage::RefreshFolder() {
    const std::string pattern = "*." + settings_.Value("ROMEXTENSION");
    std::vector<std::string> files;
    for (const FolderEntry& entry : folder_.Files().ListFolder(Folder(settings_, "ROMDIR"))) {
        if (!entry.isFolder && MatchWildcard(pattern, entry.name))
            files.push_back(entry.name);
    }
    const bool noRoms = files.empty();
    editor_.SetFolderListing(std::move(files));
    if (noRoms)
        dialogs_.Message(this, MessageKind::Warning, window()->windowTitle(), U(manager_texts::kNoRomsFound));
    else
        editor_.RefreshNotSelected();
    QStringList categoryFiles;
    for (const FolderEntry& entry : folder_.Files().ListFolder(Folder(settings_, "METADATADIR"))) {
        if (!entry.isFolder && MatchWildcard("*.ini", entry.name))
            categoryFiles << FromSystemText(entry.name);
    }
    categoryFiles.sort(Qt::CaseInsensitive);
    const QString chosen = categoryFiles_->currentText();
    categoryFiles_->clear();
    categoryFiles_->addItems(categoryFiles);
    if (categoryFiles.contains(chosen))
        categoryFiles_->setCurrentText(chosen);
    if (!categoryFiles_->currentText().isEmpty() && categoryLines_.empty())
        ChooseCategoryFile(categoryFiles_->currentText());
    Changed();
}

void GameListPage::ChooseCategoryFile(const QString& name) {
    const std::string path = JoinPath(Folder(settings_, "METADATADIR"), ToSystemText(name));
    const std::optional<std::string> text = folder_.Files().ReadFile(path, ReadLimit::kList);
    categoryLines_.clear();
    categories_->clear();
    if (!text) {
        dialogs_.Message(this, MessageKind::Warning, window()->windowTitle(),
                         U("Le fichier :") + FromSystemText(path) +
                             U(" est introuvable, le tri automatique par categorie ne sera pas possible!"));
        return;
    }
    categoryLines_ = GameListEditor::CategoryLines(*text);
    for (const std::string& category : GameListEditor::Categories(categoryLines_))
        categories_->addItem(FromSystemText(category));
}

void GameListPage::TransferCategory() {
    if (categoryLines_.empty())
        return;
    const std::string category = ToSystemText(categories_->currentText());
    const CategoryCount count = editor_.TransferCategory(categoryLines_, category, settings_.Value("ROMEXTENSION"),
                                                         onlyPresent_->isChecked());
    Changed();
    if (onlyPresent_->isChecked())
        dialogs_.Message(this, MessageKind::Information, window()->windowTitle(),
                         FromSystemText(category) + QStringLiteral("->Total:") + QString::number(count.total) +
                             U(" Trouvé:") + QString::number(count.found));
}

void GameListPage::RemoveCategory() {
    if (categoryLines_.empty())
        return;
    const std::string category = ToSystemText(categories_->currentText());
    const CategoryCount count = editor_.RemoveCategory(categoryLines_, category, settings_.Value("ROMEXTENSION"));
    Changed();
    dialogs_.Message(this, MessageKind::Information, window()->windowTitle(),
                     FromSystemText(category) + U(" Enlevée ->Total:") + QString::number(count.total) +
                         U(" Trouvé:") + QString::number(count.found));
}

std::string GameListPage::GameListText() const {
    if (editor_.GameList().empty())
        return FormatNameLines({"<NO FILE>"});
    return FormatNameLines(editor_.GameList());
}

void GameListPage::SaveAsExclusionList() {
    const std::string path = settings_.Value("EXCLUDELIST");
    const SaveOutcome outcome = folder_.Save(path, FormatNameLines(editor_.GameList()));
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, window()->windowTitle(), outcome.message);
        return;
    }
    dialogs_.Message(this, MessageKind::Information, window()->windowTitle(),
                     U(manager_texts::kSaveDone) + FromSystemText(path));
}

} // namespace quelix
