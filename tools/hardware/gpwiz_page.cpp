/*
 * Runs the GP-Wiz page: a Happ or Williams joystick choice, a fixed reference list of mode
 * numbers, and an editable text of the generated file with a save button. Generate reads the
 * emulator's listing in the background, puts the result in the text and writes it at once through
 * Write. SaveEdits writes hand edits after a confirmation. The filling_ flag tells text set by the
 * code apart from typing, so only typing enables the save button, and each successful Write
 * disables it again. The file goes to the session's start folder, not the settings folder.
 */
#include "tools/hardware/gpwiz_page.h"

#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/hardware/background_task.h"
#include "tools/hardware/core/generation.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelix {

namespace ht = hardware_texts;

GpWizPage::GpWizPage(HardwareSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* type = new QGroupBox(Q(ht::kJoystickType), this);
    auto* typeRow = new QVBoxLayout(type);
    happ_ = new QRadioButton(Q(ht::kHapp), type);
    williams_ = new QRadioButton(Q(ht::kWilliams), type);
    // Happ is the default, so Generate uses base 0 unless Williams is picked.
    happ_->setChecked(true);
    typeRow->addWidget(happ_);
    typeRow->addWidget(williams_);
    left->addWidget(type);
    generate_ = new QPushButton(Q(ht::kGenerateGpWiz), this);
    left->addWidget(generate_);
    left->addWidget(new QLabel(Q(ht::kInformation), this));
    auto* info = new QListWidget(this);
    // The reference list numbers each Williams mode as its Happ mode plus 10, the same offset
    // Generate passes as base when Williams is checked.
    for (const char* line : {"HAPP / MIDWAY Type modes :", "1= Raw 49 Mode", "2= Progressive 49", "3= 8 way Mode",
                             "4= 4 way Mode", "5= Diagonale Mode", "6= 2 way Horizontal Mode", "7= 2 way Veritical Mode",
                             "8= 16 way Mode", "WILLIAMS Type modes :", "11= Raw 49 Mode", "12= Progressive 49 Mode",
                             "13= 8 way Mode", "14= 4 way Mode", "15= Diagonale Mode", "16= 2 way Horizontal Mode",
                             "17= 2 way Veritical Mode", "18= 16 way Mode"})
        info->addItem(Q(line));
    left->addWidget(info, 1);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    text_ = new QPlainTextEdit(this);
    right->addWidget(text_, 1);
    save_ = new QPushButton(Q(ht::kSaveModification), this);
    // The button stays disabled until the user types in the text, because textChanged only enables
    // it when filling_ is false.
    save_->setEnabled(false);
    right->addWidget(save_);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->hide();
    right->addWidget(progress_);
    layout->addLayout(right, 1);

    connect(generate_, &QPushButton::clicked, this, &GpWizPage::Generate);
    connect(save_, &QPushButton::clicked, this, &GpWizPage::SaveEdits);
    // textChanged also fires for setPlainText, which is why Generate raises filling_ around its
    // own fill.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_)
            save_->setEnabled(true);
    });
}

// Runs each time the page is shown, so an emulator path set on another page is picked up here;
// without a readable listing file Generate stays disabled and a warning is shown.
void GpWizPage::Shown() {
    const QString listing = session_.ListingPath();
    const bool have = !listing.isEmpty() && QFileInfo(listing).isFile();
    generate_->setEnabled(have);
    if (!have)
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption), Q(ht::kNoEmulator));
}

bool GpWizPage::Write() {
    const std::string text = ToSystemText(text_->toPlainText());
    // Saves into the start folder under the fixed GP-Wiz file name; the text is converted to
    // system text and split and rejoined into lines first.
    const SaveOutcome outcome = session_.start.Save(ht::kGpWizFile, JoinLines(SplitLines(text)));
    if (!outcome.saved) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 session_.start.HostPath(ht::kGpWizFile) + Q(ht::kNotWritten) + outcome.message);
        return false;
    }
    // On failure the button stays enabled so the user can retry; the return value lets Generate
    // show its summary only after a real save.
    save_->setEnabled(false);
    return true;
}

void GpWizPage::Generate() {
    const QString listing = session_.ListingPath();
    // The user confirms before the listing is checked, so a missing file is reported only after a
    // yes.
    if (!session_.dialogs.Confirm(this, Q(ht::kWindowCaption), Q(ht::kConfirmAutogeneration) + listing + Q(ht::kQuestionEnd)))
        return;
    if (listing.isEmpty() || !QFileInfo(listing).isFile()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), listing + Q(ht::kNotFound));
        return;
    }
    // The wait cursor and the disabled page block input until the background generation has
    // returned; both are undone before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    const std::string path = listing.toStdString();
    // Example: with Williams checked base is 10, with Happ it is 0.
    const int base = williams_->isChecked() ? 10 : 0;
    auto progress = ProgressTo(progress_);
    // The lambda captures path, base and progress by reference; this holds because the result is
    // used on the next lines, so the call returns only once generation has ended.
    const auto generation = RunInBackground([&] { return hardware::GenerateGpWiz(path, base, progress); });
    progress_->hide();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!generation.listing.Ok()) {
        // Nothing is written from a listing that could not be read whole.
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 QString::fromStdString(hardware::DescribeListingOutcome(generation.listing, path)));
        return;
    }
    QStringList lines;
    for (const auto& line : generation.lines)
        lines << FromSystemText(line);
    filling_ = true;
    text_->setPlainText(lines.join('\n'));
    filling_ = false;
    // Generated text is written without a second confirmation; the summary of unsafe names and bad
    // numbers appears only when the write succeeded.
    if (Write())
        session_.dialogs.Message(this, MessageKind::Information, Q(ht::kWindowCaption),
                                 QString::fromStdString(hardware::GenerationSummary(generation.unsafeNames, generation.badNumbers)));
}

void GpWizPage::SaveEdits() {
    if (!session_.dialogs.Confirm(this, Q(ht::kWindowCaption), Q(ht::kConfirmGpWizSave)))
        return;
    Write();
}

} // namespace quelix
