#pragma once
// The "Meta Data" page: the title list of the METADATADIR folder, two fields and the buttons that
// add, remove, modify and save titles. Every change marks the list changed; "Sauver" of the window
// then writes it too.
#include "tools/manager/title_list_editor.h"

#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;

namespace quelix {

class Dialogs;
class ManagerSettings;
class TitleListModel;
class ToolFolder;

class MetaDataPage : public QWidget {
    Q_OBJECT
public:
    MetaDataPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent = nullptr);

    // Reads METADATADIR\FullList.txt (an empty list when it is missing); clears the changed mark.
    void Load();
    // Writes the list; false, with a message, when it failed.
    bool Save();
    bool Changed() const { return changed_; }
    TitleListEditor& Editor() { return editor_; }
    QListView* View() const { return view_; }
    void AddFromFields();
    void RemoveSelected();
    void ModifySelected();
    void Select(size_t row);

private:
    std::string Path() const;
    void MarkChanged();
    std::optional<size_t> SelectedRow() const;

    ToolFolder& folder_;
    Dialogs& dialogs_;
    ManagerSettings& settings_;
    TitleListEditor editor_;
    TitleListModel* model_;
    QListView* view_;
    QLineEdit* code_;
    QLineEdit* title_;
    QPushButton* save_;
    bool changed_ = false;
};

} // namespace quelix
