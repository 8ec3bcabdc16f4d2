#pragma once
// "Quelix Keys Manager": the keys file as a list of lines ("New method") and the wizard ("Old
// method"), with "Francais" switching the list page's captions and descriptions to French.
#include "tools/keys/keys_document.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quelix {

class Dialogs;
class KeyCaptureDialog;
class ToolFolder;
class WizardPage;

class KeysWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the keys file of the folder at once; its messages wait for ShowLoadMessages.
    KeysWindow(ToolFolder& folder, Dialogs& dialogs, QWidget* parent = nullptr);

    // The message for a file that could not be read, and the notes on lines it will not use as they look.
    void ShowLoadMessages();
    const KeysDocument& Document() const { return document_; }
    // True once the window ended the program (a save, or a quit button).
    bool Ended() const { return ended_; }
    QString Description() const { return description_; }
    KeyCaptureDialog* CaptureDialog() const { return capture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildListPage();
    void FillList();
    void ApplyLanguage();
    void ShowDescription(int row);
    void Capture(int row);
    void OnCaptured(int row);
    void SaveList();
    void SaveWizard();
    void End();

    ToolFolder& folder_;
    Dialogs& dialogs_;
    KeysDocument document_;
    bool french_ = false;
    bool languageChosen_ = false; // "Francais" clicked at least once
    bool ended_ = false;
    QString description_;
    QCheckBox* frenchBox_;
    QTabWidget* tabs_;
    QLabel* instruction_;
    QTableWidget* table_;
    QLabel* descriptionLabel_;
    QLabel* notice_;
    QPushButton* save_;
    QPushButton* quit_;
    WizardPage* wizard_;
    KeyCaptureDialog* capture_ = nullptr;
};

} // namespace quelix
