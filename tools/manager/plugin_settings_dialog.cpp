#include "tools/manager/plugin_settings_dialog.h"

#include "formats/config/key_value.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/key_codes.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/common/values_writer.h"
#include "tools/manager/plugin_files.h"
#include "tools/manager/settings_binder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quelix {

PluginSettingsDialog::PluginSettingsDialog(ToolFolder& folder, Dialogs& dialogs, std::string path, std::string text,
                                           QWidget* parent)
    : QDialog(parent), files_(folder), dialogs_(dialogs), path_(std::move(path)) {
    setWindowTitle(QStringLiteral("Plugin's config"));
    setObjectName(QStringLiteral("pluginSettingsDialog"));
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("pluginGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lines as the file has them: a line without "=" is its own key with an empty value.
    ForEachLine(text, [&](std::string_view line) {
        const size_t equals = line.find('=');
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        auto* key = new QTableWidgetItem(FromSystemText(line.substr(0, equals)));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, 0, key);
        grid_->setItem(row, 1,
                       new QTableWidgetItem(equals == std::string_view::npos ? QString()
                                                                             : FromSystemText(line.substr(equals + 1))));
    });
    pressKey_ = PlainLabel(QStringLiteral("Appuyer sur la touche pour laquelle vous voulez obtenir le KEYCODE"), this);
    pressKey_->setObjectName(QStringLiteral("LabelPressKey"));
    pressKey_->hide();
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    keyCode_ = button("change Key code", "changeKeyCode");
    folder_ = button("change Directory", "changeDirectory");
    file_ = button("Select File", "selectFile");
    save_ = button("Save", "pluginSave");
    close_ = button("Close", "pluginClose");
    for (QPushButton* b : {keyCode_, folder_, file_})
        b->hide();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {keyCode_, folder_, file_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(pressKey_);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { RowChosen(); });
    connect(keyCode_, &QPushButton::clicked, this, [this] { StartCapture(); });
    connect(folder_, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentRow();
        const auto chosen = dialogs_.ChooseFolder(this, QStringLiteral("Please specify a directory"), files_.HostFolder());
        if (row >= 0 && chosen && !chosen->isEmpty())
            grid_->item(row, 1)->setText(*chosen);
    });
    connect(file_, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentRow();
        const PluginKeyEntry entry = PluginKeyEntryOf(CurrentKey());
        const auto chosen = dialogs_.OpenFile(this, windowTitle(), files_.HostFolder(), QtFilter(entry.fileFilter));
        if (row >= 0 && chosen && !chosen->isEmpty())
            grid_->item(row, 1)->setText(*chosen);
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The key to capture may be pressed in the grid or on a button too.
    for (QWidget* widget : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(keyCode_),
                            static_cast<QWidget*>(folder_), static_cast<QWidget*>(file_),
                            static_cast<QWidget*>(save_), static_cast<QWidget*>(close_)})
        widget->installEventFilter(this);
}

std::string PluginSettingsDialog::CurrentKey() const {
    const int row = grid_->currentRow();
    return row < 0 ? std::string() : ToSystemText(grid_->item(row, 0)->text());
}

void PluginSettingsDialog::RowChosen() {
    const PluginKeyEntry entry = PluginKeyEntryOf(CurrentKey());
    const bool any = grid_->currentRow() >= 0;
    keyCode_->setVisible(any && entry.keyCode);
    folder_->setVisible(any && entry.folder);
    file_->setVisible(any && entry.file);
}

void PluginSettingsDialog::StartCapture() {
    if (grid_->currentRow() < 0)
        return;
    capturing_ = true;
    for (QWidget* widget : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(keyCode_),
                            static_cast<QWidget*>(folder_), static_cast<QWidget*>(file_)})
        widget->setEnabled(false);
    pressKey_->show();
    setFocus();
}

bool PluginSettingsDialog::Captured(QKeyEvent* event) {
    if (!capturing_ || IsRepeat(*event))
        return false;
    const std::optional<int32_t> code = VirtualKeyOfEvent(*event);
    if (!code)
        return true; // a key with no virtual-key code: still waiting
    grid_->item(grid_->currentRow(), 1)->setText(QString::number(*code));
    capturing_ = false;
    for (QWidget* widget : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(keyCode_),
                            static_cast<QWidget*>(folder_), static_cast<QWidget*>(file_)})
        widget->setEnabled(true);
    pressKey_->hide();
    return true;
}

bool PluginSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && capturing_ && Captured(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void PluginSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (capturing_ && Captured(event))
        return;
    QDialog::keyPressEvent(event);
}

bool PluginSettingsDialog::Save() {
    ValuesWriter writer;
    for (int row = 0; row < grid_->rowCount(); ++row)
        writer.Add(ToSystemText(grid_->item(row, 0)->text()), ToSystemText(grid_->item(row, 1)->text()));
    const SaveOutcome outcome = files_.Save(path_, writer.Text());
    if (!outcome.saved)
        dialogs_.Message(this, MessageKind::Error, windowTitle(), outcome.message);
    return outcome.saved;
}

} // namespace quelix
