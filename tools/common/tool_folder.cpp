#include "tools/common/tool_folder.h"

#include <QSaveFile>

namespace quelix {

SaveOutcome SaveFileAtomically(const QString& hostPath, std::string_view bytes) {
    QSaveFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        return {false, hostPath + QStringLiteral(": ") + file.errorString()};
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, hostPath + QStringLiteral(": ") + reason};
    }
    if (!file.commit())
        return {false, hostPath + QStringLiteral(": ") + file.errorString()};
    return {true, {}};
}

ToolFolder::ToolFolder(const QString& hostFolder)
    : hostFolder_(hostFolder), files_(hostFolder.toUtf8().toStdString()) {}

QString ToolFolder::HostPath(std::string_view path) {
    return QString::fromStdString(files_.HostPath(path));
}

SaveOutcome ToolFolder::Save(std::string_view path, std::string_view bytes) {
    return SaveFileAtomically(HostPath(path), bytes);
}

} // namespace quelix
