#include "tools/keys/wizard_page.h"

#include "formats/config/keys_file.h"
#include "tools/common/key_codes.h"
#include "tools/keys/keys_texts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelix {

namespace {
QString Text(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

WizardPage::WizardPage(QWidget* parent) : QWidget(parent) {
    using namespace keys_texts;
    prompt_ = new QLabel(Text(kWizardPrompt), this);
    prompt_->setObjectName(QStringLiteral("wizardPrompt"));
    prompt_->hide();
    function_ = new QLabel(Text(kWizardStartLabel), this);
    function_->setObjectName(QStringLiteral("wizardFunction"));
    QFont big = function_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    function_->setFont(big);
    function_->setAlignment(Qt::AlignCenter);
    function_->setAutoFillBackground(true);

    auto* group = new QGroupBox(Text(kWizardGroup), this);
    english_ = new QLabel(Text(kWizardEnglishStart), group);
    english_->setObjectName(QStringLiteral("wizardEnglish"));
    french_ = new QLabel(Text(kWizardFrenchStart), group);
    french_->setObjectName(QStringLiteral("wizardFrench"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(english_);
    groupLayout->addWidget(french_);

    start_ = new QPushButton(Text(kStartButton), this);
    start_->setObjectName(QStringLiteral("wizardStart"));
    start_->setToolTip(Text(kStartHint));
    save_ = new QPushButton(Text(kWizardSaveButton), this);
    save_->setObjectName(QStringLiteral("wizardSave"));
    save_->setToolTip(Text(kWizardSaveHint));
    save_->setEnabled(false);
    quit_ = new QPushButton(Text(kWizardQuitButton), this);
    quit_->setObjectName(QStringLiteral("wizardQuit"));
    quit_->setToolTip(Text(kWizardQuitHint));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(save_);
    buttons->addWidget(quit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(function_);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, &WizardPage::Start);
    connect(save_, &QPushButton::clicked, this, &WizardPage::SaveRequested);
    connect(quit_, &QPushButton::clicked, this, &WizardPage::QuitRequested);
}

void WizardPage::Start() {
    active_ = true;
    codes_.fill(0);
    ShowStep(0);
    prompt_->show();
    start_->setEnabled(false);
    save_->setEnabled(false);
    // The keys of the whole window are answers from now on, whichever widget has the focus.
    qApp->installEventFilter(this);
    setFocus();
}

void WizardPage::ShowStep(int index) {
    const keys_texts::Function& function = keys_texts::kFunctions[static_cast<size_t>(index)];
    step_ = index;
    function_->setText(Text(function.wizardLabel));
    english_->setText(Text(function.english));
    french_->setText(Text(function.wizardFrench ? function.wizardFrench : function.french));
}

void WizardPage::Finish() {
    active_ = false;
    qApp->removeEventFilter(this);
    function_->setText(Text(keys_texts::kWizardCompleted));
    prompt_->hide();
    start_->setEnabled(true);
    save_->setEnabled(true);
}

void WizardPage::SetHeld(bool held) {
    QPalette palette = function_->palette();
    palette.setColor(QPalette::Window, held ? QColor(Qt::green) : this->palette().color(QPalette::Window));
    function_->setPalette(palette);
}

bool WizardPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    // Key events reach the window object first and then the widget: only the widget's copy counts.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!active_ || !widget || widget->window() != window())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (IsRepeat(*key))
        return true;
    if (type == QEvent::KeyPress) {
        SetHeld(true);
        return true;
    }
    SetHeld(false);
    const std::optional<int32_t> code = VirtualKeyOfEvent(*key);
    if (!code)
        return true; // a key with no code answers nothing
    codes_[static_cast<size_t>(step_)] = *code;
    if (step_ + 1 < static_cast<int>(codes_.size()))
        ShowStep(step_ + 1);
    else
        Finish();
    return true;
}

std::string WizardPage::FileText() const {
    KeyCodes codes;
    for (size_t i = 0; i < codes_.size(); ++i)
        codes.*FindKeyCode(keys_texts::kFunctions[i].key)->code = codes_[i];
    return FormatWizardKeysFile(codes);
}

} // namespace quelix
