#include "tools/layouteditor/new_layout_dialog.h"

#include "formats/layout/layout_record.h"
#include "tools/common/dialogs.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quelix {

namespace texts = layouteditor_texts;

NewLayoutDialog::NewLayoutDialog(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QString::fromUtf8(texts::kNewLayoutCaption));
    setObjectName(QStringLiteral("newLayoutDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    folder_ = new QLineEdit;
    folder_->setReadOnly(true);
    folder_->setObjectName(QStringLiteral("folder"));
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("browse"));
    connect(browse, &QPushButton::clicked, this, &NewLayoutDialog::Browse);
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    form->addRow(QStringLiteral("Layout Folder :"), folderRow);
    // Any size the front end can show: 1920 by 1080 and larger included.
    x_ = new QSpinBox;
    y_ = new QSpinBox;
    for (QSpinBox* box : {x_, y_})
        box->setRange(1, kLayoutPixelLimit);
    x_->setObjectName(QStringLiteral("resolutionX"));
    y_->setObjectName(QStringLiteral("resolutionY"));
    x_->setValue(640);
    y_->setValue(480);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(x_);
    sizeRow->addWidget(new QLabel(QStringLiteral("x")));
    sizeRow->addWidget(y_);
    form->addRow(QStringLiteral("Resolution :"), sizeRow);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QString::fromUtf8(texts::kVerticalNote)));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void NewLayoutDialog::Browse() {
    if (auto chosen = dialogs_.ChooseFolder(this, QString::fromUtf8(texts::kFolderBrowserTitle), QDir::currentPath()))
        SetFolder(*chosen);
}

QString NewLayoutDialog::Folder() const {
    return folder_->text();
}
int NewLayoutDialog::ResolutionX() const {
    return x_->value();
}
int NewLayoutDialog::ResolutionY() const {
    return y_->value();
}
void NewLayoutDialog::SetFolder(const QString& folder) {
    folder_->setText(folder);
}
void NewLayoutDialog::SetResolution(int x, int y) {
    x_->setValue(x);
    y_->setValue(y);
}

} // namespace quelix
