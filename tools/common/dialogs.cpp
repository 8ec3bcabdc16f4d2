#include "tools/common/dialogs.h"

#include "tools/common/system_text.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

namespace quelix {

void QtDialogs::Message(QWidget* parent, MessageKind kind, const QString& caption, const QString& text) {
    switch (kind) {
    case MessageKind::Information:
        QMessageBox::information(parent, caption, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent, caption, text);
        break;
    case MessageKind::Error:
        QMessageBox::critical(parent, caption, text);
        break;
    }
}

bool QtDialogs::Confirm(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

namespace {
std::optional<QString> Chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
} // namespace

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const QString& caption, const QString& start,
                                           const QString& filter) {
    return Chosen(QFileDialog::getOpenFileName(parent, caption, start, filter));
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& start,
                                           const QString& filter) {
    return Chosen(QFileDialog::getSaveFileName(parent, caption, start, filter));
}

std::optional<QString> QtDialogs::ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    return Chosen(QFileDialog::getExistingDirectory(parent, caption, start));
}

std::optional<QFont> QtDialogs::ChooseFont(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogs::ChooseColour(QWidget* parent, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

QString QtFilter(std::string_view systemFilter) {
    const QStringList parts = FromSystemText(systemFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace quelix
