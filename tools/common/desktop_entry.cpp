#include "tools/common/desktop_entry.h"

#include "tools/common/dialogs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quelix {

namespace {

// A value of a key: no line break may end it early.
QString Value(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

// One argument of Exec=: quoted when it holds a reserved character, with '"', '`', '$' and '\'
// escaped inside the quotes, and '%' doubled so it is no field code.
QString ExecArgument(const QString& argument) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
    QString escaped = argument;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool quote = argument.isEmpty();
    for (QChar c : argument) {
        if (kReserved.contains(c))
            quote = true;
    }
    if (!quote)
        return escaped;
    QString quoted;
    for (QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString FormatDesktopEntry(const DesktopEntry& entry) {
    QStringList exec{ExecArgument(entry.program)};
    for (const QString& argument : entry.arguments)
        exec << ExecArgument(argument);
    // The Exec value is itself a string value: its backslashes are escaped once more.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + Value(entry.name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + Value(entry.comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + Value(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + Value(entry.workingFolder) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Game;Settings;\n");
    return text;
}

QString MissingCabinetMessage(const QString& folder) {
    return QStringLiteral("The cabinet folder %1 does not exist.\n"
                          "Make it (for example: cp -r /usr/share/quelix/demo %1), or start the tool with "
                          "--cabinet and the folder of the front end.")
        .arg(QDir::toNativeSeparators(folder));
}

std::optional<int> CheckCabinetFolder(const QString& folder, const ToolIdentity& tool, Dialogs& dialogs,
                                      std::FILE* errors) {
    if (QFileInfo(folder).isDir())
        return std::nullopt;
    const QString text = MissingCabinetMessage(folder);
    if (errors)
        std::fprintf(errors, "%s: %s\n", tool.program.toUtf8().constData(), text.toUtf8().constData());
    dialogs.Message(nullptr, MessageKind::Error, tool.menuName, text);
    return 2;
}

std::optional<int> StartTool(QCommandLineParser& parser, const QCoreApplication& application,
                             const ToolIdentity& tool, QString& folder) {
    const QCommandLineOption cabinet(
        QStringLiteral("cabinet"),
        tool.cabinetHelp.isEmpty() ? QStringLiteral("The front end's folder (default: the current folder).")
                                   : tool.cabinetHelp,
        QStringLiteral("DIR"));
    const QCommandLineOption desktopEntry(QStringLiteral("desktop-entry"),
                                          QStringLiteral("Print a .desktop file for this program and end."));
    parser.addOption(cabinet);
    parser.addOption(desktopEntry);
    parser.process(application);

    folder = QFileInfo(parser.isSet(cabinet) ? parser.value(cabinet) : QDir::currentPath()).absoluteFilePath();
    if (parser.isSet(desktopEntry)) {
        // Installed in the front end's folder, as the tools are meant to be, the tool's own folder is
        // the front end's folder; --cabinet names another.
        const QString entryFolder = parser.isSet(cabinet) ? folder : QCoreApplication::applicationDirPath();
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
        const QString text = FormatDesktopEntry(
            {tool.menuName, tool.comment, program, {QStringLiteral("--cabinet"), entryFolder}, entryFolder});
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    QtDialogs dialogs;
    return CheckCabinetFolder(folder, tool, dialogs);
}

} // namespace quelix
