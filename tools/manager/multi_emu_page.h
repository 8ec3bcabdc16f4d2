#pragma once
// The "Game List Multi-emu" page: games of other configurations gathered into one list, each line
// naming the configuration that runs it; and the game details dialog that renames a line's title.
#include "tools/manager/multi_emu_editor.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace quelix {

class Dialogs;
class ManagerSettings;
class ToolFolder;

// "Details": the title (editable), the rom file and the configuration of one line.
class GameDetailsDialog : public QDialog {
    Q_OBJECT
public:
    GameDetailsDialog(const std::string& line, QWidget* parent = nullptr);
    QString Title() const;
    QLineEdit* TitleField() const { return title_; }

private:
    QLineEdit* title_;
};

class MultiEmuPage : public QWidget {
    Q_OBJECT
public:
    MultiEmuPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent = nullptr);

    // Reads the GAMELIST file into the list; a file that is there but unreadable is never written over.
    void Load();
    bool Writable() const { return writable_; }
    std::string ListText() const;
    // The origin configuration: its rom folder's files and its title list.
    void ChooseOrigin(const std::string& path);
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void ClearList();
    void ShowDetails();
    MultiEmuEditor& Editor() { return editor_; }
    QListWidget* AvailableList() const { return available_; }
    QListWidget* List() const { return list_; }
    QLineEdit* TextToAdd() const { return text_; }
    QCheckBox* AddTextBox() const { return addText_; }
    GameDetailsDialog* PendingDetails() const { return details_; }

private:
    void Show();
    std::vector<size_t> Selected(QListWidget* list) const;

    ToolFolder& folder_;
    Dialogs& dialogs_;
    ManagerSettings& settings_;
    MultiEmuEditor editor_;
    bool writable_ = true;
    QLineEdit* origin_;
    QListWidget* available_;
    QListWidget* list_;
    QLineEdit* text_;
    QCheckBox* addText_;
    QCheckBox* sorted_;
    GameDetailsDialog* details_ = nullptr;
};

} // namespace quelix
