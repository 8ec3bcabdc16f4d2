#pragma once
// "LED-Wiz Game Settings": which controls each game lights, by hand for one or several games at once,
// or generated for every game of the emulator's listing.
#include "tools/hardware/core/hardware_map.h"
#include "tools/hardware/core/title_index.h"

#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace quelix {

struct HardwareSession;

class GamePage : public QWidget {
    Q_OBJECT
public:
    explicit GamePage(HardwareSession& session, QWidget* parent = nullptr);

    void Shown();
    // Selects the game (as a click on its row does).
    void SelectGame(const QString& romName);

    QCheckBox* ControlBox(const std::string& control) const { return boxes_.at(control); }
    QListWidget* GameList() const { return list_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* LoadListButton() const { return loadList_; }
    QPushButton* AutogenerateButton() const { return autogenerate_; }
    QPushButton* ListFromMameButton() const { return listFromMame_; }
    QCheckBox* NewRomsOnly() const { return newRomsOnly_; }
    QCheckBox* DisplayTitle() const { return displayTitle_; }
    QPushButton* FontButton() const { return font_; }
    QProgressBar* Progress() const { return progress_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The rom names of the list, in its order.
    QStringList RomNames() const;

private:
    void SetGames(const std::vector<std::string>& games);
    void ShowNames();
    void ControlToggled(const std::string& control, bool on);
    void GameClicked(QListWidgetItem* item);
    void Save();
    void LoadUserList();
    void Generate(bool write);

    HardwareSession& session_;
    hardware::HardwareMap map_;
    hardware::TitleIndex titles_;
    std::vector<std::string> lines_;
    QString selectedGame_;
    bool unticking_ = false;
    std::map<std::string, QCheckBox*> boxes_;
    QListWidget* list_;
    QPushButton* save_;
    QPushButton* loadList_;
    QPushButton* autogenerate_;
    QPushButton* listFromMame_;
    QCheckBox* newRomsOnly_;
    QCheckBox* displayTitle_;
    QPushButton* font_;
    QProgressBar* progress_;
};

} // namespace quelix
