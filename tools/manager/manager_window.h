#pragma once
// "Quelix FE / Gestionnaire de configuration": one configuration file at a time, its settings spread
// over the pages of the window. The window holds no setting of its own: every control shows and
// edits the ManagerSettings model, which is what a save writes.
#include "tools/manager/settings_binder.h"
#include "tools/manager/settings_model.h"

#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quelix {

class Dialogs;
class CreditsDialog;
class GameListPage;
class MetaDataPage;
class PluginsPage;
class MultiEmuPage;
class LanguageDialog;
class PasswordDialog;
class ToolFolder;

class ManagerWindow : public QWidget {
    Q_OBJECT
public:
    ManagerWindow(ToolFolder& folder, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ManagerWindow() override;

    // Start-up: the configuration the front end would activate ("config.quelix", else "Quelix.cfg"),
    // the language (the remembered one, or the language dialog), the translation files.
    void StartUp();
    // Reads a configuration whole and only then shows it; a file that cannot be read leaves the
    // window as it was and says why. path as the files write it (a bare name, or a full path).
    bool LoadConfiguration(const std::string& path);
    // Writes the model to path (a whole new file, or nothing). False, with a message, when it failed.
    bool SaveConfiguration(const std::string& path);
    // Applies a language file (path relative to the manager's folder or full); empty: the built-in
    // French.
    // Returns the names of the file that match no caption or message (a language file for another
    // version, or a misspelt name).
    std::vector<std::string> ApplyLanguage(const std::string& path);

    const ManagerSettings& Settings() const { return settings_; }
    const std::string& CurrentPath() const { return currentPath_; }
    QTabWidget* Tabs() const { return tabs_; }
    // The page of a path of SettingPages() ("Options/Options 1").
    QWidget* Page(const std::string& path) const;
    // Selects the tabs that lead to a page as a person would reach it: the access box that shows its
    // tab is checked first, and for the two list pages the predefined-list boxes (which are settings:
    // a save then writes them).
    void ShowPage(const std::string& path);
    bool PageTabVisible(const std::string& path) const;
    QString MessageText(const std::string& name) const;
    LanguageDialog* PendingLanguageDialog() const { return languageDialog_; }
    PasswordDialog* PendingPasswordDialog() const { return passwordDialog_; }
    CreditsDialog* PendingCreditsDialog() const { return creditsDialog_; }
    GameListPage* GameList() const { return gameListPage_; }
    MetaDataPage* MetaData() const { return metaDataPage_; }
    PluginsPage* Plugins() const { return pluginsPage_; }
    MultiEmuPage* MultiEmu() const { return multiEmuPage_; }
    const SettingsBinder& Binder() const { return binder_; }
    bool Ended() const { return ended_; }
    // Opens a text file (host path) in the desktop's text editor; false when nothing could open it.
    // Tests put a recorder here.
    std::function<bool(const QString&)> openTextFile;

private:
    void BuildPages();
    QFormLayout* Form(const std::string& page) const;
    void BuildBottomPanel(QWidget* panel);
    void BuildGeneralPage();
    void BuildKindGroup(QFormLayout* form, QWidget* page);
    void BuildResolutionGroup(QFormLayout* form, QWidget* page);
    void BuildExtensionList();
    void BuildExceptionPage();
    void BuildSaverModeRadios();
    // Fills the "Exception" page's rom names from the rom folder and the predefined list.
    void RefreshExceptionRoms(QComboBox* rom);
    void ChooseSaverMode(int chosen);
    void BuildFontControl(const std::string& page, const char* nameKey, const char* sizeKey, const char* colourKey);
    void BuildPasswordControl();
    void BuildLoadingScreenControl();
    void BuildVerticalListButton();
    void BuildEditableFoldersBox();
    void OpenVerticalList();
    void BuildToolsPage();
    void BuildPlaceholderPages();
    void Register(const std::string& upperKey, QWidget* control);
    void AddCaption(const std::string& languageName, std::function<void(const QString&)> set, const QString& text);

    // The model shown again in every control, then the enable rules and the page access.
    void ShowAll();
    void ShowCustomControls();
    void ShowKind();
    void RunEnableRules();
    void UpdatePageAccess();
    void Edited(const std::string& upperKey);

    void ChooseKind(int kind);
    void OnLoadClicked();
    void OnSaveClicked();
    void OnQuitClicked();
    void OnStartupClicked();
    void OnPurgeClicked();
    void MakePathsRelative();
    // With "AUTOLISTNAME" on, the game and exclusion list fields follow the configuration's name.
    void ApplyAutomaticListNames(const std::string& configPath);
    void StartTool(const QString& program);
    void OpenPasswordDialog();
    void OpenCreditsManager();
    void ShowLanguageDialog();
    void Info(const QString& text);

    ToolFolder& folder_;
    Dialogs& dialogs_;
    ManagerSettings settings_;
    SettingsBinder binder_;
    std::string currentPath_;
    std::string startupPath_;
    bool ended_ = false;
    bool showing_ = false;
    SaverMode saverMode_ = SaverMode::Folder;

    QTabWidget* tabs_ = nullptr;
    std::map<std::string, QWidget*> pages_;
    std::map<std::string, QFormLayout*> forms_;
    std::map<std::string, QTabWidget*> subTabs_;
    std::map<std::string, QWidget*> custom_; // controls that are no generic control
    std::vector<std::function<void()>> customShows_;
    // Captions a language file may replace that are no setting's: name -> (setter, built-in text).
    std::map<std::string, std::pair<std::function<void(const QString&)>, QString>> captions_;
    std::map<std::string, QString> messages_;
    QString passwordPrompt_;

    QLabel* pathLabel_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QCheckBox* accessAdvanced_ = nullptr;
    QCheckBox* accessNames_ = nullptr;
    QCheckBox* accessExploitation_ = nullptr;
    QCheckBox* accessLighting_ = nullptr;
    QListWidget* extensionList_ = nullptr;
    QListWidget* exceptionList_ = nullptr;
    LanguageDialog* languageDialog_ = nullptr;
    PasswordDialog* passwordDialog_ = nullptr;
    CreditsDialog* creditsDialog_ = nullptr;
    GameListPage* gameListPage_ = nullptr;
    MetaDataPage* metaDataPage_ = nullptr;
    PluginsPage* pluginsPage_ = nullptr;
    MultiEmuPage* multiEmuPage_ = nullptr;
};

} // namespace quelix
