#include "tools/hardware/hardware_window.h"

#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/diagnostic_page.h"
#include "tools/hardware/game_page.h"
#include "tools/hardware/gpwiz_page.h"
#include "tools/hardware/hardware_page.h"
#include "tools/hardware/listing_maker.h"
#include "tools/hardware/sequence_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quelix {

namespace ht = hardware_texts;

HardwareWindow::HardwareWindow(ToolFolder& start, Dialogs& dialogs, ledwiz::Driver& driver, bool showDiagnostic,
                               QWidget* parent)
    : QWidget(parent), session_(start, dialogs, driver) {
    setWindowTitle(Q(ht::kWindowCaption));
    resize(1000, 720);
    // The remembered folders: line 1 the settings folder, line 2 the emulator.
    if (const auto text = start.Read(ht::kSettingsFile, ReadLimit::kSettings).bytes) {
        const auto lines = SplitLines(*text);
        if (!lines.empty())
            session_.settingsFolder = FromSystemText(lines[0]);
        if (lines.size() > 1)
            session_.emulatorPath = FromSystemText(lines[1]);
    }
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    tabs_->addTab(BuildFolderPage(), Q(ht::kFolderPage));
    hardware_ = new HardwarePage(session_, tabs_);
    tabs_->addTab(hardware_, Q(ht::kHardwarePage));
    games_ = new GamePage(session_, tabs_);
    tabs_->addTab(games_, Q(ht::kGamePage));
    sequences_ = new SequencePage(session_, tabs_);
    tabs_->addTab(sequences_, Q(ht::kSequencePage));
    gpwiz_ = new GpWizPage(session_, tabs_);
    tabs_->addTab(gpwiz_, Q(ht::kGpWizPage));
    if (showDiagnostic) {
        diagnostic_ = new DiagnosticPage(session_, tabs_);
        tabs_->addTab(diagnostic_, Q(ht::kDiagnosticPage));
    }
    listingScript_ = FindListingScript(start.HostFolder());
    connect(tabs_, &QTabWidget::currentChanged, this, &HardwareWindow::PageShown);
    PageShown(0);
}

HardwareWindow::~HardwareWindow() = default;

QWidget* HardwareWindow::BuildFolderPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(Q(ht::kFolderLabel), page), 0, 0);
    folderField_ = new QLineEdit(page);
    folderButton_ = new QPushButton(QStringLiteral("..."), page);
    grid->addWidget(folderField_, 0, 1);
    grid->addWidget(folderButton_, 0, 2);
    grid->addWidget(new QLabel(Q(ht::kEmulatorLabel), page), 1, 0);
    emulatorField_ = new QLineEdit(page);
    emulatorButton_ = new QPushButton(QStringLiteral("..."), page);
    grid->addWidget(emulatorField_, 1, 1);
    grid->addWidget(emulatorButton_, 1, 2);
    auto* note1 = new QLabel(Q(ht::kEmulatorNote1), page);
    auto* note2 = new QLabel(Q(ht::kEmulatorNote2), page);
    note1->setWordWrap(true);
    note2->setWordWrap(true);
    grid->addWidget(note1, 2, 0, 1, 3);
    grid->addWidget(note2, 3, 0, 1, 3);
    pleaseWait_ = new QLabel(Q(ht::kPleaseWait), page);
    pleaseWait_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    pleaseWait_->hide();
    grid->addWidget(pleaseWait_, 4, 0, 1, 2);
    cancelListing_ = new QPushButton(QStringLiteral("Cancel"), page);
    cancelListing_->hide();
    grid->addWidget(cancelListing_, 4, 2);
    grid->setRowStretch(5, 1);
    maker_ = new ListingMaker(session_.start.HostFolder(), pleaseWait_, this);

    connect(folderField_, &QLineEdit::textEdited, this, [this](const QString& text) { session_.settingsFolder = text; });
    connect(emulatorField_, &QLineEdit::textEdited, this, [this](const QString& text) { session_.emulatorPath = text; });
    connect(folderButton_, &QPushButton::clicked, this, [this] {
        if (auto folder = session_.dialogs.ChooseFolder(this, Q(ht::kChooseFolderCaption), folderField_->text());
            folder && !folder->isEmpty()) {
            folderField_->setText(*folder);
            session_.settingsFolder = *folder;
        }
    });
    connect(emulatorButton_, &QPushButton::clicked, this, &HardwareWindow::ChooseEmulator);
    connect(cancelListing_, &QPushButton::clicked, maker_, &ListingMaker::Cancel);
    connect(maker_, &ListingMaker::Finished, this, &HardwareWindow::ListingFinished);
    return page;
}

void HardwareWindow::ShowPage(const char* caption) {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == Q(caption))
            tabs_->setCurrentIndex(i);
}

void HardwareWindow::PageShown(int index) {
    QWidget* page = tabs_->widget(index);
    // Leaving the hardware page for any other saves the board's map when it was changed.
    if (page != hardware_)
        hardware_->AutoSave();
    if (index == 0) {
        folderField_->setText(session_.settingsFolder);
        emulatorField_->setText(session_.emulatorPath);
    } else if (page == hardware_) {
        hardware_->Shown();
    } else if (page == games_) {
        games_->Shown();
    } else if (page == gpwiz_) {
        gpwiz_->Shown();
    }
    lastPage_ = index;
}

void HardwareWindow::ChooseEmulator() {
    const auto path = session_.dialogs.OpenFile(this, Q(ht::kEmulatorLabel), emulatorField_->text(), QtFilter(ht::kEmulatorFilter));
    if (!path || path->isEmpty())
        return;
    emulatorField_->setText(*path);
    session_.emulatorPath = *path;
    if (listingScript_.isEmpty()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 Q(ht::kListingFailed) + Q(ht::kListingScript) + Q(ht::kNotFound));
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    emulatorButton_->setEnabled(false);
    cancelListing_->show();
    maker_->Start(listingScript_, *path);
}

void HardwareWindow::ListingFinished(bool ok, const QString& message) {
    QApplication::restoreOverrideCursor();
    emulatorButton_->setEnabled(true);
    cancelListing_->hide();
    if (ok)
        session_.dialogs.Message(this, MessageKind::Information, Q(ht::kWindowCaption), Q(ht::kListingDone));
    else
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption),
                                 message.isEmpty() ? Q(ht::kListingCancelled) : message);
}

void HardwareWindow::WriteSettings() {
    const std::string text = JoinLines({ToSystemText(session_.settingsFolder), ToSystemText(emulatorField_->text())});
    const SaveOutcome outcome = session_.start.Save(ht::kSettingsFile, text);
    if (!outcome.saved)
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 session_.start.HostPath(ht::kSettingsFile) + Q(ht::kNotWritten) + outcome.message);
}

void HardwareWindow::closeEvent(QCloseEvent* event) {
    // A page still at work (a generation, a play) keeps the window until it ends.
    if (!tabs_->isEnabled() || !hardware_->isEnabled() || !games_->isEnabled() || !sequences_->isEnabled() ||
        !gpwiz_->isEnabled()) {
        event->ignore();
        return;
    }
    if (maker_->Running())
        maker_->Cancel();
    hardware_->AutoSave();
    WriteSettings();
    event->accept();
}

} // namespace quelix
