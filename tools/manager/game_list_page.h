#pragma once
// The "Game List" page: the predefined game list and the rom folder's other roms side by side, in
// list views over the editor's lists (uniform rows: 45,000 names show at once).
#include "tools/manager/game_list_editor.h"

#include <QAbstractListModel>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListView;
class QProgressBar;

namespace quelix {

class Dialogs;
class ManagerSettings;
class ToolFolder;

// A read-only list model over a vector of Windows-1252 names owned elsewhere.
class NameListModel : public QAbstractListModel {
public:
    explicit NameListModel(const std::vector<std::string>& names, QObject* parent = nullptr)
        : QAbstractListModel(parent), names_(names) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Call after the vector changed.
    void Reset();

private:
    const std::vector<std::string>& names_;
};

class GameListPage : public QWidget {
    Q_OBJECT
public:
    GameListPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent = nullptr);

    // Reads the GAMELIST file into the game list (emptied when the file is missing). A file that is
    // there but cannot be read is reported, and the list is then never written over it.
    void LoadGameList();
    bool Writable() const { return writable_; }
    // Lists the rom folder and the category files again, and refreshes the non-selected roms.
    void RefreshFolder();
    // The game list file as a save writes it ("<NO FILE>" for an empty list).
    std::string GameListText() const;
    // "Sauver comme liste d'exclusion".
    void SaveAsExclusionList();
    void ChooseCategoryFile(const QString& name);
    void TransferCategory();
    void RemoveCategory();
    GameListEditor& Editor() { return editor_; }
    QListView* GameListView() const { return gameView_; }
    QListView* NotSelectedView() const { return otherView_; }
    QComboBox* CategoryFiles() const { return categoryFiles_; }
    QComboBox* CategoryNames() const { return categories_; }
    QProgressBar* Progress() const { return progress_; }

private:
    std::vector<size_t> SelectedRows(QListView* view) const;
    void Changed();

    ToolFolder& folder_;
    Dialogs& dialogs_;
    ManagerSettings& settings_;
    GameListEditor editor_;
    bool writable_ = true;
    std::vector<std::string> categoryLines_;
    NameListModel* gameModel_;
    NameListModel* otherModel_;
    QListView* gameView_;
    QListView* otherView_;
    QComboBox* categoryFiles_;
    QComboBox* categories_;
    QCheckBox* onlyPresent_;
    QCheckBox* sorted_;
    QProgressBar* progress_;
};

} // namespace quelix
