/*
 * Shows the games as a list and the controls as check boxes, and writes the ticked controls' lines
 * into one lighting file per selected game. Shown loads the hardware map, enables the boxes for
 * wired controls and fills the list from the settings folder's lighting files; a user file or a
 * run over the emulator listing can refill it. Ticking a box appends that control's lines from the
 * map to lines_, unticking removes them, and clicking a game rebuilds lines_ from the controls its
 * file names. Each row keeps its rom name under kRomRole while its text may show the title.
 */
#include "tools/hardware/game_page.h"

#include "formats/lighting/lighting_file.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/hardware/background_task.h"
#include "tools/hardware/core/control_names.h"
#include "tools/hardware/core/generation.h"
#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quelix {

namespace ht = hardware_texts;

namespace {

constexpr int kRomRole = Qt::UserRole;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Case-insensitive suffix test: "PACMAN.ZIP" ends with ".zip".
bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsIgnoreCase1252(text.substr(text.size() - end.size()), end);
}

} // namespace

GamePage::GamePage(HardwareSession& session, QWidget* parent) : QWidget(parent), session_(session) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAlternatingRowColors(true);
    list_->setStyleSheet(QStringLiteral(
        "QListWidget { background: white; alternate-background-color: rgb(255,255,208); color: blue; }"
        "QListWidget::item:selected { background: blue; color: white; }"));
    left->addWidget(list_, 1);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->hide();
    left->addWidget(progress_);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    const auto& names = hardware::ControlNames();
    for (size_t i = 0; i < names.size(); ++i) {
        auto* box = new QCheckBox(FromSystemText(names[i]), this);
        // Disabled until Shown finds the control wired.
        box->setEnabled(false);
        const std::string control = names[i];
        boxes_[control] = box;
        // Names fill columns of kControlsPerPlayer rows: index i goes to row i %
        // kControlsPerPlayer, column i / kControlsPerPlayer.
        grid->addWidget(box, static_cast<int>(i % hardware::kControlsPerPlayer), static_cast<int>(i / hardware::kControlsPerPlayer));
        connect(box, &QCheckBox::toggled, this, [this, control](bool on) { ControlToggled(control, on); });
    }
    right->addLayout(grid);
    right->addWidget(new QLabel(Q(ht::kWiredNote), this));
    auto* commands = new QGridLayout;
    save_ = new QPushButton(Q(ht::kSave), this);
    loadList_ = new QPushButton(Q(ht::kLoadUserList), this);
    autogenerate_ = new QPushButton(Q(ht::kAutogenerate), this);
    listFromMame_ = new QPushButton(Q(ht::kListFromMame), this);
    newRomsOnly_ = new QCheckBox(Q(ht::kNewRomsOnly), this);
    displayTitle_ = new QCheckBox(Q(ht::kDisplayTitle), this);
    font_ = new QPushButton(Q(ht::kFont), this);
    commands->addWidget(save_, 0, 0);
    commands->addWidget(loadList_, 0, 1);
    commands->addWidget(autogenerate_, 1, 0);
    commands->addWidget(listFromMame_, 1, 1);
    commands->addWidget(newRomsOnly_, 2, 0);
    commands->addWidget(displayTitle_, 2, 1);
    commands->addWidget(font_, 2, 2);
    right->addLayout(commands);
    layout->addLayout(right, 2);

    connect(list_, &QListWidget::itemClicked, this, &GamePage::GameClicked);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The tooltip shows the title looked up by rom name, whatever the row text is.
        if (item)
            list_->setToolTip(FromSystemText(titles_.TitleOf(ToSystemText(item->data(kRomRole).toString()))));
    });
    connect(save_, &QPushButton::clicked, this, &GamePage::Save);
    connect(loadList_, &QPushButton::clicked, this, &GamePage::LoadUserList);
    connect(autogenerate_, &QPushButton::clicked, this, [this] { Generate(true); });
    connect(listFromMame_, &QPushButton::clicked, this, [this] { Generate(false); });
    connect(displayTitle_, &QCheckBox::toggled, this, &GamePage::ShowNames);
    connect(font_, &QPushButton::clicked, this, [this] {
        if (auto font = session_.dialogs.ChooseFont(this, list_->font()))
            list_->setFont(*font);
    });
}

void GamePage::Shown() {
    ToolFolder* settings = session_.Settings();
    // Without a settings folder the map is empty, so no box is enabled.
    map_ = settings ? hardware::LoadHardwareMap(settings->Files(), "") : hardware::HardwareMap{};
    if (map_.boardFiles == 0)
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption), Q(ht::kNoSettingFiles));
    // A box is offered when its control is wired to some output (by its whole name: JOYUP is not
    // offered because JOYUPLEFT is wired).
    for (auto& [control, box] : boxes_)
        box->setEnabled(hardware::IsWired(map_, control));

    const QString listing = session_.ListingPath();
    // The listing must exist now to enable generation; Generate checks it again before reading.
    const bool haveListing = !listing.isEmpty() && QFileInfo(listing).isFile();
    autogenerate_->setEnabled(haveListing);
    listFromMame_->setEnabled(haveListing);
    if (!haveListing)
        session_.dialogs.Message(this, MessageKind::Warning, Q(ht::kWindowCaption), Q(ht::kNoListing));

    std::vector<std::string> games;
    if (settings) {
        for (const auto& entry : settings->Files().ListFolder("")) {
            if (entry.isFolder)
                continue;
            const std::string lower = LowerCase1252(entry.name);
            // Any name holding ".led" in any case counts, cut before it: "Pacman.LED" gives
            // "Pacman".
            const size_t led = lower.find(".led");
            if (led != std::string::npos)
                games.push_back(entry.name.substr(0, led));
        }
    }
    SetGames(games);
    const auto fullList = session_.start.Read(ht::kTitleList, ReadLimit::kList);
    // Without the title list each lookup returns the rom name.
    titles_ = fullList.bytes ? hardware::TitleIndex(*fullList.bytes) : hardware::TitleIndex();
    ShowNames();
}

void GamePage::SetGames(const std::vector<std::string>& games) {
    list_->clear();
    std::vector<std::string> all = games;
    // The default game is added unless already first; an empty list stays empty. The sort below
    // then places it by its text like any row.
    if (!all.empty() && !EqualsIgnoreCase1252(all.front(), ht::kDefaultGame))
        all.insert(all.begin(), ht::kDefaultGame);
    // Sorted once after filling: far quicker than keeping it sorted while 45,000 rows come in.
    for (const auto& game : all) {
        auto* item = new QListWidgetItem(FromSystemText(game));
        item->setData(kRomRole, FromSystemText(game));
        list_->addItem(item);
    }
    list_->sortItems(Qt::AscendingOrder);
}

void GamePage::ShowNames() {
    const bool titles = displayTitle_->isChecked();
    for (int row = 0; row < list_->count(); ++row) {
        auto* item = list_->item(row);
        const QString rom = item->data(kRomRole).toString();
        item->setText(titles ? FromSystemText(titles_.TitleOf(ToSystemText(rom))) : rom);
    }
    // Rows sort by their shown text, so switching between names and titles reorders them.
    list_->sortItems(Qt::AscendingOrder);
}

QStringList GamePage::RomNames() const {
    QStringList names;
    for (int row = 0; row < list_->count(); ++row)
        names << list_->item(row)->data(kRomRole).toString();
    return names;
}

// A line's label is the text before its first '/', or the whole line when it has none.
void GamePage::ControlToggled(const std::string& control, bool on) {
    if (on) {
        // The lines come from the current map and go after those already held.
        hardware::AppendControlLines(map_, control, lines_);
        return;
    }
    // GameClicked unticks every box and then empties lines_ itself, so those unticks must not edit
    // lines_.
    if (unticking_)
        return;
    // Every line whose label is this control, and no other (JOYUP leaves JOYUPLEFT's lines).
    std::erase_if(lines_, [&](const std::string& line) { return line.substr(0, line.find('/')) == control; });
}

void GamePage::SelectGame(const QString& romName) {
    for (int row = 0; row < list_->count(); ++row) {
        auto* item = list_->item(row);
        if (item->data(kRomRole).toString() == romName) {
            // setCurrentItem does not emit itemClicked, so GameClicked is called here to load the
            // game's controls; a rom name not in the list changes nothing.
            list_->setCurrentItem(item);
            GameClicked(item);
            return;
        }
    }
}

void GamePage::GameClicked(QListWidgetItem* item) {
    // While unticking_ is set ControlToggled ignores the unticks; lines_ is emptied in one step
    // after.
    unticking_ = true;
    for (auto& [control, box] : boxes_)
        box->setChecked(false);
    unticking_ = false;
    lines_.clear();
    if (item == nullptr)
        return;
    // Kept even when the game's file cannot be read below.
    selectedGame_ = item->data(kRomRole).toString();
    ToolFolder* settings = session_.Settings();
    const std::string rom = ToSystemText(selectedGame_);
    // A name failing IsPlainFileName never becomes a path, so it loads no controls.
    if (settings == nullptr || !hardware::IsPlainFileName(rom))
        return;
    const auto text = settings->Files().ReadFile(rom + ".led", ReadLimit::kSettings);
    if (!text)
        return;
    // The file says which controls are lit; their lines always come from the current map.
    ForEachLine(*text, [&](std::string_view line) {
        // Labels and control names are both trimmed before comparing, so spaces around a label do
        // not matter.
        const std::string_view label = Trim(line.substr(0, line.find('/')));
        for (const auto& control : hardware::ControlNames()) {
            if (Trim(control) == label) {
                // Checking the box emits toggled, which appends the control's lines; a second line
                // with the same label finds it already checked and adds nothing.
                boxes_[control]->setChecked(true);
                break;
            }
        }
    });
}

void GamePage::Save() {
    ToolFolder* settings = session_.Settings();
    if (settings == nullptr) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), Q(ht::kNoFolder));
        return;
    }
    // Every selected game gets the same bytes.
    const std::string bytes = JoinLines(lines_);
    std::vector<std::string> skipped;
    // With nothing selected no file is written and only the done message shows.
    for (auto* item : list_->selectedItems()) {
        // The entry's rom name, never the title the row may show.
        const std::string rom = ToSystemText(item->data(kRomRole).toString());
        if (!hardware::IsPlainFileName(rom)) {
            skipped.push_back(rom);
            continue;
        }
        const SaveOutcome outcome = settings->Save(rom + ".led", bytes);
        // The first failure stops the loop; files saved before it stay written.
        if (!outcome.saved) {
            session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                     session_.SettingsPath(FromSystemText(rom + ".led")) + Q(ht::kNotWritten) +
                                         outcome.message + "\n" + Q(ht::kSaveIncomplete));
            return;
        }
    }
    QString text = Q(ht::kDone);
    if (!skipped.empty())
        text += "\n" + FromSystemText(std::string(ht::kSkippedNames) + std::to_string(skipped.size()));
    session_.dialogs.Message(this, MessageKind::Information, Q(ht::kWindowCaption), text);
}

void GamePage::LoadUserList() {
    const auto path = session_.dialogs.OpenFile(this, Q(ht::kLoadUserList), session_.start.HostFolder(),
                                                QtFilter(ht::kGameListFilter));
    // A cancelled dialog gives no path or an empty one; the list stays as it was.
    if (!path || path->isEmpty())
        return;
    // Read through a folder for the file's own directory, under the title list's size limit.
    ToolFolder folder(QFileInfo(*path).absolutePath());
    const FileRead read = folder.Read(ToSystemText(QFileInfo(*path).fileName()), ReadLimit::kList);
    if (!read.bytes) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 FromSystemText(DescribeFileError(ToSystemText(*path), read.error, ReadLimit::kList)));
        return;
    }
    std::vector<std::string> games;
    for (auto& line : SplitLines(*read.bytes)) {
        // "pacman.zip" becomes "pacman"; other lines stay as written.
        if (EndsWithIgnoreCase(line, ".zip"))
            line.resize(line.size() - 4);
        games.push_back(std::move(line));
    }
    // Unlike SetGames this also gives an empty list the default game.
    if (games.empty() || !EqualsIgnoreCase1252(games.front(), ht::kDefaultGame))
        games.insert(games.begin(), ht::kDefaultGame);
    SetGames(games);
    ShowNames();
}

void GamePage::Generate(bool write) {
    const QString listing = session_.ListingPath();
    const QString question = Q(write ? ht::kConfirmAutogeneration : ht::kConfirmBuildList) + listing + Q(ht::kQuestionEnd);
    if (!session_.dialogs.Confirm(this, Q(ht::kWindowCaption), question))
        return;
    // Checked after the confirmation, so a listing gone since Shown is still caught.
    if (listing.isEmpty() || !QFileInfo(listing).isFile()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), listing + Q(ht::kNotFound));
        return;
    }
    if (write && !session_.SettingsFolderExists()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption), Q(ht::kNoFolder));
        return;
    }
    // The page stays disabled under a wait cursor until generation returns; both are undone before
    // any message shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    progress_->setValue(0);
    progress_->show();
    progress_->setEnabled(true);
    const std::string listingPath = listing.toStdString();
    // An empty folder is passed when only the list is built.
    const std::string folder = write ? QFileInfo(session_.settingsFolder).absoluteFilePath().toStdString() : std::string();
    // The generation works on these local copies rather than the page's members.
    const hardware::HardwareMap map = map_;
    const hardware::LightingGenerationOptions options{newRomsOnly_->isChecked(), write};
    auto progress = ProgressTo(progress_);
    const auto report = RunInBackground(
        [&] { return hardware::GenerateLighting(listingPath, folder, map, options, progress); });
    progress_->hide();
    setEnabled(true);
    QApplication::restoreOverrideCursor();

    // The list is rebuilt before any error shows, so games read before a failure still appear.
    std::vector<std::string> games{ht::kDefaultGame};
    games.insert(games.end(), report.games.begin(), report.games.end());
    SetGames(games);
    ShowNames();
    if (list_->count() > 0)
        list_->setCurrentRow(0);

    // A listing error is reported ahead of a write error, and either one skips the summary.
    if (!report.listing.Ok()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 QString::fromStdString(hardware::DescribeListingOutcome(report.listing, listingPath)));
        return;
    }
    if (!report.writeError.empty()) {
        session_.dialogs.Message(this, MessageKind::Error, Q(ht::kWindowCaption),
                                 QString::fromStdString(report.writeError) + "\n" + Q(ht::kSaveIncomplete));
        return;
    }
    // The summary of unsafe names and bad numbers shows only when files were written.
    if (write)
        session_.dialogs.Message(this, MessageKind::Information, Q(ht::kWindowCaption),
                                 QString::fromStdString(hardware::GenerationSummary(report.unsafeNames, report.badNumbers)));
}

} // namespace quelix
