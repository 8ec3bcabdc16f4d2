#pragma once
// "LED-Wiz Animation Script Editor": a lighting sequence composed line by line, played on the boards
// and saved as a ".seq" file.
#include "tools/hardware/core/sequence_player.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;

namespace quelix {

struct HardwareSession;

class SequencePage : public QWidget {
    Q_OBJECT
public:
    explicit SequencePage(HardwareSession& session, QWidget* parent = nullptr);
    ~SequencePage() override;

    // The sequence's lines as the list holds them.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // Replaces the real pauses of a play (tests give a virtual clock).
    void SetSleep(hardware::SequencePlayer::Sleep sleep) { sleep_ = std::move(sleep); }
    const hardware::SequenceState& State() const { return state_; }

    QSpinBox* BoardField() const { return board_; }
    QCheckBox* StateBox(int output) const { return states_[static_cast<size_t>(output - 1)]; }
    QSpinBox* Level(int output) const { return levels_[static_cast<size_t>(output - 1)]; }
    QSlider* Pulse() const { return pulse_; }
    QSpinBox* TimeField() const { return time_; }
    QListWidget* List() const { return list_; }
    QPlainTextEdit* Editor() const { return editor_; }
    QPushButton* Button(const char* caption) const;
    QCheckBox* RealTimePreview() const { return preview_; }
    QRadioButton* CommandListMode() const { return listMode_; }
    QRadioButton* EditorMode() const { return editorMode_; }

private:
    ledwiz::Banks Banks() const;
    ledwiz::Levels Levels() const;
    void Append(const std::string& line);
    void Colour(int row);
    void SimpleTest();
    void TestAnim();
    void Save();
    void Load();
    void ShowEditor(bool editor);
    void ApplyEditor();
    void StatesChanged();

    HardwareSession& session_;
    hardware::SequenceState state_;
    hardware::SequencePlayer::Sleep sleep_;
    std::atomic<bool> stop_{false};
    QSpinBox* board_;
    std::array<QCheckBox*, 32> states_{};
    std::array<QSpinBox*, 32> levels_{};
    QSlider* pulse_;
    QSpinBox* time_;
    QListWidget* list_;
    QPlainTextEdit* editor_;
    QStackedWidget* views_;
    QCheckBox* preview_;
    QRadioButton* listMode_;
    QRadioButton* editorMode_;
    std::vector<QPushButton*> buttons_;
};

} // namespace quelix
