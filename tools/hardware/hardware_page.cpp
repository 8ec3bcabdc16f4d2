/*
 * Runs the LED-Wiz hardware page: for the chosen board, 32 rows pair each output with a wired
 * control and an intensity, plus one pulse value shared by all rows. Edits set modified_, except
 * while filling_ is raised during loads and resets, and AutoSave writes the board's file before
 * another board is chosen. Intensity edits, real-time view and Test All talk to the driver through
 * the device id derived from board_ (board 3 gives 242). Files are read and written through the
 * session's settings folder, one file per board named by WiringFileName.
 */
#include "tools/hardware/hardware_page.h"

#include "platform/ledwiz/driver.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/hardware/core/control_names.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace quelix {

namespace ht = hardware_texts;

namespace {

// Gives the colour of a wiring choice's text by player number: players 1 to 4 get their own
// colour, any other number gets black.
QColor PlayerColour(int player) {
    switch (player) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(58, 165, 5);
    case 3: return QColor(0, 0, 255);
    case 4: return QColor(251, 67, 251);
    default: return QColor(0, 0, 0);
    }
}

} // namespace

HardwarePage::HardwarePage(HardwareSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Q(ht::kBoardNumber), this));
    boardField_ = new QSpinBox(this);
    // Boards are numbered 1 to 16; board_ starts at 1, matching the field's first value.
    boardField_->setRange(1, 16);
    top->addWidget(boardField_);
    top->addStretch();
    notice_ = new QLabel(Q(ht::kNoBoard), this);
    top->addWidget(notice_);
    layout->addLayout(top);

    auto* rowsWidget = new QWidget(this);
    auto* rows = new QGridLayout(rowsWidget);
    rows->addWidget(new QLabel(Q(ht::kMappedControl), rowsWidget), 0, 1);
    rows->addWidget(new QLabel(Q(ht::kIntensityHeading), rowsWidget), 0, 2);
    const auto& entries = hardware::WiringChoices();
    // Rows are placed from grid row 1 so that row 0 keeps the column headings; choices_ and
    // intensities_ are indexed by output minus one.
    for (int output = 1; output <= 32; ++output) {
        const auto i = static_cast<size_t>(output - 1);
        // Example: output 7 gives "#07 Led is wired to :", the number padded to two digits with a
        // zero.
        rows->addWidget(new QLabel(QStringLiteral("#%1 Led is wired to :").arg(output, 2, 10, QLatin1Char('0')), rowsWidget),
                        output, 0);
        auto* choice = new QComboBox(rowsWidget);
        for (const auto& entry : entries) {
            choice->addItem(FromSystemText(entry));
            // Each item gets its player's colour as its foreground, so controls of the same player
            // read alike in the list.
            choice->setItemData(choice->count() - 1, PlayerColour(hardware::PlayerOfChoice(entry)), Qt::ForegroundRole);
        }
        choices_[i] = choice;
        rows->addWidget(choice, output, 1);
        auto* intensity = new QSpinBox(rowsWidget);
        // Intensities range from 1 to 52 and start at 48; ReadBoardFile accepts only values in the
        // same range.
        intensity->setRange(1, 52);
        intensity->setValue(48);
        intensities_[i] = intensity;
        rows->addWidget(intensity, output, 2);
        // A wiring change only marks the page modified; unlike intensity, it is not sent to the
        // board.
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                modified_ = true;
        });
        // The output number is captured by value so each spin box reports its own output.
        connect(intensity, &QSpinBox::valueChanged, this, [this, output](int value) { IntensityChanged(output, value); });
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rowsWidget);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    auto* pulseRow = new QHBoxLayout;
    pulseRow->addWidget(new QLabel(Q(ht::kGlobalPulse), this));
    pulse_ = new QSlider(Qt::Horizontal, this);
    // The pulse ranges from 1 to 7 and starts at 2, the label showing the same starting value.
    pulse_->setRange(1, 7);
    pulse_->setValue(2);
    pulseValue_ = new QLabel(QStringLiteral("2"), this);
    pulseRow->addWidget(pulse_);
    pulseRow->addWidget(pulseValue_);
    layout->addLayout(pulseRow);
    layout->addWidget(new QLabel(Q(ht::kProfilesNote), this));
    layout->addWidget(new QLabel(Q(ht::kRgbNote), this));

    auto* commands = new QHBoxLayout;
    realTime_ = new QCheckBox(Q(ht::kRealTimeView), this);
    test_ = new QPushButton(Q(ht::kTestAll), this);
    save_ = new QPushButton(Q(ht::kSaveBoard), this);
    load_ = new QPushButton(Q(ht::kLoadBoard), this);
    commands->addWidget(realTime_);
    commands->addWidget(test_);
    commands->addWidget(save_);
    commands->addWidget(load_);
    layout->addLayout(commands);

    connect(pulse_, &QSlider::valueChanged, this, [this](int value) {
        pulseValue_->setText(QString::number(value));
        if (!filling_)
            modified_ = true;
    });
    connect(boardField_, &QSpinBox::valueChanged, this, &HardwarePage::BoardChanged);
    connect(realTime_, &QCheckBox::toggled, this, &HardwarePage::RealTimeToggled);
    connect(load_, &QPushButton::clicked, this, &HardwarePage::Load);
    connect(save_, &QPushButton::clicked, this, &HardwarePage::Save);
    connect(test_, &QPushButton::clicked, this, &HardwarePage::TestAll);
    // Called once here and again on each Shown, so the notice follows boards plugged in while the
    // window is open.
    UpdateNotice();
}

QString HardwarePage::FileName() const {
    return FromSystemText(WiringFileName(board_));
}

QString HardwarePage::FilePath() const {
    return session_.SettingsPath(FileName());
}

// Builds one line per output for the current board; every line carries the same pulse value, taken
// from the single slider.
std::vector<WiringLine> HardwarePage::Lines() const {
    std::vector<WiringLine> lines;
    for (int output = 1; output <= 32; ++output)
        lines.push_back({board_, output, ToSystemText(Choice(output)->currentText()), Intensity(output)->value(),
                         pulse_->value()});
    return lines;
}

void HardwarePage::UpdateNotice() {
    // The no-board notice shows only when the driver reports zero present boards.
    notice_->setVisible(session_.driver.PresentBoardCount() == 0);
}

// Without the settings folder, Load, Save and Test are disabled and no file is read, so the rows
// keep their current values.
void HardwarePage::Shown() {
    UpdateNotice();
    const bool folder = session_.SettingsFolderExists();
    if (!folder)
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption), Q(ht::kNoFolder));
    load_->setEnabled(folder);
    save_->setEnabled(folder);
    test_->setEnabled(folder);
    if (folder)
        ReadBoardFile();
}

// Returns false without any message when there is no settings folder or the board's file cannot be
// read; Load relies on that return to keep modified_ as it was.
bool HardwarePage::ReadBoardFile() {
    ToolFolder* settings = session_.Settings();
    if (settings == nullptr)
        return false;
    const FileRead read = settings->Read(WiringFileName(board_), ReadLimit::kSettings);
    if (!read.bytes)
        return false;
    filling_ = true;
    for (const auto& line : ParseWiringFile(*read.bytes)) {
        // The output is matched as the text "1" to "32": a line for another output number is left out.
        if (line.output < 1 || line.output > 32)
            continue;
        const auto i = static_cast<size_t>(line.output - 1);
        // A control not among the choices makes findText return -1, which leaves the box with no
        // current item.
        choices_[i]->setCurrentIndex(choices_[i]->findText(FromSystemText(line.control), Qt::MatchExactly));
        // Out-of-range intensity or pulse values are ignored, leaving the row's previous value.
        if (line.intensity >= 1 && line.intensity <= 52)
            intensities_[i]->setValue(line.intensity);
        // The pulse is shared, so the last line holding a valid pulse sets the slider.
        if (line.pulse >= 1 && line.pulse <= 7)
            pulse_->setValue(line.pulse);
    }
    filling_ = false;
    return true;
}

bool HardwarePage::WriteBoardFile() {
    ToolFolder* settings = session_.Settings();
    if (settings == nullptr) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), Q(ht::kNoFolder));
        return false;
    }
    // The file is built from Lines(), which reads the widgets now, so unsaved edits are what gets
    // written.
    const SaveOutcome outcome = settings->Save(WiringFileName(board_), FormatWiringFile(Lines()));
    if (!outcome.saved) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 FilePath() + Q(ht::kNotWritten) + outcome.message);
        return false;
    }
    modified_ = false;
    return true;
}

void HardwarePage::AutoSave() {
    if (!modified_)
        return;
    // The flag stays set when the file could not be written: the edits are not lost silently.
    if (WriteBoardFile())
        session_.dialogs.Message(this, MessageKind::Information, Q(ht::kWindowCaption),
                                 Q(ht::kSettingSaved) + QString::number(board_));
}

// The spin box emits the new value after board_ was last set, so an equal value means nothing
// changed.
void HardwarePage::BoardChanged(int board) {
    if (board == board_)
        return;
    // AutoSave runs while board_ still names the old board, so pending edits go to the old board's
    // file.
    AutoSave();
    // Choices are reset under filling_ so the reset itself does not mark the new board modified;
    // intensities and pulse keep their values until the new file is read.
    filling_ = true;
    for (auto* choice : choices_)
        choice->setCurrentIndex(0);
    filling_ = false;
    board_ = board;
    modified_ = false;
    if (realTime_->isChecked())
        realTime_->setChecked(false); // runs the switch-off steps for the board that was on
    ReadBoardFile();
}

// Each user change goes to the board at once: the new brightness for that output, then Sb for the
// output, then Apply; values set while filling_ are skipped.
void HardwarePage::IntensityChanged(int output, int value) {
    if (filling_)
        return;
    session_.driver.Pb(DeviceId(), output, value);
    session_.driver.Sb(DeviceId(), output);
    session_.driver.Apply();
    modified_ = true;
}

// Turning on initialises the board, then sends every output's brightness and Sb, followed by one
// Apply.
void HardwarePage::RealTimeToggled(bool on) {
    auto& driver = session_.driver;
    if (!on) {
        RealTimeOff();
        return;
    }
    driver.Init(DeviceId());
    for (int output = 1; output <= 32; ++output) {
        driver.Pb(DeviceId(), output, Intensity(output)->value());
        driver.Sb(DeviceId(), output);
    }
    driver.Apply();
}

// Clears the driver's pending state, applies that, then frees all devices; this does not depend on
// board_, so it serves both unticking and a board change.
void HardwarePage::RealTimeOff() {
    auto& driver = session_.driver;
    driver.PbClear();
    driver.SbClear();
    driver.Apply();
    driver.FreeAll();
}

// modified_ is cleared only when the file was read; a failed read leaves the edits flagged.
void HardwarePage::Load() {
    if (!session_.dialogs.Confirm(this, Q(ht::kWindowCaption), Q(ht::kConfirmLoad) + FilePath() + Q(ht::kQuestionEnd)))
        return;
    if (ReadBoardFile())
        modified_ = false;
}

void HardwarePage::Save() {
    const QString path = FilePath();
    auto& dialogs = session_.dialogs;
    if (!dialogs.Confirm(this, Q(ht::kWindowCaption), Q(ht::kConfirmSave) + path + Q(ht::kQuestionEnd)))
        return;
    // With no settings folder the overwrite question is skipped and WriteBoardFile reports the
    // missing folder.
    ToolFolder* settings = session_.Settings();
    if (settings != nullptr && settings->Files().IsFile(WiringFileName(board_)) &&
        !dialogs.Confirm(this, Q(ht::kWindowCaption), Q(ht::kFilePrefix) + path + Q(ht::kConfirmOverwrite)))
        return; // not written: the edits stay marked as modified
    WriteBoardFile();
}

// Lights every output at its row's intensity with pulse 2, keeps the board lit for testPause_
// milliseconds, then clears and frees the driver.
void HardwarePage::TestAll() {
    auto& driver = session_.driver;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // On a failed initialisation the wait cursor is restored before the error message so the
    // dialog is not shown under it.
    if (!driver.Init(DeviceId())) {
        QApplication::restoreOverrideCursor();
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 Q(ht::kBoardPrefix) + QString::number(board_) + Q(ht::kCannotInitialise));
        return;
    }
    // Previous driver state is cleared first so only the values set here are applied.
    driver.PbClear();
    driver.SbClear();
    driver.Pulse(DeviceId(), 2);
    for (int output = 1; output <= 32; ++output) {
        driver.Pb(DeviceId(), output, Intensity(output)->value());
        driver.Sb(DeviceId(), output);
    }
    driver.Apply();
    // The page waits with the board lit; the window keeps drawing meanwhile.
    setEnabled(false);
    // The timer is owned by the page, so the restore steps and TestFinished run only while the
    // page exists; until then the page stays disabled and the cursor busy.
    QTimer::singleShot(testPause_, this, [this] {
        auto& d = session_.driver;
        d.PbClear();
        d.SbClear();
        d.Apply();
        d.FreeAll();
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        emit TestFinished();
    });
}

} // namespace quelix
