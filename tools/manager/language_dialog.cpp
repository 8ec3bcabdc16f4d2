#include "tools/manager/language_dialog.h"

#include "tools/manager/manager_texts.h"
#include "tools/manager/settings_binder.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelix {

namespace {
constexpr int kFileRole = Qt::UserRole;
}

LanguageDialog::LanguageDialog(const QStringList& files, QWidget* parent) : QDialog(parent) {
    using namespace manager_texts;
    setWindowTitle(QString::fromUtf8(kLanguageCaption));
    setObjectName(QStringLiteral("languageDialog"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("languageList"));
    auto* builtIn = new QListWidgetItem(QString::fromUtf8("Français (intégré)"), list_);
    builtIn->setData(kFileRole, QString());
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(file, list_);
        item->setData(kFileRole, file);
    }
    list_->setCurrentRow(0);
    save_ = new QCheckBox(QString::fromUtf8(kLanguageSave), this);
    save_->setObjectName(QStringLiteral("languageSave"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("languageOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlainLabel(QString::fromUtf8(kLanguagePrompt), this));
    layout->addWidget(list_);
    layout->addWidget(save_);
    layout->addWidget(ok);
}

QString LanguageDialog::Chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(kFileRole).toString() : QString();
}

} // namespace quelix
