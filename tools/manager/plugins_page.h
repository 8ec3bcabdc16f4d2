#pragma once
// The "Plug'ins" sub-page: the plug-ins of the PLUGINDIR folder and the configuration's active ones,
// in the order the front end loads them (at most 30), and the settings dialog of an active plug-in.
#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace quelix {

class Dialogs;
class ManagerSettings;
class PluginSettingsDialog;
class ToolFolder;

class PluginsPage : public QWidget {
    Q_OBJECT
public:
    PluginsPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent = nullptr);

    // The available plug-ins and the configuration's activation list (emptied when there is none).
    void Load(const std::string& configurationPath);
    // The plug-in folder was chosen with its "...": the available list shows the folder's plug-ins, and
    // a folder other than the one before empties the active list.
    void FolderChosen(bool changed);
    // Writes the activation list when the plug-in folder exists; false, with a message, on failure.
    bool Save(const std::string& configurationPath);
    std::vector<std::string> Active() const;
    void Activate(int availableRow);
    void Deactivate(int activeRow);
    void OpenSettings(int activeRow);
    QListWidget* Available() const { return available_; }
    QListWidget* ActiveList() const { return active_; }
    QPushButton* ConfigButton() const { return config_; }
    PluginSettingsDialog* PendingSettings() const { return settingsDialog_; }

private:
    std::string Folder() const;
    void ListAvailable();

    ToolFolder& folder_;
    Dialogs& dialogs_;
    ManagerSettings& settings_;
    QListWidget* available_;
    QListWidget* active_;
    QPushButton* config_;
    PluginSettingsDialog* settingsDialog_ = nullptr;
    bool writable_ = true;
};

} // namespace quelix
