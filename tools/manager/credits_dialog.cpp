#include "tools/manager/credits_dialog.h"

#include "platform/file_system.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/manager_texts.h"
#include "tools/manager/settings_binder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quelix {

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

QSlider* MakeSlider(int minimum, int maximum, const char* name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setObjectName(QString::fromLatin1(name));
    return slider;
}

} // namespace

CreditsDialog::CreditsDialog(ToolFolder& folder, Dialogs& dialogs, std::string creditsFolder, std::string romFolder,
                             QWidget* parent)
    : QDialog(parent), folder_(folder), dialogs_(dialogs), creditsFolder_(std::move(creditsFolder)) {
    using namespace manager_texts;
    setWindowTitle(U(kCreditsManagerButton));
    setObjectName(QStringLiteral("creditsDialog"));
    games_ = new QListWidget(this);
    games_->setObjectName(QStringLiteral("creditsGames"));
    QStringList names;
    // The rom folder's ".zip" files, whatever the configuration's rom extension.
    for (const FolderEntry& entry : folder_.Files().ListFolder(romFolder)) {
        if (!entry.isFolder && MatchWildcard("*.zip", entry.name))
            names << FromSystemText(entry.name);
    }
    names.sort(Qt::CaseInsensitive);
    games_->addItems(names);

    delayBeforeInsert_ = MakeSlider(1, 180, "delayBeforeInsert", this);
    clickDelay_ = MakeSlider(0, 5, "clickDelay", this);
    inactivity_ = MakeSlider(10, 600, "inactivity", this);
    delayBeforeInsertLabel_ = PlainLabel(QString(), this);
    clickDelayLabel_ = PlainLabel(QString(), this);
    inactivityLabel_ = PlainLabel(QString(), this);
    start2Credits_ = new QCheckBox(U("Player 2 Start button utilise 2 credits"), this);
    start2Credits_->setObjectName(QStringLiteral("CheckBox2credits"));
    coin1_ = new QSpinBox(this);
    coin2_ = new QSpinBox(this);
    coin1_->setRange(0, 10);
    coin2_->setRange(0, 10);
    coin1_->setObjectName(QStringLiteral("coin1"));
    coin2_->setObjectName(QStringLiteral("coin2"));
    noConfirmation_ = new QCheckBox(U("Ne plus demander de confirmation de sauvegarde"), this);
    noConfirmation_->setObjectName(QStringLiteral("CheckBoxAutoSave"));
    asDefault_ = new QPushButton(U("En faire Reglages par defaut"), this);
    asDefault_->setObjectName(QStringLiteral("ButtonAsDefault"));
    asDefault_->setEnabled(false);
    auto* close = new QPushButton(U("Fermer"), this);
    close->setObjectName(QStringLiteral("ButtonCreditClose"));

    auto* form = new QFormLayout;
    auto sliderRow = [&](const char* caption, QSlider* slider, QLabel* label) {
        auto* row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(label);
        form->addRow(PlainLabel(U(caption), this), row);
    };
    sliderRow("Delai avant le demarrage de l'insertion automatique des credits :", delayBeforeInsert_,
              delayBeforeInsertLabel_);
    sliderRow("Delai entre l'insertion des credits ", clickDelay_, clickDelayLabel_);
    sliderRow("Temps d'inactivité avant le retour automatique au front end", inactivity_, inactivityLabel_);
    form->addRow(start2Credits_);
    form->addRow(PlainLabel(U("Nombre de credit par piece pour le Monnayeur 1 : "), this), coin1_);
    form->addRow(PlainLabel(U("Nombre de credit par piece pour le Monnayeur 2 : "), this), coin2_);
    form->addRow(noConfirmation_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(asDefault_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(games_, 1);
    layout->addLayout(right, 2);

    for (QSlider* slider : {delayBeforeInsert_, clickDelay_, inactivity_})
        connect(slider, &QSlider::valueChanged, this, [this] { UpdateLabels(); });
    connect(games_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ChooseGame(games_->row(item)); });
    connect(asDefault_, &QPushButton::clicked, this, [this] { SaveAsDefault(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseSaving(); });
    Show(CreditsSettings{});
    shown_ = Shown();
}

CreditsSettings CreditsDialog::Shown() const {
    return {delayBeforeInsert_->value(), clickDelay_->value(), inactivity_->value(), start2Credits_->isChecked(),
            coin1_->value(), coin2_->value()};
}

void CreditsDialog::Show(const CreditsSettings& settings) {
    delayBeforeInsert_->setValue(settings.delayBeforeInsertSeconds);
    clickDelay_->setValue(settings.clickDelaySeconds);
    inactivity_->setValue(settings.inactivitySeconds);
    start2Credits_->setChecked(settings.start2Credits);
    coin1_->setValue(settings.coinCounter1);
    coin2_->setValue(settings.coinCounter2);
    UpdateLabels();
}

void CreditsDialog::UpdateLabels() {
    delayBeforeInsertLabel_->setText(QString::number(delayBeforeInsert_->value()) + QStringLiteral("s"));
    clickDelayLabel_->setText(QString::number(clickDelay_->value()) + QStringLiteral("s"));
    inactivityLabel_->setText(QString::number(inactivity_->value()) + QStringLiteral("s"));
}

bool CreditsDialog::Write(const std::string& path, const CreditsSettings& settings) {
    const SaveOutcome outcome = folder_.Save(path, FormatCreditsSettings(settings));
    if (!outcome.saved)
        dialogs_.Message(this, MessageKind::Error, windowTitle(), outcome.message);
    return outcome.saved;
}

void CreditsDialog::SaveCurrentIfChanged() {
    // Only a change is saved: merely looking at a game writes nothing.
    if (currentFile_.empty() || Shown() == shown_)
        return;
    if (!noConfirmation_->isChecked() &&
        !dialogs_.Confirm(this, windowTitle(), U("Confirmation de la sauvegarde pour le jeu :") + currentGame_))
        return;
    if (Write(currentFile_, Shown()))
        shown_ = Shown();
}

void CreditsDialog::ChooseGame(int row) {
    QListWidgetItem* item = games_->item(row);
    if (!item)
        return;
    asDefault_->setEnabled(true);
    SaveCurrentIfChanged();
    games_->setCurrentRow(row);
    currentGame_ = item->text();
    currentFile_ = JoinPath(creditsFolder_, CreditsFileNameOf(ToSystemText(item->text())));
    CreditsSettings settings; // 10 s, 1 s, 60 s, unchecked, 1, 1
    std::optional<std::string> text = folder_.Files().ReadFile(currentFile_, ReadLimit::kSettings);
    if (!text)
        text = folder_.Files().ReadFile(JoinPath(creditsFolder_, kDefaultCreditsFileName), ReadLimit::kSettings);
    if (text)
        ApplyCreditsSettings(settings, *text);
    Show(settings);
    shown_ = Shown();
}

void CreditsDialog::SaveAsDefault() {
    if (!dialogs_.Confirm(this, windowTitle(), U("Voulez en vous en faire les regles par defaut?")))
        return;
    Write(JoinPath(creditsFolder_, kDefaultCreditsFileName), Shown());
}

void CreditsDialog::CloseSaving() {
    SaveCurrentIfChanged();
    accept();
}

} // namespace quelix
