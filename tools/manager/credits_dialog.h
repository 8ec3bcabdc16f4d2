#pragma once
// "Credits Manager": the credits settings file of each game of the rom folder (rom name + ".$$$" in
// the credits folder) and the default one ("DEFAULT.$$$"). A game's file is written only when its
// settings were changed, after a confirmation unless the person turned it off.
#include "formats/config/credits_settings.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;

namespace quelix {

class Dialogs;
class ToolFolder;

class CreditsDialog : public QDialog {
    Q_OBJECT
public:
    // Folders as the configuration writes them (relative to the manager's folder or full).
    CreditsDialog(ToolFolder& folder, Dialogs& dialogs, std::string creditsFolder, std::string romFolder,
                  QWidget* parent = nullptr);

    // Chooses the game of a list row (what a click does).
    void ChooseGame(int row);
    // "Fermer": saves the current game's changes, then closes.
    void CloseSaving();
    // "En faire Reglages par defaut".
    void SaveAsDefault();
    CreditsSettings Shown() const;
    void Show(const CreditsSettings& settings);
    const std::string& CurrentFile() const { return currentFile_; }
    QListWidget* Games() const { return games_; }

private:
    void SaveCurrentIfChanged();
    bool Write(const std::string& path, const CreditsSettings& settings);
    void UpdateLabels();

    ToolFolder& folder_;
    Dialogs& dialogs_;
    std::string creditsFolder_;
    std::string currentFile_;
    QString currentGame_;
    CreditsSettings shown_; // as the controls showed it when the game was chosen
    QListWidget* games_;
    QSlider* delayBeforeInsert_;
    QSlider* clickDelay_;
    QSlider* inactivity_;
    QLabel* delayBeforeInsertLabel_;
    QLabel* clickDelayLabel_;
    QLabel* inactivityLabel_;
    QCheckBox* start2Credits_;
    QSpinBox* coin1_;
    QSpinBox* coin2_;
    QCheckBox* noConfirmation_;
    QPushButton* asDefault_;
};

} // namespace quelix
