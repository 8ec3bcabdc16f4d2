#pragma once
// "GP49-TEST": the hidden page that opens the GP-Wiz49 units and sets their modes one by one.
#include <QWidget>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace quelix {

struct HardwareSession;

class DiagnosticPage : public QWidget {
    Q_OBJECT
public:
    explicit DiagnosticPage(HardwareSession& session, QWidget* parent = nullptr);

    QPushButton* Button(const QString& caption) const;
    QComboBox* Mode() const { return mode_; }
    QSpinBox* Delay() const { return delay_; }
    // The pauses of "Set Mode on All using Delay" (tests record them instead).
    void SetSleep(std::function<void(int)> sleep) { sleep_ = std::move(sleep); }

private:
    bool SetMode(int id);
    void SetModeOnAll(bool withDelay);

    HardwareSession& session_;
    QComboBox* mode_;
    QSpinBox* delay_;
    std::function<void(int)> sleep_;
};

} // namespace quelix
