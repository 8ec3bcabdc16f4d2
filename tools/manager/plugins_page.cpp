#include "tools/manager/plugins_page.h"

#include "formats/lists/game_list_files.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/plugin_files.h"
#include "tools/manager/plugin_settings_dialog.h"
#include "tools/manager/settings_binder.h"
#include "tools/manager/settings_model.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelix {

PluginsPage::PluginsPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs), settings_(settings) {
    setObjectName(QStringLiteral("pluginsPage"));
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("availablePlugins"));
    active_ = new QListWidget(this);
    active_->setObjectName(QStringLiteral("activePlugins"));
    auto* add = new QPushButton(QStringLiteral(">"), this);
    add->setObjectName(QStringLiteral("pluginAdd"));
    auto* remove = new QPushButton(QStringLiteral("<"), this);
    remove->setObjectName(QStringLiteral("pluginRemove"));
    config_ = new QPushButton(QStringLiteral("Plugin Config"), this);
    config_->setObjectName(QStringLiteral("pluginConfig"));
    config_->hide();
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(PlainLabel(QString::fromUtf8("Plug'ins disponibles :"), this), 0, 0);
    grid->addWidget(PlainLabel(QString::fromUtf8("Plug'ins actifs :"), this), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(active_, 1, 2);
    grid->addWidget(PlainLabel(QString::fromUtf8("L'ordre dans cette list determine aussi l'ordre d'utilisation par Quelix"),
                               this),
                    2, 2);
    grid->addWidget(config_, 3, 2);
    connect(add, &QPushButton::clicked, this, [this] { Activate(available_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, [this] { Deactivate(active_->currentRow()); });
    connect(active_, &QListWidget::itemClicked, this, [this] { config_->setVisible(active_->count() > 0); });
    connect(config_, &QPushButton::clicked, this, [this] { OpenSettings(active_->currentRow()); });
}

std::string PluginsPage::Folder() const {
    return settings_.Value("PLUGINDIR");
}

void PluginsPage::ListAvailable() {
    available_->clear();
    if (!folder_.Files().IsFolder(Folder()))
        return;
    QStringList names;
    for (const FolderEntry& entry : folder_.Files().ListFolder(Folder())) {
        if (!entry.isFolder && MatchWildcard("*.qlxplug", entry.name))
            names << FromSystemText(entry.name);
    }
    names.sort(Qt::CaseInsensitive);
    available_->addItems(names);
}

void PluginsPage::FolderChosen(bool changed) {
    ListAvailable();
    // The names of another folder's plug-ins would name files that are not there.
    if (changed)
        active_->clear();
}

void PluginsPage::Load(const std::string& configurationPath) {
    active_->clear();
    writable_ = true;
    ListAvailable();
    if (!folder_.Files().IsFolder(Folder()))
        return;
    const std::string list = JoinPath(Folder(), ActivationListName(configurationPath));
    const FileRead read = folder_.Read(list, ReadLimit::kSettings);
    if (!read.bytes) {
        writable_ = read.error == FileError::Missing;
        if (!writable_)
            dialogs_.Message(this, MessageKind::Warning, window()->windowTitle(),
                             FromSystemText(DescribeFileError(list, read.error, ReadLimit::kSettings)));
        return;
    }
    for (const std::string& name : ParseNameLines(*read.bytes))
        active_->addItem(FromSystemText(name));
}

std::vector<std::string> PluginsPage::Active() const {
    std::vector<std::string> names;
    for (int i = 0; i < active_->count(); ++i)
        names.push_back(ToSystemText(active_->item(i)->text()));
    return names;
}

bool PluginsPage::Save(const std::string& configurationPath) {
    if (!writable_ || !folder_.Files().IsFolder(Folder()))
        return true;
    const SaveOutcome outcome =
        folder_.Save(JoinPath(Folder(), ActivationListName(configurationPath)), FormatNameLines(Active()));
    if (!outcome.saved)
        dialogs_.Message(this, MessageKind::Error, window()->windowTitle(), outcome.message);
    return outcome.saved;
}

void PluginsPage::Activate(int availableRow) {
    QListWidgetItem* item = available_->item(availableRow);
    if (!item || active_->count() >= static_cast<int>(kMostActivePlugins))
        return;
    for (int i = 0; i < active_->count(); ++i) {
        if (active_->item(i)->text() == item->text())
            return;
    }
    active_->addItem(item->text());
}

void PluginsPage::Deactivate(int activeRow) {
    delete active_->takeItem(activeRow);
    config_->setVisible(active_->count() > 0 && active_->currentRow() >= 0);
}

void PluginsPage::OpenSettings(int activeRow) {
    QListWidgetItem* item = active_->item(activeRow);
    if (!item)
        return;
    const std::string path = JoinPath(Folder(), PluginSettingsFileName(ToSystemText(item->text())));
    const std::optional<std::string> text = folder_.Files().ReadFile(path, ReadLimit::kSettings);
    if (!text) {
        dialogs_.Message(this, MessageKind::Warning, window()->windowTitle(),
                         QStringLiteral("No config file for this Plugin"));
        return;
    }
    delete settingsDialog_;
    settingsDialog_ = new PluginSettingsDialog(folder_, dialogs_, path, *text, this);
    settingsDialog_->open();
}

} // namespace quelix
