#include "tools/manager/password_dialog.h"

#include "formats/config/password_hash.h"
#include "tools/manager/settings_binder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quelix {

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Define password"));
    setObjectName(QStringLiteral("passwordDialog"));
    // No title-bar buttons: the dialog ends with the sixth character.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    prompt_ = PlainLabel(QString::fromUtf8("Entrer une séquence de 6 characteres "), this);
    prompt_->setObjectName(QStringLiteral("LabelPasswordSeq"));
    shown_ = PlainLabel(QString(), this);
    shown_->setObjectName(QStringLiteral("passwordSequence"));
    QFont big = shown_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    shown_->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(shown_);
    ShowSequence();
}

void PasswordDialog::ShowSequence() {
    QString text(kLength, QLatin1Char('X'));
    for (int i = 0; i < sequence_.size(); ++i)
        text[i] = QLatin1Char('*');
    shown_->setText(text);
}

void PasswordDialog::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text().toUpper();
    if (typed.size() != 1 || typed[0].unicode() > 0x7f ||
        !IsPasswordCharacter(static_cast<char>(typed[0].unicode()))) {
        event->ignore();
        return;
    }
    sequence_ += typed;
    ShowSequence();
    if (sequence_.size() == kLength)
        accept();
}

} // namespace quelix
