#include "tools/layouteditor/list_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quelix {

ListEditorDialog::ListEditorDialog(const LayoutRecord& record, bool freeMode, int resolutionX, int resolutionY,
                                   std::function<void(const std::string&, bool)> apply, QWidget* parent)
    : QDialog(parent), model_(record, freeMode), resolutionX_(std::clamp(resolutionX, 1, 4096)),
      resolutionY_(std::clamp(resolutionY, 1, 4096)), apply_(std::move(apply)) {
    setWindowTitle(QStringLiteral("List Editor"));
    setObjectName(QStringLiteral("listEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, std::pair<int, int>> nudges[] = {
        {"<", {-1, 0}}, {">", {1, 0}}, {"U", {0, -1}}, {"D", {0, 1}}};
    for (const auto& [text, delta] : nudges) {
        if (!freeMode && (delta.second != 0))
            continue;
        auto* button = new QPushButton(QString::fromLatin1(text));
        button->setObjectName(QStringLiteral("nudge") + QString::fromLatin1(text));
        const auto [dx, dy] = delta;
        connect(button, &QPushButton::clicked, this, [this, dx = dx, dy = dy] {
            model_.Nudge(dx, dy);
            AutoApply();
            Draw();
        });
        buttons->addWidget(button);
    }
    autoApply_ = new QCheckBox(QStringLiteral("Auto Apply"));
    buttons->addWidget(autoApply_);
    shape_ = new QComboBox;
    shape_->addItems({QStringLiteral("All same size of selected item."), QStringLiteral("Align left on selected item."),
                      QStringLiteral("Align right on selected item."), QStringLiteral("Align center on selected item"),
                      QStringLiteral("Diagonal  \\  "), QStringLiteral("Diagonal /"), QStringLiteral("Sinus 1")});
    amplitude_ = new QSpinBox;
    amplitude_->setRange(-4096, 4096);
    amplitude_->setValue(20);
    yOffset_ = new QSpinBox;
    yOffset_->setRange(-4096, 4096);
    yOffset_->setValue(50);
    yOffset_->setVisible(freeMode);
    auto* perform = new QPushButton(QStringLiteral("Perform"));
    connect(perform, &QPushButton::clicked, this, &ListEditorDialog::Perform);
    buttons->addWidget(shape_);
    buttons->addWidget(new QLabel(QStringLiteral("Amplitude / X Offset :")));
    buttons->addWidget(amplitude_);
    if (freeMode)
        buttons->addWidget(new QLabel(QStringLiteral("Y Offset :")));
    buttons->addWidget(yOffset_);
    buttons->addWidget(perform);
    layout->addLayout(buttons);
    area_ = new QLabel;
    area_->installEventFilter(this);
    area_->setMouseTracking(false);
    auto* scroll = new QScrollArea;
    scroll->setWidget(area_);
    layout->addWidget(scroll, 1);
    info_ = new QLabel;
    layout->addWidget(info_);
    auto* close = new QPushButton(QStringLiteral("Apply and Close"));
    close->setObjectName(QStringLiteral("applyAndClose"));
    connect(close, &QPushButton::clicked, this, &ListEditorDialog::ApplyAndClose);
    layout->addWidget(close);
    resize(900, 700);
    Draw();
}

void ListEditorDialog::Draw() {
    QImage image(resolutionX_, resolutionY_, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const auto& items = model_.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const ListItem& item = items[i];
        painter.setPen(QPen(Qt::red, 4));
        painter.drawRect(item.x + 2, item.y + 2, item.width - 4, item.height - 4);
        const bool selected = static_cast<int>(i) == model_.Selected();
        const QString label = QStringLiteral("Item:%1").arg(i);
        const QRect box = painter.boundingRect(QRect(item.x + 4, item.y + 4, 200, 20), 0, label);
        painter.fillRect(box, selected ? QColor(Qt::yellow) : QColor(128, 128, 128));
        painter.setPen(selected ? Qt::blue : Qt::black);
        painter.drawText(box, 0, label);
    }
    painter.end();
    area_->setPixmap(QPixmap::fromImage(image));
    area_->resize(image.size());
    info_->setText(QString::fromStdString(model_.Info()));
}

bool ListEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_) {
        // The area also gets paint, resize and other events: only mouse events are QMouseEvents.
        auto point = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            model_.Press(point().x(), point().y());
            Draw();
            return true;
        case QEvent::MouseMove:
            if (model_.Move(point().x(), point().y()))
                Draw();
            return true;
        case QEvent::MouseButtonRelease:
            model_.Release();
            AutoApply();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ListEditorDialog::Perform() {
    model_.Shape(static_cast<ListShape>(shape_->currentIndex()), amplitude_->value(), yOffset_->value(), resolutionX_);
    AutoApply();
    Draw();
}

void ListEditorDialog::AutoApply() {
    if (autoApply_->isChecked() && apply_)
        apply_(model_.ResultText(), true);
}

void ListEditorDialog::ApplyAndClose() {
    if (apply_)
        apply_(model_.ResultText(), false);
    accept();
}

} // namespace quelix
