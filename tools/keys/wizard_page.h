#pragma once
// "Old method": asks for the seventeen functions one after the other and writes a new keys file of
// exactly those seventeen lines. While it asks, every key released in the window is an answer (a key
// held down and repeated by the X server counts once), and no button reacts to keys.
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace quelix {

class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(QWidget* parent = nullptr);

    bool Active() const { return active_; }
    int Step() const { return step_; } // 0-based index of the function asked for
    // The file the wizard writes from the captured codes.
    std::string FileText() const;

signals:
    void SaveRequested();
    void QuitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void ShowStep(int index);
    void Finish();
    void SetHeld(bool held);

    bool active_ = false;
    int step_ = 0;
    std::array<int32_t, 17> codes_{};
    QLabel* prompt_;
    QLabel* function_;
    QLabel* english_;
    QLabel* french_;
    QPushButton* start_;
    QPushButton* save_;
    QPushButton* quit_;
};

} // namespace quelix
