#include "tools/common/desktop_entry.h"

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

} // namespace quelix
