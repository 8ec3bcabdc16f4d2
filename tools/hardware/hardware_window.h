#pragma once
// "QuelixFE Hardware Manager": the tab pages, the remembered folders ("quelixhardware.wizcfg" in the
// start folder) and the board map's automatic save whenever another page is shown or the window closes.
#include "tools/hardware/hardware_session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quelix {

class DiagnosticPage;
class GamePage;
class GpWizPage;
class HardwarePage;
class ListingMaker;
class SequencePage;

class HardwareWindow : public QWidget {
    Q_OBJECT
public:
    // showDiagnostic: the hidden "GP49-TEST" page is added (--diagnostic).
    HardwareWindow(ToolFolder& start, Dialogs& dialogs, ledwiz::Driver& driver, bool showDiagnostic = false,
                   QWidget* parent = nullptr);
    ~HardwareWindow() override;

    HardwareSession& Session() { return session_; }
    QTabWidget* Tabs() const { return tabs_; }
    QLineEdit* FolderField() const { return folderField_; }
    QLineEdit* EmulatorField() const { return emulatorField_; }
    QPushButton* FolderButton() const { return folderButton_; }
    QPushButton* EmulatorButton() const { return emulatorButton_; }
    QPushButton* CancelListingButton() const { return cancelListing_; }
    QLabel* PleaseWait() const { return pleaseWait_; }
    ListingMaker* Maker() const { return maker_; }
    HardwarePage* Hardware() const { return hardware_; }
    GamePage* Games() const { return games_; }
    SequencePage* Sequences() const { return sequences_; }
    GpWizPage* GpWiz() const { return gpwiz_; }
    DiagnosticPage* Diagnostic() const { return diagnostic_; }
    // Shows the page with this caption (as a click on its tab does).
    void ShowPage(const char* caption);
    // The listing script run by the emulator chooser (tests point it at their own).
    void SetListingScript(const QString& script) { listingScript_ = script; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildFolderPage();
    void PageShown(int index);
    void ChooseEmulator();
    void ListingFinished(bool ok, const QString& message);
    void WriteSettings();

    HardwareSession session_;
    QTabWidget* tabs_;
    QLineEdit* folderField_;
    QLineEdit* emulatorField_;
    QPushButton* folderButton_;
    QPushButton* emulatorButton_;
    QPushButton* cancelListing_;
    QLabel* pleaseWait_;
    ListingMaker* maker_;
    HardwarePage* hardware_;
    GamePage* games_;
    SequencePage* sequences_;
    GpWizPage* gpwiz_;
    DiagnosticPage* diagnostic_ = nullptr;
    QString listingScript_;
    int lastPage_ = -1;
};

} // namespace quelix
