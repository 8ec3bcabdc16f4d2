#pragma once
// Starting the other programs of the system (the configuration manager starts the keys manager, the
// layout editor starts the front end): by absolute path, looked for in the calling tool's own folder
// first and then on PATH, with an argument list and never through a shell, in a given working folder.
#include <QString>
#include <QStringList>

namespace quelix {

// The folders a sibling is looked for in: the running tool's own folder, then each folder of PATH.
QStringList SiblingSearchFolders();
// The absolute path of the first executable file named name in folders; empty when there is none.
QString FindProgram(const QString& name, const QStringList& folders);

struct SiblingStart {
    bool started = false;
    QString program; // the absolute path that was started (or looked for)
    QString message; // why not, for the person at the screen
};

// Starts name, found through SiblingSearchFolders, detached from this tool (it outlives it).
SiblingStart StartSiblingProgram(const QString& name, const QStringList& arguments, const QString& workingFolder);
// The same with the folders given, for tests and callers that know better.
SiblingStart StartProgramFrom(const QStringList& folders, const QString& name, const QStringList& arguments,
                              const QString& workingFolder);

} // namespace quelix
