#pragma once
// "Define password": six typed characters make the exit password. Only the keys the front end can
// match count (A-Z, typed in either case, and 0-9); typed positions show "*" so the sequence is not
// read over a shoulder. The sixth character closes the dialog.
#include <QDialog>
#include <QString>

class QLabel;

namespace quelix {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    explicit PasswordDialog(QWidget* parent = nullptr);
    // The typed sequence, upper-cased; complete once the dialog was accepted.
    QString Sequence() const { return sequence_; }
    QLabel* SequenceLabel() const { return shown_; }
    QLabel* Prompt() const { return prompt_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSequence();
    QString sequence_;
    QLabel* prompt_;
    QLabel* shown_;
};

} // namespace quelix
