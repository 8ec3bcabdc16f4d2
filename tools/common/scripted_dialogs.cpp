#include "tools/common/scripted_dialogs.h"

#include <QStringList>

namespace quelix {

QStringList ScriptedDialogs::MessageTexts() const {
    QStringList texts;
    for (const Call& call : calls) {
        if (call.kind == Kind::Message)
            texts << call.text;
    }
    return texts;
}

bool ScriptedDialogs::AnyUnanswered() const {
    for (const Call& call : calls) {
        if (call.unanswered)
            return true;
    }
    return false;
}

ScriptedDialogs::Reply ScriptedDialogs::Next(Call call) {
    if (replies_.empty()) {
        call.unanswered = true;
        calls.push_back(std::move(call));
        return Cancel{};
    }
    calls.push_back(std::move(call));
    Reply reply = std::move(replies_.front());
    replies_.pop_front();
    return reply;
}

void ScriptedDialogs::Message(QWidget*, MessageKind kind, const QString& caption, const QString& text) {
    calls.push_back({Kind::Message, kind, caption, text, {}, false});
}

bool ScriptedDialogs::Confirm(QWidget*, const QString& caption, const QString& text) {
    const Reply reply = Next({Kind::Confirm, MessageKind::Information, caption, text, {}, false});
    const bool* ok = std::get_if<bool>(&reply);
    return ok && *ok;
}

std::optional<QString> ScriptedDialogs::PathReply(Call call) {
    const Reply reply = Next(std::move(call));
    const QString* path = std::get_if<QString>(&reply);
    if (!path || path->isEmpty())
        return std::nullopt;
    return *path;
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget*, const QString& caption, const QString& start,
                                                 const QString& filter) {
    return PathReply({Kind::OpenFile, MessageKind::Information, caption, start, filter, false});
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget*, const QString& caption, const QString& start,
                                                 const QString& filter) {
    return PathReply({Kind::SaveFile, MessageKind::Information, caption, start, filter, false});
}

std::optional<QString> ScriptedDialogs::ChooseFolder(QWidget*, const QString& caption, const QString& start) {
    return PathReply({Kind::ChooseFolder, MessageKind::Information, caption, start, {}, false});
}

std::optional<QFont> ScriptedDialogs::ChooseFont(QWidget*, const QFont& initial) {
    const Reply reply = Next({Kind::ChooseFont, MessageKind::Information, {}, initial.family(), {}, false});
    if (const QFont* font = std::get_if<QFont>(&reply))
        return *font;
    return std::nullopt;
}

std::optional<QColor> ScriptedDialogs::ChooseColour(QWidget*, const QColor& initial) {
    const Reply reply = Next({Kind::ChooseColour, MessageKind::Information, {}, initial.name(), {}, false});
    if (const QColor* colour = std::get_if<QColor>(&reply))
        return *colour;
    return std::nullopt;
}

} // namespace quelix
