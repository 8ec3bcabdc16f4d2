#include "tools/common/sibling_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quelix {

QStringList SiblingSearchFolders() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    const QString path = qEnvironmentVariable("PATH");
    for (const QString& folder : path.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        // A relative PATH entry would depend on the current folder: skipped.
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    }
    return folders;
}

QString FindProgram(const QString& name, const QStringList& folders) {
    // A name with a folder in it is no sibling's name.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    for (const QString& folder : folders) {
        const QFileInfo info(QDir(folder), name);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

SiblingStart StartProgramFrom(const QStringList& folders, const QString& name, const QStringList& arguments,
                              const QString& workingFolder) {
    SiblingStart result;
    result.program = FindProgram(name, folders);
    if (result.program.isEmpty()) {
        result.message = name + QStringLiteral(" was not found beside this program or on PATH");
        return result;
    }
    result.started = QProcess::startDetached(result.program, arguments, workingFolder);
    if (!result.started)
        result.message = result.program + QStringLiteral(" could not be started");
    return result;
}

SiblingStart StartSiblingProgram(const QString& name, const QStringList& arguments, const QString& workingFolder) {
    return StartProgramFrom(SiblingSearchFolders(), name, arguments, workingFolder);
}

} // namespace quelix
