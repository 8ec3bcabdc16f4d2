#pragma once
// "LED-Wiz Hardware Settings": which control each of a board's 32 outputs is wired to and at which
// intensity, tried on the board as it is chosen; one file per board in the settings folder.
#include "formats/lighting/wiring_file.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace quelix {

struct HardwareSession;

class HardwarePage : public QWidget {
    Q_OBJECT
public:
    explicit HardwarePage(HardwareSession& session, QWidget* parent = nullptr);

    // Showing the page: commands enabled when the settings folder exists, the board's file read.
    void Shown();
    // Writes the board's file without asking when it was modified; says so.
    void AutoSave();
    bool Modified() const { return modified_; }
    int Board() const { return board_; }
    // The 32 lines the rows make now.
    std::vector<WiringLine> Lines() const;
    // How long "Test All Led" keeps the board lit (10 s; tests shorten it).
    void SetTestPause(int milliseconds) { testPause_ = milliseconds; }

    QSpinBox* BoardField() const { return boardField_; }
    QComboBox* Choice(int output) const { return choices_[static_cast<size_t>(output - 1)]; }
    QSpinBox* Intensity(int output) const { return intensities_[static_cast<size_t>(output - 1)]; }
    QSlider* PulseSlider() const { return pulse_; }
    QCheckBox* RealTime() const { return realTime_; }
    QPushButton* TestButton() const { return test_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* LoadButton() const { return load_; }
    QLabel* BoardNotice() const { return notice_; }

signals:
    void TestFinished();

private:
    QString FileName() const;
    QString FilePath() const;
    bool ReadBoardFile();
    bool WriteBoardFile();
    void BoardChanged(int board);
    void IntensityChanged(int output, int value);
    void RealTimeToggled(bool on);
    void RealTimeOff();
    void Load();
    void Save();
    void TestAll();
    void UpdateNotice();
    int DeviceId() const { return 239 + board_; }

    HardwareSession& session_;
    int board_ = 1;
    bool modified_ = false;
    bool filling_ = false;
    int testPause_ = 10000;
    QSpinBox* boardField_;
    std::array<QComboBox*, 32> choices_{};
    std::array<QSpinBox*, 32> intensities_{};
    QSlider* pulse_;
    QLabel* pulseValue_;
    QCheckBox* realTime_;
    QPushButton* test_;
    QPushButton* save_;
    QPushButton* load_;
    QLabel* notice_;
};

} // namespace quelix
