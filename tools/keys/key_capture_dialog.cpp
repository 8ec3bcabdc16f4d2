#include "tools/keys/key_capture_dialog.h"

#include "tools/common/key_codes.h"
#include "tools/keys/keys_texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quelix {

KeyCaptureDialog::KeyCaptureDialog(QWidget* parent, const QString& prompt, const QString& description)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(keys_texts::kCaptureCaption));
    setObjectName(QStringLiteral("captureDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* promptLabel = new QLabel(prompt, this);
    promptLabel->setObjectName(QStringLiteral("capturePrompt"));
    auto* descriptionLabel = new QLabel(description, this);
    descriptionLabel->setObjectName(QStringLiteral("captureDescription"));
    layout->addWidget(promptLabel);
    layout->addWidget(descriptionLabel);
    setFocusPolicy(Qt::StrongFocus);
    if (parent) {
        // Centred on the window.
        adjustSize();
        const QWidget* window = parent->window();
        move(window->geometry().center() - rect().center());
    }
}

bool KeyCaptureDialog::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut takes a key from here
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsRepeat(*key) && !code_) {
            if (std::optional<int32_t> code = VirtualKeyOfEvent(*key)) {
                code_ = code;
                accept();
            }
        }
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    default:
        return QDialog::event(event);
    }
}

} // namespace quelix
