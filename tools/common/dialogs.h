#pragma once
// Every message box and standard dialog a tool shows goes through Dialogs, so tests answer them with
// scripted replies and read back what was shown (ScriptedDialogs) instead of blocking on a real one.
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <string_view>

class QWidget;

namespace quelix {

enum class MessageKind { Information, Warning, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message with an OK button.
    virtual void Message(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) = 0;
    // OK and Cancel; true for OK.
    virtual bool Confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // filter in Qt's form; QtFilter turns the system's "Text|*.txt|All|*.*" into it.
    virtual std::optional<QString> OpenFile(QWidget* parent, const QString& caption, const QString& start,
                                            const QString& filter) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const QString& caption, const QString& start,
                                            const QString& filter) = 0;
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
};

// The real dialogs of the desktop.
class QtDialogs final : public Dialogs {
public:
    void Message(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> OpenFile(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) override;
    std::optional<QString> SaveFile(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) override;
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override;
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
};

// "Animated Sequence|*.Seq" and "Images|*.png;*.bmp|All|*.*" (description and patterns, alternating,
// patterns split by ";") in Qt's form: "Animated Sequence (*.Seq)", "Images (*.png *.bmp);;All (*.*)".
QString QtFilter(std::string_view systemFilter);

} // namespace quelix
