#include "tools/manager/meta_data_page.h"

#include "platform/file_system.h"
#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/common/tool_folder.h"
#include "tools/manager/settings_binder.h"
#include "tools/manager/settings_model.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QColor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelix {

class TitleListModel : public QAbstractListModel {
public:
    TitleListModel(const TitleListEditor& editor, QObject* parent) : QAbstractListModel(parent), editor_(editor) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(editor_.Items().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const TitleItem& item = editor_.Items()[static_cast<size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return FromSystemText(item.code).leftJustified(12) + QStringLiteral("  ") + FromSystemText(item.title);
        case Qt::BackgroundRole:
            return QBrush(index.row() % 2 ? QColor(255, 255, 208) : QColor(208, 208, 160));
        case Qt::ForegroundRole:
            return QBrush(Qt::blue);
        default:
            return {};
        }
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const TitleListEditor& editor_;
};

namespace {
QString U(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

MetaDataPage::MetaDataPage(ToolFolder& folder, Dialogs& dialogs, ManagerSettings& settings, QWidget* parent)
    : QWidget(parent), folder_(folder), dialogs_(dialogs), settings_(settings) {
    setObjectName(QStringLiteral("metaDataPage"));
    model_ = new TitleListModel(editor_, this);
    view_ = new QListView(this);
    view_->setObjectName(QStringLiteral("titleList"));
    view_->setModel(model_);
    view_->setUniformItemSizes(true);
    QFont fixed = view_->font();
    fixed.setFamily(QStringLiteral("monospace"));
    view_->setFont(fixed);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("titleCode"));
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("titleText"));
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(U(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* add = button("Ajouter", "ButtonMdAdd");
    QPushButton* remove = button("Supprimer", "ButtonMdDel");
    QPushButton* modify = button("Modifier", "ButtonMdModifier");
    save_ = button("Sauvegarder", "btSaveMeta");
    save_->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(PlainLabel(U("Code :"), this), code_);
    form->addRow(PlainLabel(U("Traduction :"), this), title_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, modify, save_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) { Select(static_cast<size_t>(index.row())); });
    connect(add, &QPushButton::clicked, this, [this] { AddFromFields(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(modify, &QPushButton::clicked, this, [this] { ModifySelected(); });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
}

std::string MetaDataPage::Path() const {
    return JoinPath(settings_.Value("METADATADIR"), "FullList.txt");
}

void MetaDataPage::Load() {
    const std::optional<std::string> text = folder_.Files().ReadFile(Path(), ReadLimit::kList);
    editor_.Load(text ? *text : std::string());
    model_->Reset();
    changed_ = false;
    save_->setEnabled(false);
}

bool MetaDataPage::Save() {
    const SaveOutcome outcome = folder_.Save(Path(), editor_.Format());
    if (!outcome.saved) {
        dialogs_.Message(this, MessageKind::Error, window()->windowTitle(), outcome.message);
        return false;
    }
    changed_ = false;
    save_->setEnabled(false);
    return true;
}

void MetaDataPage::MarkChanged() {
    changed_ = true;
    save_->setEnabled(true);
    model_->Reset();
}

std::optional<size_t> MetaDataPage::SelectedRow() const {
    const QModelIndex index = view_->currentIndex();
    if (!index.isValid() || index.row() >= static_cast<int>(editor_.Items().size()))
        return std::nullopt;
    return static_cast<size_t>(index.row());
}

void MetaDataPage::Select(size_t row) {
    if (row >= editor_.Items().size())
        return;
    view_->setCurrentIndex(model_->index(static_cast<int>(row)));
    code_->setText(FromSystemText(editor_.Items()[row].code));
    title_->setText(FromSystemText(editor_.Items()[row].title));
}

void MetaDataPage::AddFromFields() {
    const size_t row = editor_.Add(ToSystemText(code_->text().trimmed()), ToSystemText(title_->text().trimmed()));
    MarkChanged();
    Select(row);
}

void MetaDataPage::RemoveSelected() {
    if (const auto row = SelectedRow()) {
        editor_.Remove(*row);
        MarkChanged();
    }
}

void MetaDataPage::ModifySelected() {
    if (const auto row = SelectedRow()) {
        const size_t moved =
            editor_.Modify(*row, ToSystemText(code_->text().trimmed()), ToSystemText(title_->text().trimmed()));
        MarkChanged();
        Select(moved);
    }
}

} // namespace quelix
