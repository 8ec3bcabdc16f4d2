#pragma once
// "Plugin's config": a plug-in's settings file as a grid of keys and values. Values are typed, or
// entered by the button the row's key calls for: a key press captured as its virtual-key code, a
// folder, a file. "Save" writes the grid back as key "=" value lines.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quelix {

class Dialogs;
class ToolFolder;

class PluginSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PluginSettingsDialog(ToolFolder& folder, Dialogs& dialogs, std::string path, std::string text,
                         QWidget* parent = nullptr);
    QTableWidget* Grid() const { return grid_; }
    QPushButton* KeyCodeButton() const { return keyCode_; }
    QPushButton* FolderButton() const { return folder_; }
    QPushButton* FileButton() const { return file_; }
    bool Capturing() const { return capturing_; }
    // Writes the grid; false, with a message, when it failed.
    bool Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RowChosen();
    void StartCapture();
    bool Captured(QKeyEvent* event);
    std::string CurrentKey() const;

    ToolFolder& files_;
    Dialogs& dialogs_;
    std::string path_;
    QTableWidget* grid_;
    QLabel* pressKey_;
    QPushButton* keyCode_;
    QPushButton* folder_;
    QPushButton* file_;
    QPushButton* save_;
    QPushButton* close_;
    bool capturing_ = false;
};

} // namespace quelix
