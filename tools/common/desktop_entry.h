#pragma once
// A freedesktop.org ".desktop" file that puts a tool in the desktop's menu. The tools find the
// system's files in their working folder, so the entry names that folder (Path=) and starts the
// program by its absolute path.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

class QCommandLineParser;
class QCoreApplication;

namespace quelix {

class Dialogs;

struct DesktopEntry {
    QString name;          // the menu's text
    QString comment;       // its tooltip
    QString program;       // absolute path
    QStringList arguments;
    QString workingFolder; // absolute path
};

QString FormatDesktopEntry(const DesktopEntry& entry);

// What a desktop tool says about itself in the desktop's menu and in its messages.
struct ToolIdentity {
    QString program;     // "quelix-keys": the start of its error lines
    QString menuName;    // the menu's text
    QString comment;     // its tooltip
    QString cabinetHelp; // the help of --cabinet; empty: the front end's folder
};

// The text shown when the cabinet folder a tool was given does not exist.
QString MissingCabinetMessage(const QString& folder);

// A tool started from the desktop's menu has no terminal: a cabinet folder that does not exist is
// said in a message box as well as on stderr. Returns the exit code to end with (2), or nothing when
// the folder is there.
std::optional<int> CheckCabinetFolder(const QString& folder, const ToolIdentity& tool, Dialogs& dialogs,
                                      std::FILE* errors = stderr);

// The start of every desktop tool: adds --cabinet DIR and --desktop-entry to the parser (beside the
// tool's own options, added before), processes the command line, prints the menu entry when asked and
// checks the folder. folder receives the cabinet folder, absolute; a returned value is the exit code
// to end with at once.
std::optional<int> StartTool(QCommandLineParser& parser, const QCoreApplication& application,
                             const ToolIdentity& tool, QString& folder);

} // namespace quelix
