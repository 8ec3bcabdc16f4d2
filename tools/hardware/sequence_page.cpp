#include "tools/hardware/sequence_page.h"

#include "formats/lighting/sequence_file.h"
#include "platform/ledwiz/driver.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/hardware/background_task.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace quelix {

namespace ht = hardware_texts;


SequencePage::SequencePage(HardwareSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    auto button = [this](const char* caption) {
        auto* b = new QPushButton(Q(caption), this);
        buttons_.push_back(b);
        return b;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Q(ht::kBoardNumber), this));
    board_ = new QSpinBox(this);
    board_->setRange(1, 16);
    top->addWidget(board_);
    top->addStretch();
    layout->addLayout(top);

    auto* tabs = new QTabWidget(this);
    auto* statePage = new QWidget(tabs);
    auto* stateGrid = new QGridLayout(statePage);
    auto* profilePage = new QWidget(tabs);
    auto* profileGrid = new QGridLayout(profilePage);
    for (int output = 1; output <= 32; ++output) {
        const auto i = static_cast<size_t>(output - 1);
        states_[i] = new QCheckBox(QStringLiteral("%1").arg(output, 2, 10, QLatin1Char('0')), statePage);
        stateGrid->addWidget(states_[i], static_cast<int>(i / 8), static_cast<int>(i % 8));
        connect(states_[i], &QCheckBox::toggled, this, &SequencePage::StatesChanged);
        levels_[i] = new QSpinBox(profilePage);
        levels_[i]->setRange(1, 52);
        levels_[i]->setValue(48);
        profileGrid->addWidget(new QLabel(QStringLiteral("%1").arg(output, 2, 10, QLatin1Char('0')), profilePage),
                               static_cast<int>(i / 8), static_cast<int>(i % 8) * 2);
        profileGrid->addWidget(levels_[i], static_cast<int>(i / 8), static_cast<int>(i % 8) * 2 + 1);
        connect(levels_[i], &QSpinBox::valueChanged, this, &SequencePage::StatesChanged);
    }
    pulse_ = new QSlider(Qt::Horizontal, statePage);
    pulse_->setRange(1, 7);
    pulse_->setValue(2);
    stateGrid->addWidget(pulse_, 4, 0, 1, 4);
    auto* pulseValue = new QLabel(QStringLiteral("2"), statePage);
    stateGrid->addWidget(pulseValue, 4, 4);
    connect(pulse_, &QSlider::valueChanged, pulseValue, [pulseValue](int value) { pulseValue->setText(QString::number(value)); });
    auto* allOff = button(ht::kAllOff);
    auto* invert = button(ht::kInvert);
    auto* addSb = button(ht::kAddSb);
    stateGrid->addWidget(allOff, 5, 0, 1, 2);
    stateGrid->addWidget(invert, 5, 2, 1, 2);
    stateGrid->addWidget(addSb, 5, 4, 1, 2);
    auto* allAsFirst = button(ht::kAllAsFirst);
    auto* addPb = button(ht::kAddPb);
    auto* addFade = button(ht::kAddFade);
    profileGrid->addWidget(allAsFirst, 4, 0, 1, 4);
    profileGrid->addWidget(addPb, 4, 4, 1, 4);
    profileGrid->addWidget(addFade, 4, 8, 1, 4);
    auto* timePage = new QWidget(tabs);
    auto* timeRow = new QHBoxLayout(timePage);
    timeRow->addWidget(new QLabel(Q(ht::kTimeField), timePage));
    time_ = new QSpinBox(timePage);
    time_->setRange(0, 99999999);
    time_->setValue(1000);
    timeRow->addWidget(time_);
    timeRow->addWidget(new QLabel(Q(ht::kMs), timePage));
    auto* addWait = button(ht::kAddWait);
    auto* fadeDelay = button(ht::kFadeDelay);
    timeRow->addWidget(addWait);
    timeRow->addWidget(fadeDelay);
    tabs->addTab(statePage, Q(ht::kStateTab));
    tabs->addTab(profilePage, Q(ht::kProfileTab));
    tabs->addTab(timePage, Q(ht::kTimeTab));
    layout->addWidget(tabs);

    auto* tests = new QHBoxLayout;
    auto* simple = button(ht::kSimpleTest);
    preview_ = new QCheckBox(Q(ht::kRealTimePreview), this);
    tests->addWidget(simple);
    tests->addWidget(preview_);
    tests->addStretch();
    layout->addLayout(tests);

    auto* modes = new QHBoxLayout;
    listMode_ = new QRadioButton(Q(ht::kCommandList), this);
    editorMode_ = new QRadioButton(Q(ht::kEditor), this);
    listMode_->setChecked(true);
    auto* apply = button(ht::kApplyEditor);
    apply->setEnabled(false);
    modes->addWidget(listMode_);
    modes->addWidget(editorMode_);
    modes->addWidget(apply);
    modes->addStretch();
    layout->addLayout(modes);
    views_ = new QStackedWidget(this);
    list_ = new QListWidget(views_);
    editor_ = new QPlainTextEdit(views_);
    views_->addWidget(list_);
    views_->addWidget(editor_);
    layout->addWidget(views_, 1);

    auto* files = new QHBoxLayout;
    auto* remove = button(ht::kRemove);
    auto* save = button(ht::kSave);
    auto* load = button(ht::kLoad);
    auto* anim = button(ht::kTestAnim);
    files->addWidget(remove);
    files->addWidget(save);
    files->addWidget(load);
    files->addWidget(anim);
    layout->addLayout(files);

    connect(addSb, &QPushButton::clicked, this, [this] { Append(FormatSbaLine(board_->value(), Banks(), pulse_->value())); });
    connect(addPb, &QPushButton::clicked, this, [this] { Append(FormatPbaLine(board_->value(), Levels())); });
    connect(addFade, &QPushButton::clicked, this, [this] { Append(FormatFadeLine(board_->value(), Levels())); });
    connect(addWait, &QPushButton::clicked, this, [this] { Append(FormatWaitLine(static_cast<uint32_t>(time_->value()))); });
    connect(fadeDelay, &QPushButton::clicked, this,
            [this] { Append(FormatFadeDelayLine(static_cast<uint32_t>(time_->value()))); });
    connect(remove, &QPushButton::clicked, this, [this] { delete list_->takeItem(list_->currentRow()); });
    connect(allOff, &QPushButton::clicked, this, [this] {
        for (auto* box : states_)
            box->setChecked(false);
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        for (auto* box : states_)
            box->setChecked(!box->isChecked());
    });
    connect(allAsFirst, &QPushButton::clicked, this, [this] {
        for (auto* level : levels_)
            level->setValue(levels_[0]->value());
    });
    connect(simple, &QPushButton::clicked, this, &SequencePage::SimpleTest);
    connect(preview_, &QCheckBox::toggled, this, [simple](bool on) { simple->setEnabled(!on); });
    connect(anim, &QPushButton::clicked, this, &SequencePage::TestAnim);
    connect(save, &QPushButton::clicked, this, &SequencePage::Save);
    connect(load, &QPushButton::clicked, this, &SequencePage::Load);
    connect(editorMode_, &QRadioButton::toggled, this, &SequencePage::ShowEditor);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this, apply] {
        if (editorMode_->isChecked())
            apply->setEnabled(true);
    });
    connect(apply, &QPushButton::clicked, this, &SequencePage::ApplyEditor);

    // Real pauses, in slices, so a closing window ends a long WAIT quickly.
    sleep_ = [this](uint32_t milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!stop_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                std::chrono::milliseconds(20), end - std::chrono::steady_clock::now()));
    };
}

SequencePage::~SequencePage() {
    stop_ = true;
}

QPushButton* SequencePage::Button(const char* caption) const {
    for (auto* button : buttons_)
        if (button->text() == Q(caption))
            return button;
    return nullptr;
}

ledwiz::Banks SequencePage::Banks() const {
    ledwiz::Banks banks{};
    for (size_t i = 0; i < 32; ++i)
        if (states_[i]->isChecked())
            banks[i / 8] |= 1 << (i % 8);
    return banks;
}

ledwiz::Levels SequencePage::Levels() const {
    ledwiz::Levels levels{};
    for (size_t i = 0; i < 32; ++i)
        levels[i] = levels_[i]->value();
    return levels;
}

std::vector<std::string> SequencePage::Lines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < list_->count(); ++row)
        lines.push_back(ToSystemText(list_->item(row)->text()));
    return lines;
}

void SequencePage::SetLines(const std::vector<std::string>& lines) {
    list_->clear();
    for (const auto& line : lines) {
        list_->addItem(FromSystemText(line));
        Colour(list_->count() - 1);
    }
    QStringList text;
    for (const auto& line : lines)
        text << FromSystemText(line);
    editor_->blockSignals(true);
    editor_->setPlainText(text.join('\n'));
    editor_->blockSignals(false);
}

void SequencePage::Append(const std::string& line) {
    list_->addItem(FromSystemText(line));
    Colour(list_->count() - 1);
    list_->setCurrentRow(list_->count() - 1);
}

void SequencePage::Colour(int row) {
    auto* item = list_->item(row);
    const QString text = item->text();
    if (text.contains(QStringLiteral("WAIT:")))
        item->setForeground(QColor(255, 0, 0));
    else if (text.contains(QStringLiteral("PBA")))
        item->setForeground(QColor(58, 165, 5));
    else if (text.contains(QStringLiteral("SBA")))
        item->setForeground(QColor(0, 0, 255));
    else if (text.contains(QStringLiteral("FDEL")))
        item->setForeground(QColor(255, 0, 255));
}

void SequencePage::StatesChanged() {
    if (preview_->isChecked())
        SimpleTest();
}

void SequencePage::SimpleTest() {
    hardware::SequencePlayer player(session_.driver, sleep_);
    player.PlayOnce(board_->value(), Levels(), Banks(), pulse_->value());
}

void SequencePage::TestAnim() {
    const auto lines = Lines();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    stop_ = false;
    QPointer<QListWidget> list(list_);
    hardware::SequencePlayer player(session_.driver, sleep_);
    const auto result = RunInBackground([&] {
        return player.Play(lines, state_, [list](size_t row) {
            QMetaObject::invokeMethod(
                list.data(), [list, row] { if (list) list->setCurrentRow(static_cast<int>(row)); },
                Qt::QueuedConnection);
        }, &stop_);
    });
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (result == hardware::PlayResult::BoardGone)
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption), Q(ht::kBoardGone));
}

void SequencePage::Save() {
    auto path = session_.dialogs.SaveFile(this, Q(ht::kSave), session_.start.HostFolder(), QtFilter(ht::kSequenceFilter));
    if (!path || path->isEmpty())
        return;
    if (!path->toLower().contains(QStringLiteral(".seq")))
        *path += QStringLiteral(".seq");
    const SaveOutcome outcome = SaveFileAtomically(*path, JoinLines(Lines()));
    if (!outcome.saved)
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), *path + Q(ht::kNotWritten) + outcome.message);
}

void SequencePage::Load() {
    const auto path = session_.dialogs.OpenFile(this, Q(ht::kLoad), session_.start.HostFolder(), QtFilter(ht::kSequenceFilter));
    if (!path || path->isEmpty())
        return;
    ToolFolder folder(QFileInfo(*path).absolutePath());
    const FileRead read = folder.Read(ToSystemText(QFileInfo(*path).fileName()), ReadLimit::kScript);
    if (!read.bytes) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 FromSystemText(DescribeFileError(ToSystemText(*path), read.error, ReadLimit::kScript)));
        return;
    }
    SetLines(SplitLines(*read.bytes));
}

void SequencePage::ShowEditor(bool editor) {
    views_->setCurrentIndex(editor ? 1 : 0);
    for (const char* caption : {ht::kRemove, ht::kAddWait, ht::kAddSb, ht::kAddPb})
        Button(caption)->setEnabled(!editor);
    Button(ht::kApplyEditor)->setEnabled(false);
    if (editor)
        SetLines(Lines());
}

void SequencePage::ApplyEditor() {
    const std::string text = ToSystemText(editor_->toPlainText());
    SetLines(SplitLines(text));
    Button(ht::kApplyEditor)->setEnabled(false);
}

} // namespace quelix
