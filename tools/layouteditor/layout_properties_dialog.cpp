#include "tools/layouteditor/layout_properties_dialog.h"

#include "tools/common/dialogs.h"
#include "tools/common/system_text.h"
#include "tools/layouteditor/document/canvas_painter.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quelix {

LayoutPropertiesDialog::LayoutPropertiesDialog(EditorController& controller, Dialogs& dialogs,
                                               std::function<void()> changed, QWidget* parent)
    : QDialog(parent), controller_(controller), dialogs_(dialogs), changed_(std::move(changed)) {
    setWindowTitle(QStringLiteral("Layout Properties"));
    setObjectName(QStringLiteral("layoutProperties"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    // Any size a layout can have: a narrower field would shrink a loaded 1920 by 1080 layout on Apply.
    x_ = new QSpinBox;
    y_ = new QSpinBox;
    for (QSpinBox* box : {x_, y_})
        box->setRange(0, kLayoutPixelLimit);
    x_->setObjectName(QStringLiteral("resolutionX"));
    y_->setObjectName(QStringLiteral("resolutionY"));
    const EditorDocument& document = controller_.Document();
    x_->setValue(document.resolutionX);
    y_->setValue(document.resolutionY);
    upDown_ = new QRadioButton(QStringLiteral("Up / Down change item selection."));
    leftRight_ = new QRadioButton(QStringLiteral("Left / Right change item selection."));
    upDown_->setObjectName(QStringLiteral("upDown"));
    leftRight_->setObjectName(QStringLiteral("leftRight"));
    (document.controlType == 2 ? leftRight_ : upDown_)->setChecked(true);
    swatch_ = new QLabel;
    swatch_->setFixedSize(60, 20);
    auto* colour = new QPushButton(QStringLiteral("Change Transparent color"));
    auto* apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName(QStringLiteral("apply"));
    form->addRow(QStringLiteral("Resolution X :"), x_);
    form->addRow(QStringLiteral("Resolution Y :"), y_);
    form->addRow(upDown_);
    form->addRow(leftRight_);
    form->addRow(swatch_, colour);
    form->addRow(apply);
    tabs->addTab(general, QStringLiteral("General"));
    auto* sound = new QWidget;
    auto* soundLayout = new QVBoxLayout(sound);
    for (size_t i = 0; i < kLayoutSounds.size(); ++i) {
        auto* button = new QPushButton(FromSystemText(kLayoutSounds[i].button));
        button->setObjectName(QStringLiteral("sound%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { ChooseSound(i); });
        soundLayout->addWidget(button);
    }
    tabs->addTab(sound, QStringLiteral("Sound"));
    layout->addWidget(tabs);
    auto* close = new QPushButton(QStringLiteral("Close"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(apply, &QPushButton::clicked, this, &LayoutPropertiesDialog::Apply);
    connect(colour, &QPushButton::clicked, this, &LayoutPropertiesDialog::ChangeColour);
    ShowSwatch();
}

void LayoutPropertiesDialog::ShowSwatch() {
    const Rgb rgb = FromWindowsColour(controller_.Document().transparentColour);
    swatch_->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3); border: 1px solid gray;").arg(rgb.r).arg(rgb.g).arg(rgb.b));
}

void LayoutPropertiesDialog::Apply() {
    EditorDocument& document = controller_.Document();
    document.resolutionX = x_->value();
    document.resolutionY = y_->value();
    document.controlType = leftRight_->isChecked() ? 2 : 1;
    if (changed_)
        changed_();
}

void LayoutPropertiesDialog::ChangeColour() {
    const Rgb rgb = FromWindowsColour(controller_.Document().transparentColour);
    auto chosen = dialogs_.ChooseColour(this, QColor(rgb.r, rgb.g, rgb.b));
    if (!chosen)
        return;
    controller_.Document().transparentColour = chosen->red() | (chosen->green() << 8) | (chosen->blue() << 16);
    ShowSwatch();
}

void LayoutPropertiesDialog::ChooseSound(size_t sound) {
    const LayoutSound& entry = kLayoutSounds[sound];
    auto chosen = dialogs_.OpenFile(this, FromSystemText(entry.title), QDir::currentPath(), QtFilter(entry.filter));
    if (!chosen || chosen->isEmpty())
        return;
    controller_.SetSound(sound, ToSystemText(*chosen));
}

} // namespace quelix
