#pragma once
// Dialogs for tests: every call is recorded in order, and questions are answered from a queue of
// replies the test gives beforehand. A question with no reply waiting is answered as Cancel and marked,
// so a test sees a dialog it did not expect instead of hanging on it.
#include "tools/common/dialogs.h"

#include <deque>
#include <variant>
#include <vector>

namespace quelix {

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Confirm, OpenFile, SaveFile, ChooseFolder, ChooseFont, ChooseColour };
    struct Call {
        Kind kind;
        MessageKind messageKind = MessageKind::Information; // for Message
        QString caption;
        QString text;   // the message, or the start path of a file or folder dialog
        QString filter; // of a file dialog
        bool unanswered = false;
    };
    // A reply: true/false for Confirm, a path (empty: Cancel) for file and folder dialogs, a font, a
    // colour, or Cancel.
    struct Cancel {};
    using Reply = std::variant<Cancel, bool, QString, QFont, QColor>;

    void Expect(Reply reply) { replies_.push_back(std::move(reply)); }
    std::vector<Call> calls;
    // The texts of the messages shown, in order.
    QStringList MessageTexts() const;
    bool AnyUnanswered() const;

    void Message(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> OpenFile(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) override;
    std::optional<QString> SaveFile(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;

private:
    Reply Next(Call call);
    std::optional<QString> PathReply(Call call);
    std::deque<Reply> replies_;
};

} // namespace quelix
