#pragma once
// A freedesktop.org ".desktop" file that puts a tool in the desktop's menu. The tools find the
// system's files in their working folder, so the entry names that folder (Path=) and starts the
// program by its absolute path.
#include <QString>
#include <QStringList>

namespace quelix {

struct DesktopEntry {
    QString name;          // the menu's text
    QString comment;       // its tooltip
    QString program;       // absolute path
    QStringList arguments;
    QString workingFolder; // absolute path
};

QString FormatDesktopEntry(const DesktopEntry& entry);

} // namespace quelix
