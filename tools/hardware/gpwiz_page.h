#pragma once
// "GP49-Wiz Game Settings": each game's joystick mode, generated from the emulator's listing into
// "control.gpwiz", and edited by hand before it is saved again.
#include <QWidget>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quelix {

struct HardwareSession;

class GpWizPage : public QWidget {
    Q_OBJECT
public:
    explicit GpWizPage(HardwareSession& session, QWidget* parent = nullptr);
    void Shown();

    QRadioButton* Happ() const { return happ_; }
    QRadioButton* Williams() const { return williams_; }
    QPushButton* GenerateButton() const { return generate_; }
    QPushButton* SaveButton() const { return save_; }
    QPlainTextEdit* Text() const { return text_; }

private:
    void Generate();
    void SaveEdits();
    bool Write();

    HardwareSession& session_;
    QRadioButton* happ_;
    QRadioButton* williams_;
    QPushButton* generate_;
    QPushButton* save_;
    QPlainTextEdit* text_;
    QProgressBar* progress_;
    bool filling_ = false;
};

} // namespace quelix
