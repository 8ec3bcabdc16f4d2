#include "tools/keys/keys_window.h"

#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/keys/key_capture_dialog.h"
#include "tools/keys/keys_texts.h"
#include "tools/keys/wizard_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quelix {

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// What a line shows: the system's bytes as text, control bytes as the replacement mark.
QString Shown(const std::string& bytes) {
    QString text = FromSystemText(bytes);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString Trimmed(const std::string& name) {
    return FromSystemText(name).trimmed();
}

const char* NoteText(KeysLineNote note) {
    switch (note) {
    case KeysLineNote::KeptAsWritten:
        return keys_texts::kNoteKept;
    case KeysLineNote::NotANumber:
        return keys_texts::kNoteNotANumber;
    case KeysLineNote::OutOfRange:
        return keys_texts::kNoteOutOfRange;
    case KeysLineNote::Repeated:
        return keys_texts::kNoteRepeated;
    }
    return "";
}

} // namespace

KeysWindow::KeysWindow(ToolFolder& folder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs) {
    using namespace keys_texts;
    setWindowTitle(Text(kWindowCaption));
    setObjectName(QStringLiteral("keysWindow"));

    auto* version = new QLabel(Text(kVersionLabel), this);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    frenchBox_ = new QCheckBox(Text(kFrenchBox), this);
    frenchBox_->setObjectName(QStringLiteral("frenchBox"));
    auto* top = new QHBoxLayout;
    top->addWidget(version);
    top->addStretch();
    top->addWidget(frenchBox_);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(BuildListPage(), Text(kFirstPage.initial));
    wizard_ = new WizardPage(this);
    wizard_->setObjectName(QStringLiteral("wizardPage"));
    tabs_->addTab(wizard_, Text(kSecondPage.initial));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_);

    connect(frenchBox_, &QCheckBox::clicked, this, [this](bool checked) {
        french_ = checked;
        languageChosen_ = true;
        ApplyLanguage();
        ShowDescription(table_->currentRow());
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            ShowDescription(table_->currentRow());
    });
    connect(wizard_, &WizardPage::SaveRequested, this, &KeysWindow::SaveWizard);
    connect(wizard_, &WizardPage::QuitRequested, this, &KeysWindow::End);

    document_.Load(folder_);
    FillList();
    if (!document_.CanSave()) {
        save_->setEnabled(false);
        notice_->setText(Text(kSavingDisabled) + FromSystemText(document_.LoadMessage()));
        notice_->show();
    }
    if (table_->rowCount() > 0) {
        table_->setCurrentCell(0, 0);
        ShowDescription(0);
    }
    table_->setFocus();
    resize(620, 520);
}

QWidget* KeysWindow::BuildListPage() {
    using namespace keys_texts;
    auto* page = new QWidget(this);
    instruction_ = new QLabel(Text(kInstruction.initial), page);
    instruction_->setObjectName(QStringLiteral("instruction"));

    table_ = new QTableWidget(0, 2, page);
    table_->setObjectName(QStringLiteral("keyList"));
    table_->setHorizontalHeaderLabels({Text(kCommandColumn), Text(kKeyCodeColumn)});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are chosen whole, so Tab has no cell to go to: it leaves the list for "Save and Exit",
    // or a person with only the keyboard could never reach the buttons.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->installEventFilter(this);

    descriptionLabel_ = new QLabel(page);
    descriptionLabel_->setObjectName(QStringLiteral("description"));
    notice_ = new QLabel(page);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #b00000"));
    notice_->hide();

    save_ = new QPushButton(Text(kSaveButton.initial), page);
    save_->setObjectName(QStringLiteral("saveList"));
    quit_ = new QPushButton(Text(kQuitButton.initial), page);
    quit_->setObjectName(QStringLiteral("quitList"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(quit_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(instruction_);
    layout->addWidget(table_);
    layout->addWidget(descriptionLabel_);
    layout->addWidget(notice_);
    layout->addLayout(buttons);
    QWidget::setTabOrder(table_, save_);
    QWidget::setTabOrder(save_, quit_);

    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { ShowDescription(row); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Capture(row); });
    connect(save_, &QPushButton::clicked, this, &KeysWindow::SaveList);
    connect(quit_, &QPushButton::clicked, this, &KeysWindow::End);
    return page;
}

void KeysWindow::FillList() {
    const auto& lines = document_.Lines();
    table_->setRowCount(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const KeysFileLine& line = lines[i];
        auto* name = new QTableWidgetItem(Shown(line.name));
        auto* value = new QTableWidgetItem(Shown(line.value));
        if (!line.editable) {
            // Shown so the person sees the file whole, but there is nothing to give a key to.
            name->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            value->setFlags(value->flags() & ~Qt::ItemIsEnabled);
        }
        table_->setItem(static_cast<int>(i), 0, name);
        table_->setItem(static_cast<int>(i), 1, value);
    }
}

void KeysWindow::ApplyLanguage() {
    using namespace keys_texts;
    auto pick = [this](const Caption& caption) { return Text(french_ ? caption.french : caption.english); };
    save_->setText(pick(kSaveButton));
    quit_->setText(pick(kQuitButton));
    tabs_->setTabText(0, pick(kFirstPage));
    tabs_->setTabText(1, pick(kSecondPage));
    instruction_->setText(pick(kInstruction));
}

void KeysWindow::ShowDescription(int row) {
    if (row < 0 || row >= static_cast<int>(document_.Lines().size()))
        return;
    const QString name = Trimmed(document_.Lines()[static_cast<size_t>(row)].name);
    const char* text = nullptr;
    for (const keys_texts::Function& function : keys_texts::kFunctions) {
        if (name == QLatin1String(function.key))
            text = french_ ? function.french : function.english;
    }
    if (name == QLatin1String("F11"))
        text = french_ ? keys_texts::kF11Description.french : keys_texts::kF11Description.english;
    if (!text)
        return; // a line that is none of the functions keeps the previous description
    description_ = Text(text);
    descriptionLabel_->setText(description_);
    table_->setToolTip(description_);
}

bool KeysWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a line does what a double-click does, for those who use the keyboard.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table_->currentRow() >= 0) {
            Capture(table_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeysWindow::Capture(int row) {
    if (capture_ || row < 0 || row >= static_cast<int>(document_.Lines().size()) ||
        !document_.Lines()[static_cast<size_t>(row)].editable)
        return;
    const keys_texts::Caption& prompt = keys_texts::kCapturePrompt;
    capture_ = new KeyCaptureDialog(this, Text(french_ ? prompt.french : languageChosen_ ? prompt.english : prompt.initial),
                                    description_);
    capture_->setAttribute(Qt::WA_DeleteOnClose);
    connect(capture_, &QDialog::finished, this, [this, row] { OnCaptured(row); });
    capture_->open();
    capture_->activateWindow();
    capture_->setFocus();
}

void KeysWindow::OnCaptured(int row) {
    const std::optional<int32_t> code = capture_->Code();
    capture_ = nullptr;
    if (!code)
        return;
    const std::vector<std::string> others = document_.Assign(static_cast<size_t>(row), *code);
    table_->item(row, 1)->setText(QString::number(*code));
    if (others.empty())
        return;
    const keys_texts::Caption& warning = keys_texts::kDuplicateWarning;
    QString text = Text(french_ ? warning.french : warning.english);
    for (const std::string& name : others)
        text += QLatin1String(keys_texts::kDuplicateSeparator) + FromSystemText(name);
    dialogs_.Message(this, MessageKind::Warning, Text(keys_texts::kCaptureCaption), text);
}

void KeysWindow::SaveList() {
    if (!document_.CanSave())
        return;
    const SaveOutcome outcome = folder_.Save(keys_texts::kKeysFile, document_.Text());
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, Text(keys_texts::kWindowCaption), outcome.message);
        return;
    }
    dialogs_.Message(this, MessageKind::Information, Text(keys_texts::kWindowCaption), Text(keys_texts::kSavedMessage));
    End();
}

void KeysWindow::SaveWizard() {
    const SaveOutcome outcome = folder_.Save(keys_texts::kKeysFile, wizard_->FileText());
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, Text(keys_texts::kWindowCaption), outcome.message);
        return;
    }
    End();
}

void KeysWindow::End() {
    ended_ = true;
    close();
}

void KeysWindow::ShowLoadMessages() {
    const QString caption = Text(keys_texts::kWindowCaption);
    if (document_.State() != KeysLoad::Loaded) {
        QString text = FromSystemText(document_.LoadMessage());
        if (!document_.CanSave())
            text += QStringLiteral("\n") + Text(keys_texts::kSavingDisabled).trimmed();
        dialogs_.Message(this, MessageKind::Error, caption, text);
        return;
    }
    if (document_.Notes().empty())
        return;
    QString text = Text(keys_texts::kNotesIntro);
    constexpr size_t kMostShown = 20;
    size_t shown = 0;
    for (const KeysFileNote& note : document_.Notes()) {
        if (shown++ == kMostShown) {
            text += QStringLiteral("\n…");
            break;
        }
        const KeysFileLine& line = document_.Lines()[note.line];
        QString lineText = Shown(line.editable ? line.name + "=" + line.value : line.name);
        if (lineText.size() > 60)
            lineText = lineText.left(60) + QStringLiteral("…");
        text += QStringLiteral("\n%1: %2 (%3)").arg(note.line + 1).arg(lineText, Text(NoteText(note.note)));
    }
    dialogs_.Message(this, MessageKind::Warning, caption, text);
}

} // namespace quelix
